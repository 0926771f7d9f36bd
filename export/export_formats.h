#pragma once

// Every format an export can write, one record each: its name, how it is asked for (a check
// box of "Export tileset...", a tessarine-render flag and its help), the files it writes with
// the function that makes each, and what those files need made first. TilesetOptions, the
// tileset dialog's check boxes, the command line and its usage text, and the export pipeline
// are all made from these records; a record that lacks a part stops the build (RecordProblem
// and TableProblem below, asserted over the table in export_formats.cpp).

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "io/byte_sink.h"

namespace tessarine {

// In the order an export lists their files; the table of records is in this order too.
enum class ExportFormat {
    Tiles,          // Wall, Wall_top, Floor in the chosen image format
    Preview,        // the 384 x 384 room
    TilesetImage,   // Tileset.png
    NormalMap,      // Tileset_n.png, the tileset image's normals
    TiledTileset,   // Tileset.tsx
    TiledRoom,      // Room.tmx
    TiledRoomJson,  // Room.tmj
    AutomapRules,   // Tiled's Automapping files
    Dungeon,        // the sample dungeon's maps
    DungeonImage,   // the sample dungeon as one picture
    Godot3,
    Godot4,
    Ldtk,
};
inline constexpr int kExportFormatCount = static_cast<int>(ExportFormat::Ldtk) + 1;  // the last

// In the order an export lists its files: the formats' files, one format after the other.
enum class ExportFileKind {
    Wall,
    WallTop,
    Floor,
    Preview,
    TilesetImage,
    NormalMapImage,
    TilesetDescription,
    RoomMap,
    RoomJson,
    PaintImage,
    PaintDescription,
    PaintedMap,
    AutomapRules,
    PlacementRules,
    WaterRules,
    CoverRules,
    DungeonMap,
    DungeonJson,
    DungeonImage,
    GodotTextureImport,
    GodotTileset,
    GodotScript,
    GodotScene,
    Godot4Tileset,
    Godot4Map,
    LdtkProject,
};
inline constexpr int kExportFileKindCount = static_cast<int>(ExportFileKind::LdtkProject) + 1;

// A set of formats, such as the ones a tileset export is asked for.
class FormatSet {
  public:
    constexpr FormatSet() = default;
    constexpr FormatSet(std::initializer_list<ExportFormat> formats) {
        for (ExportFormat format : formats)
            Set(format);
    }

    constexpr bool Has(ExportFormat format) const { return (bits_ & Bit(format)) != 0; }
    constexpr FormatSet& Set(ExportFormat format, bool on = true) {
        bits_ = on ? bits_ | Bit(format) : bits_ & ~Bit(format);
        return *this;
    }
    constexpr FormatSet& operator|=(FormatSet other) {
        bits_ |= other.bits_;
        return *this;
    }

    friend constexpr bool operator==(const FormatSet&, const FormatSet&) = default;

