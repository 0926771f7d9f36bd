// tessarine-render in a pipeline is handed whatever file a job names. Whatever the preset
// holds and whatever the paths point at, it either renders what the window's Load would make
// of the preset or says why not on one line, leaves the output folder as it was when it
// refuses, and the next run works.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "cli/render_command.h"
#include "editor/document.h"
#include "editor/preset_loader.h"
#include "editor/preset_writer.h"
#include "presets/file_test_helpers.h"
#include "presets/preset_text.h"
#include "presets/text_file.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;
using namespace std::string_literals;

struct Outcome {
    int status;
    std::string out, err;
};

using Tree = std::map<QString, std::string>;

class HostileRender : public ::testing::Test {
  protected:
    Outcome Run(const QStringList& args) {
        std::ostringstream out, err;
        const int status = RunRenderCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString Preset(const QString& name, const std::string& bytes) {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }

    Tree Files(const QString& folder) {
        Tree tree;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString path = it.next();
            tree[path] = ReadBytes(path);
        }
        return tree;
    }

    // Tiles from an earlier run, which a refused run must leave as they are.
    Tree OldTiles() {
        const Outcome first = Run({"--out", out_, "--seed", "1", "--preview"});
        EXPECT_EQ(first.status, 0) << first.err;
        return Files(out_);
    }

    QTemporaryDir dir_;
    const QString out_ = Path("tiles");
};

std::string BinaryGarbage(size_t size) {
    std::mt19937 generator(11042020);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() % 256);
    return bytes;
}

TEST_F(HostileRender, HostilePresetsRenderAsTheWindowWouldOrAreRefusedOnOneLine) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // what standard error says; none when the preset renders
    };
    std::string huge;
    while (huge.size() < 10 * 1024 * 1024)
        huge += "<size><brick_r";
    huge += "<brick_r>200</brick_r><size>64</size>";
    const Case cases[] = {
        {"huge numbers",
         "<brick_r>99999999999</brick_r><grid_11>2147483647</grid_11><plates>2147483647</plates>",
         nullptr},
        {"a control value beyond an up-down", "<wall_dark>-2147483648</wall_dark>",
         "Range check error"},
        {"negative numbers", "<grid_21>-2147483648</grid_21><plates>-4</plates><seam>-1</seam>",
         nullptr},
        {"layers 5", "<layers>5</layers>", "Range check error"},
        {"layers 0", "<layers>0</layers>", nullptr},
        {"layers -1", "<layers>-1</layers>", nullptr},
        {"count 6", "<count_4>6</count_4>", "Range check error"},
        {"count 0", "<count_1>0</count_1>", nullptr},
        {"size 0", "<size>0</size>", "Tile size 0 is not supported (1 to 1024)"},
        {"size -32", "<size>-32</size>", "Tile size -32 is not supported (1 to 1024)"},
        {"size 100000", "<size>100000</size>", "Tile size 100000 is not supported (1 to 1024)"},
        {"the largest size", "<size>1024</size>", nullptr},
        {"binary garbage", BinaryGarbage(64 * 1024), nullptr},
        {"a 10 MB file", huge, nullptr},
        {"tags without ends", "<size>64\n<brick_r>10</brick_r>\n<layers>3", nullptr},
        {"nested tags", "<size><size>64</size></size><brick_g><brick_g>1</brick_g>", nullptr},
        {"repeated tags", "<size>48</size><size>64</size><layers>2</layers><layers>5</layers>",
         nullptr},
        {"NUL bytes", "<size>48</size>\0<layers>5</layers>"s, nullptr},
    };
    OldTiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree old = Files(out_);
        const QString preset = Preset("preset.txt", c.bytes);
        const Outcome r = Run({"--preset", preset, "--out", out_, "--seed", "2", "--print-preset"});
        if (c.error) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "tessarine-render: "s + c.error + "\n");
            EXPECT_TRUE(r.out.empty());
            EXPECT_TRUE(Files(out_) == old) << "a refused preset touched the old tiles";
        } else {
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(r.err.empty()) << r.err;
            // The preset as the window's Load takes it, printed as Save would write it.
            const Document loaded = LoadPresetText(ReadTextFile(preset), DefaultDocument());
            EXPECT_EQ(r.out, BuildPresetText(loaded));
            const int32_t size = loaded.Tile.Params.TileSize;
            for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
                const QImage image(out_ + "/" + name);
                EXPECT_EQ(image.width(), size) << name;
                EXPECT_EQ(image.height(), size) << name;
            }
            EXPECT_EQ(ReadBytes(out_ + "/Preview.bmp"), old.at(out_ + "/Preview.bmp"))
                << "only what was asked for is written";
        }
        EXPECT_EQ(ReadBytes(preset), c.bytes) << "the preset itself is never written";
    }
}

