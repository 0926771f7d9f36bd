#include "cli/render_options.h"

#include <QRegularExpression>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "export/export_files.h"
#include "export/export_formats.h"
#include "io/number_text.h"
#include "io/path_bytes.h"
#include "map/dungeon.h"
#include "model/kit_parameters.h"
#include "presets/preset_loader.h"

namespace tessarine {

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

// A whole number in 0..9999 written with plain digits; anything else is no count. The ranges
// themselves are checked by the export, which words the message.
std::optional<int32_t> SmallNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toInt();
}

int32_t CountOption(const QStringList& args, qsizetype& i, const char* what) {
    const QString option = args[i];
    const QString value = ValueOf(args, i);
    const std::optional<int32_t> number = SmallNumber(value);
    if (!number) {
        throw UsageError(Shown(option) + " takes " + what + ", not '" + Shown(value) + "'");
    }
    return *number;
}

// "COLSxROWS", such as "20x12".
std::pair<int32_t, int32_t> SizeOption(const QStringList& args, qsizetype& i) {
    const QString option = args[i];
    const QString value = ValueOf(args, i);
    static const QRegularExpression size(QStringLiteral("^([0-9]{1,4})x([0-9]{1,4})$"));
    const QRegularExpressionMatch match = size.match(value);
    if (!match.hasMatch()) {
        throw UsageError(Shown(option) + " takes a size in tiles such as 20x12, not '" +
                         Shown(value) + "'");
    }
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

// The formats' options come after --tileset's, in the order of their files; each help line
// starts at this column.
constexpr std::size_t kHelpColumn = 18;
const std::string kSynopsisIndent(24, ' ');

// One option of the usage text: "  --flag VALUE  " and its help, each further line of the help
// indented to the help column.
std::string OptionHelp(const ExportFormatInfo& format) {
    std::string option = std::string("  ") + format.Flag;
    if (format.Value) option += std::string(" ") + format.Value;
    option += option.size() < kHelpColumn ? std::string(kHelpColumn - option.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
    for (const char* c = format.Help; *c; ++c) {
        option += *c;
        if (*c == '\n') option += std::string(kHelpColumn, ' ');
    }
    return option + "\n";
}

bool IsTilesetSwitch(const ExportFormatInfo& format) {
    return format.Asked == AskedBy::Switch && format.Flag != nullptr;
}

bool NeedsDungeon(const ExportFormatInfo& format) {
    return format.Map == MapNeed::Dungeon;
}

// "[--automap-rules] [--godot] [--ldtk]": the switches that need no dungeon, as many to a line
// as fit in 80 columns.
std::string SwitchesSynopsis() {
    std::string lines;
    std::string line = kSynopsisIndent;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (!IsTilesetSwitch(format) || NeedsDungeon(format)) continue;
        const std::string item = std::string("[") + format.Flag + "]";
        if (line.size() > kSynopsisIndent.size() && line.size() + 1 + item.size() > 80) {
            lines += line + "\n";
            line = kSynopsisIndent;
        }
        line += (line.size() > kSynopsisIndent.size() ? " " : "") + item;
    }
    return line.size() > kSynopsisIndent.size() ? lines + line + "\n" : lines;
}

// "[--dungeon COLSxROWS [--dungeon-image]]]", closing --tileset's bracket too.
std::string DungeonSynopsis() {
    std::string line = kSynopsisIndent + "[" + InfoOf(ExportFormat::Dungeon).Flag + " COLSxROWS";
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) && NeedsDungeon(format))
            line += std::string(" [") + format.Flag + "]";
    }
    return line + "]]\n";
}

std::string FormatsHelp() {
    std::string help;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) || format.Asked == AskedBy::DungeonSize)
            help += OptionHelp(format);
    }
    return help;
}

std::string RenderUsage() {
    return std::string(
               "Usage: tessarine-render [--preset FILE] [--size N]\n"
               "                        [--palette FILE [--dither MODE]] [--no-noise] [--seed N]\n"
               "                        [") +
           InfoOf(ExportFormat::Preview).Flag +
           "] [--format bmp|png]\n"
           "                        [--tileset [--variants N] [--extrude P] [--look L]\n"
           "                        [--room COLSxROWS]\n" +
           SwitchesSynopsis() + DungeonSynopsis() +
           "                        [--jobs N] [--print-preset] --out DIR\n"
           "\n"
           "Renders the wall, wall-top and floor tiles of a preset and writes them as\n"
           "DIR/Wall.bmp, DIR/Wall_top.bmp and DIR/Floor.bmp. DIR is created when missing;\n"
           "either all files are written or none is.\n"
           "\n"
           "  --preset FILE   start from the default tiles and apply this preset file, as the\n"
           "                  window's Load does\n"
           "  --size N        the tile size in pixels, 1 to 1024 (the window offers 16, 24,\n"
           "                  32, 48 and 64), with that size's default brick layout, applied\n"
           "                  after the preset; the size the preset has keeps its layout\n"
           "  --palette FILE  map every pixel onto the palette in FILE (.gpl, .hex, .pal or a\n"
           "                  .png image, 1 to 256 colours); PNG files are then written\n"
           "                  indexed, with the palette in the file's order\n"
           "  --dither MODE   none, bayer4 or bayer8: ordered dithering before the mapping\n"
           "  --no-noise      set both noise chances to 0\n"
           "  --seed N        seed the noise with N (0 to 18446744073709551615): the same seed\n"
           "                  gives the same files\n" +
           OptionHelp(InfoOf(ExportFormat::Preview)) +
           "  --format F      bmp (default) or png: write .png files with the same pixels\n"
           "  --tileset       also write a tileset for map editors and game engines:\n"
           "                  DIR/Tileset.png (one row per kind, one column per variant),\n"
           "                  DIR/Tileset.tsx (a Tiled tileset), DIR/Room.tmx (a Tiled map of\n"
           "                  the room) and DIR/Room.tmj (the same map as JSON, tileset "
           "embedded)\n"
           "  --variants N    1 to 16 variants (default 1); variant 1 is the tiles above, the\n"
           "                  others are rendered from seeds derived from the seed\n"
           "  --extrude P     0 to 4 pixels (default 0) copied from each tile's edge around it\n"
           "  --look L        classic, three-quarter or top-down (default: the preset's look,\n"
           "                  three-quarter unless it names one): how the walls of the\n"
           "                  tileset and its maps are drawn\n"
           "  --room CxR      the map's room in tiles, 3 to 256 a side (default: the preview's\n"
           "                  room); the variants are scattered over it by the seed\n" +
           FormatsHelp() +
           "  --jobs N        export on N threads, 1 to 256 (default: one per core this\n"
           "                  process may run on); the files are the same for any N\n"
           "  --print-preset  write the preset text of the resulting state to standard output,\n"
           "                  byte for byte as Save writes it (--out is then optional)\n"
           "  --out DIR       the folder for the image files\n"
           "  --version       show the version\n"
           "  --help          show this text\n";
}

