#include "cli/render_options.h"

#include "presets/number_text.h"
#include "presets/path_bytes.h"

namespace tessarine {

const char* const kRenderUsage =
    "Usage: tessarine-render [--preset FILE] [--no-noise] [--seed N] [--preview]\n"
    "                        [--format bmp|png] [--print-preset] --out DIR\n"
    "\n"
    "Renders the wall, wall-top and floor tiles of a preset and writes them as\n"
    "DIR/Wall.bmp, DIR/Wall_top.bmp and DIR/Floor.bmp. DIR is created when missing;\n"
    "either all files are written or none is.\n"
    "\n"
    "  --preset FILE   start from the default tiles and apply this preset file, as the\n"
    "                  window's Load does\n"
    "  --no-noise      set both noise chances to 0\n"
    "  --seed N        seed the noise with N (0 to 18446744073709551615): the same seed\n"
    "                  gives the same files\n"
    "  --preview       also write the 384 x 384 room as DIR/Preview.bmp\n"
    "  --format F      bmp (default) or png: write .png files with the same pixels\n"
    "  --print-preset  write the preset text of the resulting state to standard output,\n"
    "                  byte for byte as Save writes it (--out is then optional)\n"
    "  --out DIR       the folder for the image files\n"
    "  --version       show the version\n"
    "  --help          show this text\n";

namespace {

// An argument as a message shows it: readable whatever its bytes, and on one line.
std::string Shown(const QString& arg) {
    return ShownPath(arg).toStdString();
}

QString ValueOf(const QStringList& args, qsizetype& i) {
    const QString option = args[i];
    if (i + 1 >= args.size()) throw UsageError(Shown(option) + " needs a value");
    return args[++i];
}

}  // namespace

QStringList ArgumentsFromArgv(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodePath(argv[i]));
    return args;
}

RenderOptions ParseRenderOptions(const QStringList& args) {
    RenderOptions options;
    bool seen_out = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--preset") {
            options.PresetFile = ValueOf(args, i);
            if (options.PresetFile.isEmpty()) throw UsageError("--preset needs a file name");
        } else if (arg == "--no-noise") {
            options.NoNoise = true;
        } else if (arg == "--seed") {
            const QString value = ValueOf(args, i);
            options.Seed = ParseSeed(value);
            if (!options.Seed) {
                throw UsageError(
                    "--seed takes a whole number from 0 to 18446744073709551615, not '" +
                    Shown(value) + "'");
            }
        } else if (arg == "--preview") {
            options.Preview = true;
        } else if (arg == "--format") {
            const QString value = ValueOf(args, i);
            if (value == "bmp") {
                options.Format = ImageFormat::Bmp;
            } else if (value == "png") {
                options.Format = ImageFormat::Png;
            } else {
                throw UsageError("--format takes bmp or png, not '" + Shown(value) + "'");
            }
        } else if (arg == "--print-preset") {
            options.PrintPreset = true;
        } else if (arg == "--out") {
            options.OutFolder = ValueOf(args, i);
            if (options.OutFolder.isEmpty()) throw UsageError("--out needs a folder name");
            seen_out = true;
        } else {
            throw UsageError("unknown option '" + Shown(arg) + "' (see --help)");
        }
    }
    if (!options.Help && !options.Version && !seen_out && !options.PrintPreset) {
        throw UsageError("--out DIR is required (see --help)");
    }
    return options;
}

}  // namespace tessarine
