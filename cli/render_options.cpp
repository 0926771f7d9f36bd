/*
 * Turns the command line into a RenderOptions, or throws a UsageError for the first problem met.
 * ParseRenderOptions walks the arguments once and looks each up in the option rows, then among the
 * material numbers, then among the export formats' switches. A reader that takes a value moves the
 * shared index onto it, and results gather in a ParseState. Rules that span several options wait
 * for Finished, so the options may come in any order. The usage text draws on the same format and
 * material tables, which keeps those options and their help together.
 */
#include "cli/render_options.h"

#include <QRegularExpression>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "editor/typed_text.h"
#include "export/export_files.h"
#include "export/export_formats.h"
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

// Returns the argument after args[i] and leaves i on it, so the loop's own ++i then lands on the
// next option. The value is taken whatever it looks like: "--preset --seed" makes "--seed" the
// file name.
QString ValueOf(const QStringList& args, qsizetype& i) {
    const QString option = args[i];
    if (i + 1 >= args.size()) throw UsageError(Shown(option) + " needs a value");
    return args[++i];
}

// A whole number in 0..9999 written with plain digits; anything else is no count. The ranges
// themselves are checked by the export, which words the message.
std::optional<int32_t> SmallNumber(const QString& text) {
    // Four digits cannot overflow toInt. "007" gives 7, while an empty text, "-1" and "12345" give
    // no number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toInt();
}

// Digits beyond what any count or size takes: too large, whatever the option's range.
void RefuseTooManyDigits(const QString& option, const QString& value, const std::string& most) {
    // Leading zeros are skipped, then five or more digits must follow, so 10000 is the smallest
    // number refused. The x on either side lets one pattern cover both counts and sizes:
    // "20x10000" matches, "20x12" does not. "00012" passes here, and SmallNumber then turns it
    // down for its five digits.
    static const QRegularExpression long_number(QStringLiteral("(^|x)0*[1-9][0-9]{4,}(x|$)"));
    if (long_number.match(value).hasMatch()) {
        throw UsageError(Shown(option) + " " + Shown(value) + " is too large: " + most);
    }
}

// `most` only words the message for a number with too many digits. A number of up to four digits
// comes back even when it is above `most`; CheckTilesetOptions, called from Finished, judges the
// range.
int32_t CountOption(const QStringList& args, qsizetype& i, const char* what, int32_t most) {
    // Copied before ValueOf moves i, since args[i] is the value afterwards and the messages need
    // the option's name.
    const QString option = args[i];
    const QString value = ValueOf(args, i);
    RefuseTooManyDigits(option, value, "at most " + std::to_string(most));
    const std::optional<int32_t> number = SmallNumber(value);
    if (!number) {
        throw UsageError(Shown(option) + " takes " + what + ", not '" + Shown(value) + "'");
    }
    return *number;
}

// "COLSxROWS", such as "20x12", each side from `least` to `most` tiles.
std::pair<int32_t, int32_t> SizeOption(const QStringList& args, qsizetype& i, int32_t least,
                                       int32_t most) {
    const QString option = args[i];
    const QString value = ValueOf(args, i);
    RefuseTooManyDigits(option, value,
                        "each side must be from " + std::to_string(least) + " to " +
                            std::to_string(most) + " tiles");
    // Both sides are required and the x is lower case: "20x12" gives {20, 12}, while "20" and
    // "20X12" are refused. `least` and `most` are not enforced here, so callers must have the
    // range checked elsewhere.
    static const QRegularExpression size(QStringLiteral("^([0-9]{1,4})x([0-9]{1,4})$"));
    const QRegularExpressionMatch match = size.match(value);
    if (!match.hasMatch()) {
        throw UsageError(Shown(option) + " takes a size in tiles such as 20x12, not '" +
                         Shown(value) + "'");
    }
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

std::chrono::seconds WaitOption(const QStringList& args, qsizetype& i) {
    const QString value = ValueOf(args, i);
    // Nine digits stay below the int limit of 2147483647. Without that bound toInt would fail on a
    // longer number and return 0, and a very long wait would turn into none at all.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(value).hasMatch() || value.toInt() > kMaxLockWaitSeconds) {
        throw UsageError("--wait takes a number of seconds from 0 to " +
                         std::to_string(kMaxLockWaitSeconds) + ", not '" + Shown(value) + "'");
    }
    return std::chrono::seconds(value.toInt());
}