  private:
    static_assert(kExportFormatCount <= 32);
    static constexpr uint32_t Bit(ExportFormat format) {
        return uint32_t{1} << static_cast<int>(format);
    }
    uint32_t bits_ = 0;
};

// Everything the files of one export are made from, each made once (export/export_sources.h).
struct ExportSources;

struct FormatFile {
    ExportFileKind Kind;
    const char* Stem;
    // The extension of a file whose format is fixed; null for the tile images, which take
    // the extension of the image format the user chose.
    const char* FixedExtension = nullptr;
    // Written only when the export has a sample dungeon.
    bool OnlyWithDungeon = false;
    // Written only with a kit's tileset, whose image holds the kinds beyond wall and floor.
    bool OnlyWithKit = false;
    QByteArray (*Bytes)(const ExportSources& sources) = nullptr;
    // Instead of Bytes, for content too large to hold in memory (a picture of the whole map):
    // writes it into the file as it is made.
    void (*Write)(const ExportSources& sources, ByteSink& out) = nullptr;
};

enum class AskedBy {
    TilesOption,    // ExportOptions::Tiles
    PreviewOption,  // ExportOptions::Preview
    // Its place in TilesetOptions::Formats: a check box of "Export tileset...", and a flag
    // of tessarine-render after --tileset (or --tileset alone when it is on by default).
    Switch,
    DungeonSize,  // a dungeon size in TilesetOptions
};

// The map a format's files hold.
enum class MapNeed {
    None,
    Room,          // the room of the map files
    Dungeon,       // the sample dungeon; asked for without one, the export is refused
    DungeonOrRoom  // the sample dungeon when there is one, the room otherwise
};

struct ExportFormatInfo {
    ExportFormat Format;
    // What a message calls it, as a sentence begins: "The dungeon image".
    const char* Name = nullptr;
    AskedBy Asked = AskedBy::Switch;
    bool OnByDefault = false;     // a Switch that a new TilesetOptions, and --tileset, have on
    const char* Flag = nullptr;   // its tessarine-render option; null: none of its own
    const char* Value = nullptr;  // what Flag takes, as its help names it: "CxR"
    // Its lines in the usage text beside Flag, '\n' between them.
    const char* Help = nullptr;
    // Its check box in "Export tileset...", with the mnemonic; null: no check box.
    const char* DialogLabel = nullptr;
    std::span<const FormatFile> Files;
    // Formats written with it whatever their own switch says: files that name another file's
    // tiles by id or by position come with that file from the same export. Only formats
    // before it in the table.
    FormatSet Brings = {};
    MapNeed Map = MapNeed::None;
    bool AllVariants = false;  // its files need every variant's tiles, not only variant 1
    bool NeedsPreview = false;
};

// The records, one per ExportFormat in its order.
std::span<const ExportFormatInfo> ExportFormats();
const ExportFormatInfo& InfoOf(ExportFormat format);
// The Switch formats that are on by default: the ones --tileset alone writes.
FormatSet DefaultTilesetFormats();

// What a record lacks, or null when it is complete.
constexpr const char* RecordProblem(const ExportFormatInfo& f) {
    const auto empty = [](const char* text) { return text == nullptr || *text == '\0'; };
    if (empty(f.Name)) return "a record without a name";
    if (f.Files.empty()) return "a record that writes no file";
    for (const FormatFile& file : f.Files) {
        if (empty(file.Stem)) return "a file without a name";
        if (file.Bytes == nullptr && file.Write == nullptr)
            return "a file without a content function";
        if (file.Bytes != nullptr && file.Write != nullptr)
            return "a file with two content functions";
    }
    if (f.Asked == AskedBy::Switch && empty(f.DialogLabel))
        return "a switch without a check box in the tileset dialog";
    if (f.Flag != nullptr && (f.Flag[0] != '-' || f.Flag[1] != '-'))
        return "a command-line flag that does not start with --";
    if (f.Flag != nullptr && empty(f.Help)) return "a command-line flag without help";
    if (f.Flag == nullptr && f.Asked != AskedBy::TilesOption && !f.OnByDefault)
        return "a format the command line cannot ask for";
    if (f.OnByDefault && f.Asked != AskedBy::Switch) return "on by default but not a switch";
    return nullptr;
}

// What a table of records gets wrong, or null when it has one complete record per format in
// ExportFormat's order, writes every ExportFileKind exactly once in that enum's order, and each
// record brings only formats before it.
constexpr const char* TableProblem(std::span<const ExportFormatInfo> formats) {
    if (static_cast<int>(formats.size()) != kExportFormatCount) return "not one record per format";
    int next_kind = 0;
    for (int i = 0; i < kExportFormatCount; ++i) {
        const ExportFormatInfo& f = formats[static_cast<std::size_t>(i)];
        if (static_cast<int>(f.Format) != i) return "a record out of ExportFormat's order";
        if (const char* problem = RecordProblem(f)) return problem;
        for (const FormatFile& file : f.Files) {
            if (static_cast<int>(file.Kind) != next_kind)
                return "a file kind written twice, never or out of ExportFileKind's order";
            ++next_kind;
        }
        for (int later = i; later < kExportFormatCount; ++later) {
            if (f.Brings.Has(static_cast<ExportFormat>(later)))
                return "a record that brings itself or a format after it";
        }
    }
    if (next_kind != kExportFileKindCount) return "a file kind that no record writes";
    return nullptr;
}

}  // namespace tessarine
