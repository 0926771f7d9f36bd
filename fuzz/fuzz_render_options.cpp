// tessarine-render's command line is whatever a job script hands it, in any bytes. Whatever
// it is given:
// - every argument decodes to a string that encodes back to the very same bytes, so a path
//   names the file the caller named;
// - parsing gives options or throws UsageError, the one error it may throw, with a message on
//   one line; a --preset or --out value is the very bytes after its option;
// - run as a whole, the command ends with 0 or 1, says why on one line of standard error when
//   it fails, and has written every tile when it succeeds.
//
// The input is argv after the program name, one argument per NUL-separated piece. The command
// runs in a scratch folder of its own, and only when everything it could write or read lies
// inside it: the fuzzer must not write anywhere else on the machine. The fuzzer itself stays
// in the folder it was started in, where its inputs and crash files are.

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "cli/render_options.h"
#include "fuzz/fuzz_check.h"
#include "io/path_bytes.h"

namespace {

using namespace tessarine;

constexpr std::size_t kMaxArguments = 32;

// The scratch folder, absolute, without a final "/"; the current folder while a command runs.
QString g_scratch;
int g_started_in = -1;  // the folder the fuzzer was started in
std::vector<std::filesystem::path> g_seeds;

void WriteSeed(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
    g_seeds.emplace_back(name);
}

// Back to the seed presets alone, whatever the last run left.
void ClearScratch() {
    std::error_code ignored;
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
        const std::filesystem::path name = entry.path().filename();
        if (std::find(g_seeds.begin(), g_seeds.end(), name) == g_seeds.end()) made.push_back(name);
    }
    for (const auto& name : made)
        std::filesystem::remove_all(name, ignored);
}

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(EncodePath(g_scratch).toStdString(), ignored);
}

bool InsideScratch(const QString& path) {
    return QDir::cleanPath(AbsolutePath(path)).startsWith(g_scratch + QLatin1Char('/'));
}

// The value of the last occurrence of option, read as plainly as possible: every option that
// takes a value takes the next argument, whatever it is.
std::optional<std::string> LastValue(const std::vector<std::string>& pieces,
                                     const std::string& option) {
    std::optional<std::string> value;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string& arg = pieces[i];
        if (arg != "--preset" && arg != "--seed" && arg != "--format" && arg != "--out") continue;
        if (arg == option) value = pieces[i + 1];
        ++i;
    }
    return value;
}

bool OneLine(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 && text.find('\n') == text.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/tessarine-fuzz-XXXXXX";
    g_started_in = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_started_in < 0 || ::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    g_scratch = DecodePath(folder);
    std::atexit(RemoveScratch);
    WriteSeed("p.txt", "<size>48</size>\r\n<brick_r>200</brick_r>\r\n");
    WriteSeed("range.txt", "<count_2>6</count_2>");
    WriteSeed("none.txt", "<SIZE>48</SIZE>");
    if (::fchdir(g_started_in) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += static_cast<char>(data[i]);
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    if (pieces.size() > kMaxArguments) return 0;

    std::vector<const char*> argv = {"tessarine-render"};
    for (const std::string& p : pieces)
        argv.push_back(p.c_str());
    const QStringList args = ArgumentsFromArgv(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(static_cast<std::size_t>(args.size()) == pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(EncodePath(args[static_cast<qsizetype>(i)]).toStdString() == pieces[i]);
    }

    RenderOptions options;
    try {
        options = ParseRenderOptions(args);
    } catch (const UsageError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(!message.empty() && message.find('\n') == std::string::npos);
        return 0;
    }
    if (!options.PresetFile.isEmpty()) {
        FUZZ_CHECK(EncodePath(options.PresetFile).toStdString() == LastValue(pieces, "--preset"));
    }
    if (!options.OutFolder.isEmpty()) {
        FUZZ_CHECK(EncodePath(options.OutFolder).toStdString() == LastValue(pieces, "--out"));
    }
    FUZZ_CHECK(options.Help || options.Version || options.PrintPreset ||
               !options.OutFolder.isEmpty());

    if (::chdir(EncodePath(g_scratch).constData()) != 0) std::abort();
    const bool inside = (options.OutFolder.isEmpty() || InsideScratch(options.OutFolder)) &&
                        (options.PresetFile.isEmpty() || InsideScratch(options.PresetFile));
    int status = 0;
    std::ostringstream out, err;
    bool tiles_written = true;
    if (inside) {
        status = RunRenderCommand(args, out, err);
        if (status == 0 && !options.Help && !options.Version && !options.OutFolder.isEmpty()) {
            const QString folder = AbsolutePath(options.OutFolder);
            const char* extension = options.Format == ImageFormat::Png ? ".png" : ".bmp";
            for (const char* name : {"Wall", "Wall_top", "Floor"}) {
                const QByteArray file = EncodePath(folder + "/" + name + extension);
                tiles_written = tiles_written && ::access(file.constData(), R_OK) == 0;
            }
        }
        ClearScratch();
    }
    // Back where libFuzzer writes its files before anything can stop the run.
    if (::fchdir(g_started_in) != 0) std::abort();
    FUZZ_CHECK(status == 0 || status == 1);
    if (status == 1) FUZZ_CHECK(OneLine(err.str(), "tessarine-render: "));
    FUZZ_CHECK(tiles_written);
    return 0;
}