// "--stone-chip": a material number's option, its preset key with dashes.
std::string MaterialOption(const MaterialValueInfo& value) {
    // The parser and the help text both build the name here, so the option shown is the option
    // accepted. A preset key stone_chip gives --stone-chip.
    std::string option = std::string("--") + value.PresetKey;
    for (char& c : option) {
        if (c == '_') c = '-';
    }
    return option;
}

// The result points into kMaterialValues, not to a copy. ParseRenderOptions stores that pointer in
// the options, and LoadedState reads the label and sets the number through it long after parsing.
const MaterialValueInfo* MaterialValueNamed(const QString& arg) {
    for (const MaterialValueInfo& value : kMaterialValues) {
        if (arg == QString::fromStdString(MaterialOption(value))) return &value;
    }
    return nullptr;
}

int32_t MaterialValueOption(const QStringList& args, qsizetype& i, const MaterialValueInfo& info) {
    const QString option = args[i];
    const QString value = ValueOf(args, i);
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,6}$"));
    const std::string range =
        std::to_string(info.Range.Min) + " to " + std::to_string(info.Range.Max);
    // The digit count is tested first, so toInt works on at most six digits and cannot overflow. A
    // number that Clamp would change is refused instead of being adjusted: with a range of 0 to
    // 100, 120 would become 100, differs from what was typed, and ends in the message.
    if (!number.match(value).hasMatch() || value.toInt() != info.Range.Clamp(value.toInt())) {
        throw UsageError(Shown(option) + " takes a number from " + range + ", not '" +
                         Shown(value) + "'");
    }
    return value.toInt();
}

// "  --stone-chip N  ..." for every material's numbers, under its material's name.
std::string MaterialsHelp() {
    std::string help =
        "  --wall-material M\n"
        "                  what the walls are made of: " +
        WallMaterialNames() +
        "\n"
        "                  (default: the preset's, brick unless it names one)\n"
        "  --floor-material M\n"
        "                  what the floor is made of: " +
        FloorMaterialNames() +
        "\n"
        "                  (default: the preset's, plates unless it names one)\n";
    for (const MaterialValueInfo& value : kMaterialValues) {
        // Material is a bare number whose meaning depends on Surface, so the enum to cast to is
        // chosen by Surface. The wrong one would print the name of an unrelated material.
        const char* material = value.Surface == MaterialSurface::Wall
                                   ? InfoOf(static_cast<WallMaterial>(value.Material)).Name
                                   : InfoOf(static_cast<FloorMaterial>(value.Material)).Name;
        help += "  " + MaterialOption(value) + " N\n                  " + material + ": " +
                value.Label + ", " + std::to_string(value.Range.Min) + " to " +
                std::to_string(value.Range.Max) + " (default " + std::to_string(value.Default()) +
                ")\n";
    }
    return help;
}

// The formats' options come after --tileset's, in the order of their files; each help line
// starts at this column.
constexpr std::size_t kHelpColumn = 18;
// As wide as "Usage: tessarine-render " (7 + 16 + 1 characters), so continued synopsis lines start
// below the first option.
const std::string kSynopsisIndent(24, ' ');

// One option of the usage text: "  --flag VALUE  " and its help, each further line of the help
// indented to the help column.
std::string OptionHelp(const ExportFormatInfo& format) {
    // Flag and Help must not be null here. Value may be, for a switch that takes none.
    std::string option = std::string("  ") + format.Flag;
    if (format.Value) option += std::string(" ") + format.Value;
    // Pads the option up to the help column: "  --preview" has 11 characters and gets 7 spaces. An
    // option of 18 characters or more would leave no gap before its help, so the help starts on a
    // line of its own.
    option += option.size() < kHelpColumn ? std::string(kHelpColumn - option.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
    for (const char* c = format.Help; *c; ++c) {
        option += *c;
        if (*c == '\n') option += std::string(kHelpColumn, ' ');
    }
    return option + "\n";
}

// The null test matters to the callers, which put Flag into a string or compare it with an
// argument. A format without a flag can neither be typed nor listed.
bool IsTilesetSwitch(const ExportFormatInfo& format) {
    return format.Asked == AskedBy::Switch && format.Flag != nullptr;
}

// Decides which part of the synopsis names a switch. SwitchesSynopsis skips the formats for which
// this holds and DungeonSynopsis takes them, so each tileset switch appears in one of the two.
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
        // The 1 is the space before the item. On a line of 70 characters an item of 9 still fits,
        // at exactly 80, and an item of 10 starts a new line. The first test keeps an overlong
        // item from pushing out a line that holds nothing but the indent.
        if (line.size() > kSynopsisIndent.size() && line.size() + 1 + item.size() > 80) {
            lines += line + "\n";
            line = kSynopsisIndent;
        }
        line += (line.size() > kSynopsisIndent.size() ? " " : "") + item;
    }
    // The last line is still pending when the loop ends. With no switch to list the result is
    // empty, so the usage text gets no blank line.
    return line.size() > kSynopsisIndent.size() ? lines + line + "\n" : lines;
}

