#include "cli/render_options.h"

#include <QRegularExpression>
#include <optional>
#include <tuple>
#include <utility>

#include "export/export_files.h"
#include "io/number_text.h"
#include "io/path_bytes.h"
#include "map/dungeon.h"

namespace tessarine {

const char* const kRenderUsage =
    "Usage: tessarine-render [--preset FILE] [--palette FILE [--dither MODE]]\n"
    "                        [--no-noise] [--seed N] [--preview] [--format bmp|png]\n"
    "                        [--tileset [--variants N] [--extrude P] [--room COLSxROWS]\n"
    "                        [--automap-rules] [--godot] [--ldtk]\n"
    "                        [--dungeon COLSxROWS [--dungeon-image]]]\n"
    "                        [--print-preset] --out DIR\n"
    "\n"
    "Renders the wall, wall-top and floor tiles of a preset and writes them as\n"
    "DIR/Wall.bmp, DIR/Wall_top.bmp and DIR/Floor.bmp. DIR is created when missing;\n"
    "either all files are written or none is.\n"
    "\n"
    "  --preset FILE   start from the default tiles and apply this preset file, as the\n"
    "                  window's Load does\n"
    "  --palette FILE  map every pixel onto the palette in FILE (.gpl, .hex, .pal or a\n"
    "                  .png image, 1 to 256 colours); PNG files are then written\n"
    "                  indexed, with the palette in the file's order\n"
    "  --dither MODE   none, bayer4 or bayer8: ordered dithering before the mapping\n"
    "  --no-noise      set both noise chances to 0\n"
    "  --seed N        seed the noise with N (0 to 18446744073709551615): the same seed\n"
    "                  gives the same files\n"
    "  --preview       also write the 384 x 384 room as DIR/Preview.bmp\n"
    "  --format F      bmp (default) or png: write .png files with the same pixels\n"
    "  --tileset       also write a tileset for map editors and game engines:\n"
    "                  DIR/Tileset.png (one row per kind, one column per variant),\n"
    "                  DIR/Tileset.tsx (a Tiled tileset), DIR/Room.tmx (a Tiled map of\n"
    "                  the room) and DIR/Room.tmj (the same map as JSON, tileset embedded)\n"
    "  --variants N    1 to 16 variants (default 1); variant 1 is the tiles above, the\n"
    "                  others are rendered from seeds derived from the seed\n"
    "  --extrude P     0 to 4 pixels (default 0) copied from each tile's edge around it\n"
    "  --room CxR      the map's room in tiles, 3 to 256 a side (default: the preview's\n"
    "                  room); the variants are scattered over it by the seed\n"
    "  --automap-rules also write Tiled's Automapping rules: DIR/rules.txt and\n"
    "                  DIR/Placement_rules.tmx place walls, wall-tops and floors on the\n"
    "                  layer \"Tiles\" from walls and floors painted on the layer \"Painted\"\n"
    "                  with DIR/Paint.tsx (and Paint.png); DIR/Painted.tmx is the room\n"
    "                  painted\n"
    "  --dungeon CxR   also write a sample dungeon, 16 to 256 tiles a side, drawn from\n"
    "                  the seed: DIR/Dungeon.tmx and DIR/Dungeon.tmj hold its painting\n"
    "                  (layer \"Painted\") and its placed tiles (layer \"Tiles\"); the\n"
    "                  Automapping files of --automap-rules come with it, so the dungeon\n"
    "                  can be repainted and placed again in Tiled\n"
    "  --dungeon-image also write the placed dungeon as one picture, DIR/Dungeon.png\n"
    "  --godot         also write Godot 3's files: DIR/Tileset.tres (walls and wall-tops\n"
    "                  as one autotile placed by the same rule, floors as another) with\n"
    "                  its script DIR/Tileset.gd, and with --dungeon DIR/Dungeon.tscn\n"
    "  --ldtk          also write DIR/Tileset.ldtk, an LDtk project: the tileset, an\n"
    "                  IntGrid layer of walls and floors whose auto-layer rules place\n"
    "                  the tiles by the same rule, and one level, the dungeon with\n"
    "                  --dungeon and the room otherwise\n"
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
        } else if (arg == "--room") {
            std::tie(tileset.RoomColumns, tileset.RoomRows) = SizeOption(args, i);
            tileset_detail = "--room";
        } else if (arg == "--automap-rules") {
            tileset.Rules = true;
            tileset_detail = "--automap-rules";
        } else if (arg == "--godot") {
            tileset.Godot = true;
            tileset_detail = "--godot";
        } else if (arg == "--ldtk") {
            tileset.Ldtk = true;
            tileset_detail = "--ldtk";
        } else if (arg == "--dungeon") {
            std::tie(tileset.DungeonColumns, tileset.DungeonRows) = SizeOption(args, i);
            tileset_detail = "--dungeon";
            // 0 x 0 stands for no dungeon in the options; asked for here, it is a size.
            const std::string problem =
                DungeonSizeProblem(tileset.DungeonColumns, tileset.DungeonRows);
            if (!problem.empty()) throw UsageError(problem);
        } else if (arg == "--dungeon-image") {
            tileset.DungeonImage = true;
            tileset_detail = "--dungeon-image";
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