// The format whose switch `arg` names, or null.
const ExportFormatInfo* SwitchNamed(const QString& arg) {
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) && arg == QLatin1String(format.Flag)) return &format;
    }
    return nullptr;
}

}  // namespace

const std::string kRenderUsage = RenderUsage();

QStringList ArgumentsFromArgv(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodePath(argv[i]));
    return args;
}

RenderOptions ParseRenderOptions(const QStringList& args) {
    RenderOptions options;
    bool seen_out = false;
    bool tileset_asked = false;
    TilesetOptions tileset;
    const char* tileset_detail = nullptr;  // the last tileset option given
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--preset") {
            options.PresetFile = ValueOf(args, i);
            if (options.PresetFile.isEmpty()) throw UsageError("--preset needs a file name");
        } else if (arg == "--size") {
            const QString value = ValueOf(args, i);
            const std::optional<int32_t> size = SmallNumber(value);
            if (!size || *size < kMinPresetTileSize || *size > kMaxPresetTileSize) {
                throw UsageError(
                    "--size takes a tile size from " + std::to_string(kMinPresetTileSize) + " to " +
                    std::to_string(kMaxPresetTileSize) + " pixels, not '" + Shown(value) + "'");
            }
            options.TileSize = size;
        } else if (arg == "--palette") {
            options.PaletteFile = ValueOf(args, i);
            if (options.PaletteFile.isEmpty()) throw UsageError("--palette needs a file name");
        } else if (arg == "--dither") {
            const QString value = ValueOf(args, i);
            options.Dither = DitherNamed(value.toStdString());
            if (!options.Dither) {
                std::string names;
                for (const DitherInfo& info : DitherModes())
                    names += names.empty() ? info.Name : std::string(", ") + info.Name;
                throw UsageError("--dither takes one of " + names + ", not '" + Shown(value) + "'");
            }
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
            const std::optional<ImageFormat> format = ImageFormatNamed(value);
            if (!format) throw UsageError("--format takes bmp or png, not '" + Shown(value) + "'");
            options.Format = *format;
        } else if (arg == "--tileset") {
            tileset_asked = true;
        } else if (arg == "--variants") {
            tileset.Variants = CountOption(args, i, "a number of variants");
            tileset_detail = "--variants";
        } else if (arg == "--extrude") {
            tileset.Extrude = CountOption(args, i, "a number of pixels");
            tileset_detail = "--extrude";
        } else if (arg == "--look") {
            const QString value = ValueOf(args, i);
            tileset.TileLook = LookFromName(value.toStdString());
            if (!tileset.TileLook) {
                throw UsageError("--look takes classic, three-quarter or top-down, not '" +
                                 Shown(value) + "'");
            }
            tileset_detail = "--look";
        } else if (arg == "--room") {
            std::tie(tileset.RoomColumns, tileset.RoomRows) = SizeOption(args, i);
            tileset_detail = "--room";
        } else if (const ExportFormatInfo* format = SwitchNamed(arg)) {
            tileset.Formats.Set(format->Format);
            tileset_detail = format->Flag;
        } else if (arg == "--dungeon") {
            std::tie(tileset.DungeonColumns, tileset.DungeonRows) = SizeOption(args, i);
            tileset_detail = "--dungeon";
            // 0 x 0 stands for no dungeon in the options; asked for here, it is a size.
            const std::string problem =
                DungeonSizeProblem(tileset.DungeonColumns, tileset.DungeonRows);
            if (!problem.empty()) throw UsageError(problem);
        } else if (arg == "--jobs") {
            const QString value = ValueOf(args, i);
            const std::optional<int32_t> jobs = SmallNumber(value);
            if (!jobs || *jobs < 1 || *jobs > kMaxJobs) {
                throw UsageError("--jobs takes a number of threads from 1 to " +
                                 std::to_string(kMaxJobs) + ", not '" + Shown(value) + "'");
            }
            options.Jobs = *jobs;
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
    if (tileset_detail && !tileset_asked) {
        throw UsageError(std::string(tileset_detail) + " needs --tileset");
    }
    if (tileset_asked) {
        try {
            CheckTilesetOptions(tileset);
        } catch (const ExportOptionsError& e) {
            throw UsageError(e.what());
        }
        options.Tileset = tileset;
    }
    if (!options.Help && !options.Version && !seen_out && !options.PrintPreset) {
        throw UsageError("--out DIR is required (see --help)");
    }
    return options;
}

}  // namespace tessarine