// "[--dungeon COLSxROWS [--dungeon-image]]]", closing --tileset's bracket too.
std::string DungeonSynopsis() {
    // The size comes first because the other dungeon switches are nested inside its bracket.
    // RenderUsage must put this text last among --tileset's options, as it ends their bracket.
    std::string line = kSynopsisIndent + "[" + InfoOf(ExportFormat::Dungeon).Flag + " COLSxROWS";
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) && NeedsDungeon(format))
            line += std::string(" [") + format.Flag + "]";
    }
    return line + "]]\n";
}

// The dungeon's own format takes a size, so it is read by its option row and not by SwitchNamed,
// yet its help belongs with the switches. The preview's help is placed by RenderUsage itself.
std::string FormatsHelp() {
    std::string help;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) || format.Asked == AskedBy::DungeonSize)
            help += OptionHelp(format);
    }
    return help;
}

// Only the formats, the materials and the default wait are filled in from tables and constants.
// The other options and their limits, such as 1 to 1024 for --size, are plain text: a new row in
// kOptionRows or a changed limit needs its edit here too.
std::string RenderUsage() {
    return std::string(
               "Usage: tessarine-render [--preset FILE] [--size N]\n"
               "                        [--palette FILE [--dither MODE]] [--no-noise] [--seed N]\n"
               "                        [--wall-material M] [--floor-material M]\n"
               "                        [--MATERIAL-VALUE N]...\n"
               "                        [") +
           InfoOf(ExportFormat::Preview).Flag +
           "] [--format bmp|png]\n"
           "                        [--tileset [--variants N] [--extrude P] [--look L]\n"
           "                        [--room COLSxROWS] [--painting FILE]\n" +
           SwitchesSynopsis() + DungeonSynopsis() +
           "                        [--jobs N] [--print-preset] --out DIR [--wait SECONDS]\n"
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
           "  --no-noise      set both noise chances to 0\n" +
           MaterialsHelp() +
           "  --seed N        seed the noise with N (0 to 18446744073709551615): the same seed\n"
           "                  gives the same files\n" +
           OptionHelp(InfoOf(ExportFormat::Preview)) +
           "  --format F      bmp (default) or png: write .png files with the same pixels\n"
           "  --tileset       also write a tileset for map editors and game engines:\n"
           "                  DIR/Tileset.png, DIR/Tileset.tsx (a Tiled tileset), DIR/Room.tmx\n"
           "                  (a Tiled map of the room) and DIR/Room.tmj (the same map as JSON,\n"
           "                  tileset embedded). Tileset.png in the kit's looks (three-quarter,\n"
           "                  top-down): one 7 x 7 block per variant, side by side, each the 47\n"
           "                  wall shapes by ascending mask (N 1, NE 2, E 4, SE 8, S 16, SW 32,\n"
           "                  W 64, NW 128: the neighbours that are wall), row by row from the\n"
           "                  top left (the first row masks 0 1 4 5 7 16 17), then the floor,\n"
           "                  the last cell empty; in the classic look one row per kind (wall,\n"
           "                  wall-top, floor), one column per variant\n"
           "  --variants N    1 to 16 variants (default 1); variant 1 is the tiles above, the\n"
           "                  others are rendered from seeds derived from the seed\n"
           "  --extrude P     0 to 4 pixels (default 0) copied from each tile's edge around it\n"
           "  --look L        classic, three-quarter or top-down (default: the preset's look,\n"
           "                  three-quarter unless it names one): how the walls of the\n"
           "                  tileset and its maps are drawn\n"
           "  --room CxR      the map's room in tiles, 3 to 256 a side (default: the preview's\n"
           "                  room); the variants are scattered over it by the seed\n"
           "  --painting FILE a level painted in Tiled (.tmx, .tmj: the layer \"Painted\" or\n"
           "                  the first tile layer, with Paint.tsx) or LDtk (.ldtk: the first\n"
           "                  level's IntGrid), 1 to 256 cells a side: the dungeon's files\n"
           "                  hold it in place of the sample dungeon, named after FILE\n"
           "                  (castle.tmx gives castle.tmx, castle.tmj, castle.png,\n"
           "                  castle.tscn, castle_godot4.tscn)\n" +
           FormatsHelp() +
           "  --jobs N        export on N threads, 1 to 256 (default: one per core this\n"
           "                  process may run on); the files are the same for any N\n"
           "  --print-preset  write the preset text of the resulting state to standard output,\n"
           "                  byte for byte as Save writes it (--out is then optional)\n"
           "  --out DIR       the folder for the image files\n"
           "  --wait SECONDS  how long to wait for another export or program that holds DIR\n"
           "                  (0 to 86400, default " +
           std::to_string(
               std::chrono::duration_cast<std::chrono::seconds>(kExportLockWait).count()) +
           ")\n"
           "  --version       show the version\n"
           "  --help          show this text\n";
}