TEST_F(HostileRender, PresetPathsThatAreNoPlainFileAreRefusedWithoutWaitingOnThem) {
    const QString fifo = Path("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString dangling = Path("dangling.txt");
    ASSERT_TRUE(QFile::link(Path("nowhere.txt"), dangling));
    const QString loop = Path("loop.txt");
    ASSERT_TRUE(QFile::link(loop, loop));
    ASSERT_TRUE(QDir().mkpath(Path("folder.txt")));

    struct Case {
        const char* what;
        QString path;
        std::string error;
    };
    const auto shown = [](const QString& path) {
        return QDir::toNativeSeparators(path).toStdString();
    };
    const Case cases[] = {
        {"a named pipe that nobody writes to", fifo, "preset is not a file: " + shown(fifo)},
        {"a device that never ends", "/dev/zero", "preset is not a file: /dev/zero"},
        {"a folder", Path("folder.txt"), "preset is not a file: " + shown(Path("folder.txt"))},
        {"a link to nothing", dangling, "preset file not found: " + shown(dangling)},
        {"a link to itself", loop, "preset file not found: " + shown(loop)},
    };
    const Tree old = OldTiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Run({"--preset", c.path, "--out", out_});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: " + c.error + "\n");
        EXPECT_TRUE(Files(out_) == old);
    }
    // The next run works.
    EXPECT_EQ(Run({"--preset", Preset("good.txt", "<size>48</size>"), "--out", out_}).status, 0);
    EXPECT_EQ(QImage(out_ + "/Wall.bmp").width(), 48);
}

TEST_F(HostileRender, UnreadablePresetIsReportedAndNothingIsWritten) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const QString preset = Preset("locked.txt", "<size>48</size>");
    ASSERT_EQ(::chmod(QFile::encodeName(preset).constData(), 0), 0);
    const Outcome r = Run({"--preset", preset, "--out", out_});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tessarine-render: Cannot open file " + preset.toStdString() + "\n");
    EXPECT_FALSE(QFileInfo::exists(out_));
}

TEST_F(HostileRender, FileWhereTheOutputFolderShouldBeIsLeftAsItIs) {
    const QString blocker = Path("blocker");
    WriteBytes(blocker, "a file, not a folder");
    const Outcome onFile = Run({"--out", blocker});
    EXPECT_EQ(onFile.status, 1);
    EXPECT_EQ(onFile.err, "tessarine-render: Cannot create folder " + blocker.toStdString() + "\n");
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");
    EXPECT_EQ(Run({"--out", Path("beside")}).status, 0) << "the next run works";
}

TEST_F(HostileRender, ReadOnlyOutputFolderKeepsItsTiles) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const Tree old = OldTiles();
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0555), 0);
    const Outcome readOnly = Run({"--out", out_, "--seed", "9"});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_NE(readOnly.err.find("Cannot create file " + out_.toStdString()), std::string::npos)
        << readOnly.err;
    EXPECT_TRUE(Files(out_) == old);
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0755), 0);
}

TEST_F(HostileRender, TypedValuesOutsideWhatAnOptionTakesAreUsageErrors) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--out", out_, "--seed", "18446744073709551616"}, "--seed takes a whole number"},
        {{"--out", out_, "--seed", " 5"}, "--seed takes a whole number"},
        {{"--out", out_, "--seed", "0x10"}, "--seed takes a whole number"},
        {{"--out", out_, "--format", "BMP"}, "--format takes bmp or png"},
        {{"--out", out_, "--preset", ""}, "--preset needs a file name"},
        {{"--out", ""}, "--out needs a folder name"},
        {{"--out", out_, QString::fromUtf8("--vorschau-ä")}, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(QFileInfo::exists(out_));
    }
}

}  // namespace
}  // namespace tessarine