// The format whose switch `arg` names, or null.
const ExportFormatInfo* SwitchNamed(const QString& arg) {
    // IsTilesetSwitch has to come first in the condition, as it rules out a null Flag before the
    // comparison.
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (IsTilesetSwitch(format) && arg == QLatin1String(format.Flag)) return &format;
    }
    return nullptr;
}

}  // namespace

// Built before main runs. RenderUsage reads kSynopsisIndent, which is ready only because it is
// defined further up in this same file; moved below this line, it would be used before its
// construction.
const std::string kRenderUsage = RenderUsage();

// Starts at 1 to leave out the program name, so an argc of 0 or 1 gives an empty list. Every
// argument is decoded as a path, because which of them are file names is not known until they are
// parsed.
QStringList ArgumentsFromArgv(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodePath(argv[i]));
    return args;
}

namespace {

// What the arguments read so far ask for.
struct ParseState {
    RenderOptions Options;
    bool SeenOut = false;
    // Kept apart from Tileset so that "--variants 4 --tileset" works like the reverse order: the
    // details are stored as they come, and Finished decides whether they were allowed.
    bool TilesetAsked = false;
    TilesetOptions Tileset;
    const char* TilesetDetail = nullptr;  // the last tileset option given
};

// One option of the command line: its names and what it does with its value, which it reads
// after args[i], moving i past it. The formats' switches are not here: they come from the
// formats' records (SwitchNamed).
struct OptionRow {
    const char* Name;
    const char* ShortName;  // or null
    // A plain function pointer, so the lambdas in kOptionRows cannot capture anything and work
    // through `state` alone. A reader must leave i on the last argument it used; one without a
    // value leaves i as it is.
    void (*Read)(const QStringList& args, qsizetype& i, ParseState& state);
};

void ReadSize(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    const std::optional<int32_t> size = SmallNumber(value);
    // The range is settled here, before any file is opened, and a bad size ends with exit status
    // 2. SmallNumber has no result above 9999, so a longer number gets this same message.
    if (!size || *size < kMinPresetTileSize || *size > kMaxPresetTileSize) {
        throw UsageError("--size takes a tile size from " + std::to_string(kMinPresetTileSize) +
                         " to " + std::to_string(kMaxPresetTileSize) + " pixels, not '" +
                         Shown(value) + "'");
    }
    state.Options.TileSize = size;
}

void ReadDither(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    state.Options.Dither = DitherNamed(value.toStdString());
    if (state.Options.Dither) return;
    std::string names;
    // The names come from DitherModes(), so the message follows that table. The line for --dither
    // in the usage text is written by hand.
    for (const DitherInfo& info : DitherModes())
        names += names.empty() ? info.Name : std::string(", ") + info.Name;
    throw UsageError("--dither takes one of " + names + ", not '" + Shown(value) + "'");
}

void ReadWallMaterial(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    // An empty result means an unknown name. Storing it before the test does no harm, as the throw
    // discards the whole ParseState. When the option is absent the member stays empty and
    // LoadedState leaves the preset's material alone.
    state.Options.Wall = WallMaterialNamed(value.toStdString());
    if (!state.Options.Wall) {
        throw UsageError("--wall-material takes " + WallMaterialNames() + ", not '" + Shown(value) +
                         "'");
    }
}

void ReadFloorMaterial(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    state.Options.Floor = FloorMaterialNamed(value.toStdString());
    if (!state.Options.Floor) {
        throw UsageError("--floor-material takes " + FloorMaterialNames() + ", not '" +
                         Shown(value) + "'");
    }
}

void ReadSeed(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    // Seeds use the full unsigned 64-bit range, up to 18446744073709551615, far more than
    // SmallNumber or toInt can hold.
    state.Options.Seed = ParseSeed(value);
    if (!state.Options.Seed) {
        throw UsageError("--seed takes a whole number from 0 to 18446744073709551615, not '" +
                         Shown(value) + "'");
    }
}

void ReadFormat(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    const std::optional<ImageFormat> format = ImageFormatNamed(value);
    if (!format) throw UsageError("--format takes bmp or png, not '" + Shown(value) + "'");
    state.Options.Format = *format;
}

void ReadLook(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    state.Tileset.TileLook = LookFromName(value.toStdString());
    if (!state.Tileset.TileLook) {
        throw UsageError("--look takes classic, three-quarter or top-down, not '" + Shown(value) +
                         "'");
    }
    // Records that a tileset option was given, so that Finished can refuse it by name if --tileset
    // never comes. Each option that only makes sense with --tileset has to do this.
    state.TilesetDetail = "--look";
}

void ReadDungeon(const QStringList& args, qsizetype& i, ParseState& state) {
    TilesetOptions& tileset = state.Tileset;
    // SizeOption does not enforce the two limits it is given, so the check by DungeonSizeProblem
    // below has to follow.
    std::tie(tileset.DungeonColumns, tileset.DungeonRows) =
        SizeOption(args, i, kMinDungeonSide, kMaxDungeonSide);
    state.TilesetDetail = "--dungeon";
    // 0 x 0 stands for no dungeon in the options; asked for here, it is a size.
    const std::string problem = DungeonSizeProblem(tileset.DungeonColumns, tileset.DungeonRows);
    if (!problem.empty()) throw UsageError(problem);
}

void ReadJobs(const QStringList& args, qsizetype& i, ParseState& state) {
    const QString value = ValueOf(args, i);
    const std::optional<int32_t> jobs = SmallNumber(value);
    // 0 is refused and does not mean an automatic choice; leaving the option out keeps the default
    // in Options.Jobs.
    if (!jobs || *jobs < 1 || *jobs > kMaxJobs) {
        throw UsageError("--jobs takes a number of threads from 1 to " + std::to_string(kMaxJobs) +
                         ", not '" + Shown(value) + "'");
    }
    state.Options.Jobs = *jobs;
}

// A file or folder name that must not be empty.
QString NameOption(const QStringList& args, qsizetype& i, const char* needs) {
    const QString option = args[i];
    QString value = ValueOf(args, i);
    // An empty name elsewhere means that the option was not given. If --out "" were let through
    // next to --print-preset, RunRenderCommand would print the preset, write no files and still
    // report success.
    if (value.isEmpty()) throw UsageError(Shown(option) + " needs " + needs);
    return value;
}

using Args = const QStringList&;
using At = qsizetype&;
using State = ParseState&;

// The rows only record what was asked; the order in which settings take effect is fixed by
// LoadedState. A repeated option overwrites its earlier value. --help does not stop the parse, so
// a bad argument after it is still an error. --dungeon has a row because it takes a size, unlike
// the switches found through SwitchNamed.
const OptionRow kOptionRows[] = {
    {"--help", "-h", [](Args, At, State s) { s.Options.Help = true; }},
    {"--version", nullptr, [](Args, At, State s) { s.Options.Version = true; }},
    {"--preset", nullptr,
     [](Args a, At i, State s) { s.Options.PresetFile = NameOption(a, i, "a file name"); }},
    {"--size", nullptr, ReadSize},
    {"--palette", nullptr,
     [](Args a, At i, State s) { s.Options.PaletteFile = NameOption(a, i, "a file name"); }},
    {"--dither", nullptr, ReadDither},
    {"--wall-material", nullptr, ReadWallMaterial},
    {"--floor-material", nullptr, ReadFloorMaterial},
    {"--no-noise", nullptr, [](Args, At, State s) { s.Options.NoNoise = true; }},
    {"--seed", nullptr, ReadSeed},
    {"--preview", nullptr, [](Args, At, State s) { s.Options.Preview = true; }},
    {"--format", nullptr, ReadFormat},
    {"--tileset", nullptr, [](Args, At, State s) { s.TilesetAsked = true; }},
    {"--variants", nullptr,
     [](Args a, At i, State s) {
         s.Tileset.Variants = CountOption(a, i, "a number of variants", kMaxVariants);
         s.TilesetDetail = "--variants";
     }},
    {"--extrude", nullptr,
     [](Args a, At i, State s) {
         s.Tileset.Extrude = CountOption(a, i, "a number of pixels", kMaxExtrude);
         s.TilesetDetail = "--extrude";
     }},
    {"--look", nullptr, ReadLook},
    {"--room", nullptr,
     [](Args a, At i, State s) {
         std::tie(s.Tileset.RoomColumns, s.Tileset.RoomRows) =
             SizeOption(a, i, kMinRoomSide, kMaxRoomSide);
         s.TilesetDetail = "--room";
     }},
    {"--painting", nullptr,
     [](Args a, At i, State s) {
         s.Options.PaintingFile = NameOption(a, i, "a file name");
         s.TilesetDetail = "--painting";
     }},
    {"--dungeon", nullptr, ReadDungeon},
    {"--jobs", nullptr, ReadJobs},
    {"--print-preset", nullptr, [](Args, At, State s) { s.Options.PrintPreset = true; }},
    {"--wait", nullptr, [](Args a, At i, State s) { s.Options.LockWait = WaitOption(a, i); }},
    {"--out", nullptr,
     [](Args a, At i, State s) {
         s.Options.OutFolder = NameOption(a, i, "a folder name");
         s.SeenOut = true;
     }},
};

const OptionRow* OptionNamed(const QString& arg) {
    for (const OptionRow& row : kOptionRows) {
        // Only the exact spelling matches. "--seed=5" is not found here and ends as an unknown
        // option. ShortName is tested for null before it is compared, as most rows have none.
        if (arg == QLatin1String(row.Name) ||
            (row.ShortName != nullptr && arg == QLatin1String(row.ShortName)))
            return &row;
    }
    return nullptr;
}

// The checks of the whole line, once every argument is read.
RenderOptions Finished(ParseState& state) {
    RenderOptions& options = state.Options;
    // Names the last such option only: "--variants 2 --look classic" without --tileset complains
    // about --look.
    if (state.TilesetDetail && !state.TilesetAsked) {
        throw UsageError(std::string(state.TilesetDetail) + " needs --tileset");
    }
    if (state.TilesetAsked) {
        try {
            // The painting, read when the command runs, stands for the dungeon the formats
            // that need one ask for.
            TilesetOptions checked = state.Tileset;
            // For a painting with a dungeon switch and no --dungeon, the columns are 0 and the
            // check would see no dungeon. The smallest valid size is set on the copy alone. A size
            // given with --dungeon is kept and checked as it is.
            if (!options.PaintingFile.isEmpty() && checked.DungeonColumns == 0)
                checked.DungeonColumns = checked.DungeonRows = kMinDungeonSide;
            CheckTilesetOptions(checked);
        } catch (const ExportOptionsError& e) {
            // RunRenderCommand catches only UsageError around the parse and answers it with exit
            // status 2, so the exporter's complaint is passed on as that type.
            throw UsageError(e.what());
        }
        // Takes the options as typed, not `checked`, so a painting without --dungeon keeps 0
        // columns. Without --tileset the member stays empty, which is how ExportOptionsOf knows
        // there is no tileset to attach the painting to.
        options.Tileset = state.Tileset;
    }
    // Help, the version and the preset text go to standard output and need no folder. The tileset
    // checks above still apply to them: "--help --variants 2" is refused for lack of --tileset.
    if (!options.Help && !options.Version && !state.SeenOut && !options.PrintPreset) {
        throw UsageError("--out DIR is required (see --help)");
    }
    return options;
}

}  // namespace

// For "--seed 7 --preview", ReadSeed moves i from 0 to 1 and the loop's ++i goes on to 2, so "7"
// is never looked up as an option. Material numbers are appended, not overwritten, and LoadedState
// applies them in the order given.
RenderOptions ParseRenderOptions(const QStringList& args) {
    ParseState state;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (const OptionRow* option = OptionNamed(arg)) {
            option->Read(args, i, state);
        } else if (const MaterialValueInfo* material = MaterialValueNamed(arg)) {
            // The materials' numbers come from their table, as the formats' switches do.
            state.Options.MaterialValues.push_back(
                {material, MaterialValueOption(args, i, *material)});
        } else if (const ExportFormatInfo* format = SwitchNamed(arg)) {
            // Switches add up in Formats, and no value follows, so i stays. Whether the format has
            // the dungeon it needs cannot be told yet, since --dungeon or --painting may still
            // come.
            state.Tileset.Formats.Set(format->Format);
            state.TilesetDetail = format->Flag;
        } else {
            throw UsageError("unknown option '" + Shown(arg) + "' (see --help)");
        }
    }
    return Finished(state);
}

}  // namespace tessarine
