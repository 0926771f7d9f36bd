#include "export/export_formats.h"

#include <iterator>
#include <utility>

#include "export/automap_files.h"
#include "export/dungeon_files.h"
#include "export/export_files.h"
#include "export/export_sources.h"
#include "export/godot4_files.h"
#include "export/godot_files.h"
#include "export/ldtk_files.h"
#include "export/png_encoder.h"
#include "export/tiled_files.h"
#include "render/normal_map.h"

namespace tessarine {

// Never defined: a constant expression cannot call it, so a record lacking a part, or a table
// out of order, stops the build at the static_assert below, the compiler's notes giving the
// problem.
void TheFormatTableIsIncomplete(const char* problem);

namespace {

QByteArray TileBytes(const Bitmap& image, const ExportSources& s) {
    return EncodeImage(image, s.TileFormat, s.Palette);
}

constexpr FormatFile kTileFiles[] = {
    {.Kind = ExportFileKind::Wall,
     .Stem = "Wall",
     .Bytes = [](const ExportSources& s) { return TileBytes(s.Variants[0].Wall, s); }},
    {.Kind = ExportFileKind::WallTop,
     .Stem = "Wall_top",
     .Bytes = [](const ExportSources& s) { return TileBytes(s.Variants[0].WallTop, s); }},
    {.Kind = ExportFileKind::Floor,
     .Stem = "Floor",
     .Bytes = [](const ExportSources& s) { return TileBytes(s.Variants[0].Floor, s); }},
};

constexpr FormatFile kPreviewFiles[] = {
    {.Kind = ExportFileKind::Preview,
     .Stem = "Preview",
     .Bytes = [](const ExportSources& s) { return TileBytes(s.Preview, s); }},
};

constexpr FormatFile kTilesetImageFiles[] = {
    {.Kind = ExportFileKind::TilesetImage,
     .Stem = "Tileset",
     .FixedExtension = ".png",
     // Written as it is encoded: the largest tileset's file is never held.
     .Write =
         [](const ExportSources& s, ByteSink& out) {
             if (s.Geometry.IsKit()) {
                 WriteKitTilesetPng(s.KitVariants, s.Geometry.Extrude, s.Palette, kTransparentPixel,
                                    out, s.Work);
             } else {
                 WriteTilesetPng(s.Variants, s.Geometry.Extrude, s.Palette, out, s.Work);
             }
         }},
};

constexpr FormatFile kNormalMapFiles[] = {
    {.Kind = ExportFileKind::NormalMapImage,
     .Stem = "Tileset_n",
     .FixedExtension = ".png",
     .Write =
         [](const ExportSources& s, ByteSink& out) {
             // Never on the palette: a normal's channels are a direction, not a colour.
             if (s.Geometry.IsKit()) {
                 WriteKitTilesetPng(s.KitNormals, s.Geometry.Extrude, {}, kFlatNormal, out, s.Work);
             } else {
                 WriteTilesetPng(s.Normals, s.Geometry.Extrude, {}, out, s.Work);
             }
         }},
};

constexpr FormatFile kTiledTilesetFiles[] = {
    {.Kind = ExportFileKind::TilesetDescription,
     .Stem = "Tileset",
     .FixedExtension = ".tsx",
     .Bytes = [](const ExportSources& s) { return TilesetTsx(s.Geometry); }},
};

constexpr FormatFile kTiledRoomFiles[] = {
    {.Kind = ExportFileKind::RoomMap,
     .Stem = "Room",
     .FixedExtension = ".tmx",
     .Bytes = [](const ExportSources& s) { return RoomTmx(s.Geometry, s.Room); }},
};

constexpr FormatFile kTiledRoomJsonFiles[] = {
    {.Kind = ExportFileKind::RoomJson,
     .Stem = "Room",
     .FixedExtension = ".tmj",
     .Bytes = [](const ExportSources& s) { return RoomTmj(s.Geometry, s.Room); }},
};

constexpr FormatFile kAutomapFiles[] = {
    {.Kind = ExportFileKind::PaintImage,
     .Stem = "Paint",
     .FixedExtension = ".png",
     .Bytes =
         [](const ExportSources& s) {
             return EncodeImage(PaintImage(s.Geometry.TileSize), ImageFormat::Png);
         }},
    {.Kind = ExportFileKind::PaintDescription,
     .Stem = "Paint",
     .FixedExtension = ".tsx",
     .Bytes = [](const ExportSources& s) { return PaintTsx(s.Geometry.TileSize); }},
    {.Kind = ExportFileKind::PaintedMap,
     .Stem = "Painted",
     .FixedExtension = ".tmx",
     .Bytes = [](const ExportSources& s) { return PaintedMapTmx(s.Geometry, s.RoomPainting); }},
    {.Kind = ExportFileKind::AutomapRules,
     .Stem = "rules",
     .FixedExtension = ".txt",
     .Bytes = [](const ExportSources&) { return RulesTxt(); }},
    {.Kind = ExportFileKind::PlacementRules,
     .Stem = "Placement_rules",
     .FixedExtension = ".tmx",
     .Bytes = [](const ExportSources& s) { return PlacementRulesTmx(s.Geometry); }},
};

constexpr FormatFile kDungeonFiles[] = {
    {.Kind = ExportFileKind::DungeonMap,
     .Stem = "Dungeon",
     .FixedExtension = ".tmx",
     .Bytes =
         [](const ExportSources& s) {
             return PaintedMapTmx(s.Geometry, s.Dungeon, s.DungeonTiles);
         }},
    {.Kind = ExportFileKind::DungeonJson,
     .Stem = "Dungeon",
     .FixedExtension = ".tmj",
     .Bytes =
         [](const ExportSources& s) { return DungeonTmj(s.Geometry, s.Dungeon, s.DungeonTiles); }},
};

constexpr FormatFile kDungeonImageFiles[] = {
    {.Kind = ExportFileKind::DungeonImage,
     .Stem = "Dungeon",
     .FixedExtension = ".png",
     .Write =
         [](const ExportSources& s, ByteSink& out) {
             if (s.Geometry.IsKit()) {
                 WriteKitDungeonPng(s.KitVariants, s.DungeonTiles, s.Palette, out, s.Work);
             } else {
                 WriteDungeonPng(s.Variants, s.DungeonTiles, s.Palette, out, s.Work);
             }
         }},
};

// The import settings first, beside the image they are for.
constexpr FormatFile kGodot3Files[] = {
    {.Kind = ExportFileKind::GodotTextureImport,
     .Stem = "Tileset",
     .FixedExtension = ".png.import",
     .Bytes = [](const ExportSources&) { return GodotTextureImport(); }},
    {.Kind = ExportFileKind::GodotTileset,
     .Stem = "Tileset",
     .FixedExtension = ".tres",
     .Bytes = [](const ExportSources& s) { return GodotTilesetTres(s.Geometry); }},
    {.Kind = ExportFileKind::GodotScript,
     .Stem = "Tileset",
     .FixedExtension = ".gd",
     .Bytes = [](const ExportSources& s) { return GodotTilesetScript(s.Geometry); }},
    {.Kind = ExportFileKind::GodotScene,
     .Stem = "Dungeon",
     .FixedExtension = ".tscn",
     .OnlyWithDungeon = true,
     .Bytes = [](const ExportSources& s) { return GodotDungeonTscn(s.Geometry, s.DungeonTiles); }},
};

constexpr FormatFile kGodot4Files[] = {
    {.Kind = ExportFileKind::Godot4Tileset,
     .Stem = "Tileset_godot4",
     .FixedExtension = ".tres",
     .Bytes = [](const ExportSources& s) { return Godot4TilesetTres(s.Geometry); }},
    {.Kind = ExportFileKind::Godot4Map,
     .Stem = "Map_godot4",
     .FixedExtension = ".tscn",
     .Bytes =
         [](const ExportSources& s) {
             return s.HasDungeon ? Godot4MapTscn(s.Geometry, s.DungeonTiles, s.DungeonName.c_str())
                                 : Godot4MapTscn(s.Geometry, s.Room, "Room");
         }},
};

constexpr FormatFile kLdtkFiles[] = {
    {.Kind = ExportFileKind::LdtkProject,
     .Stem = "Tileset",
     .FixedExtension = ".ldtk",
     .Bytes =
         [](const ExportSources& s) {
             if (s.HasDungeon)
                 return LdtkProject(s.Geometry,
                                    {s.DungeonName.c_str(), &s.Dungeon, &s.DungeonTiles});
             return LdtkProject(s.Geometry, {kLdtkRoomLevel, &s.RoomPainting, &s.Room});
         }},
};

constexpr ExportFormatInfo kExportFormats[] = {
    // Written by "Export tiles" and by tessarine-render always; the tileset dialog leaves them.
    {.Format = ExportFormat::Tiles,
     .Name = "The tiles",
     .Asked = AskedBy::TilesOption,
     .Files = kTileFiles},
    {.Format = ExportFormat::Preview,
     .Name = "The preview",
     .Asked = AskedBy::PreviewOption,
     .Flag = "--preview",
     .Help = "also write the 384 x 384 room as DIR/Preview.bmp",
     .Files = kPreviewFiles,
     .NeedsPreview = true},
    // The four files of a tileset for Tiled, which --tileset writes together.
    {.Format = ExportFormat::TilesetImage,
     .Name = "The tileset image",
     .OnByDefault = true,
     .DialogLabel = "Tileset.p&ng: the tiles, laid out as the look says below",
     .Files = kTilesetImageFiles,
     .AllVariants = true},
    // The normals of every tile of Tileset.png, in its layout, for 2D lights; the tileset's
    // descriptions written with it name it (Tiled's, Godot's). Off by default: only a game
    // that lights its levels needs it.
    {.Format = ExportFormat::NormalMap,
     .Name = "The normal map",
     .Flag = "--normal-map",
     .Help = "also write DIR/Tileset_n.png, the normal map of Tileset.png (same\n"
             "layout, same extrusion; +X right, +Y up, flat 128,128,255), which\n"
             "Tileset.tsx, the maps' tilesets and Godot's tilesets then name",
     .DialogLabel = "Tileset_n.png: the no&rmal map of Tileset.png, for 2D lights",
     .Files = kNormalMapFiles,
     .Brings = {ExportFormat::TilesetImage},
     .AllVariants = true},
    {.Format = ExportFormat::TiledTileset,
     .Name = "The Tiled tileset",
     .OnByDefault = true,
     .DialogLabel = "Tileset.&tsx: the tileset for Tiled",
     .Files = kTiledTilesetFiles},
    {.Format = ExportFormat::TiledRoom,
     .Name = "The room as a Tiled map",
     .OnByDefault = true,
     .DialogLabel = "Room.t&mx: the room as a Tiled map",
     .Files = kTiledRoomFiles,
     .Map = MapNeed::Room},
    {.Format = ExportFormat::TiledRoomJson,
     .Name = "The room as a JSON map",
     .OnByDefault = true,
     .DialogLabel = "Room.tm&j: the room as a JSON map, the tileset inside",
     .Files = kTiledRoomJsonFiles,
     .Map = MapNeed::Room},
    // Tiled's Automapping rules for painted maps: the rules, the paint tileset and the room
    // painted. The rules name Tileset.tsx's tiles by id, which depends on the number of
    // variants, so rules from one export never meet a tileset from another. Off by default:
    // only a designer who paints maps in Tiled needs them.
    {.Format = ExportFormat::AutomapRules,
     .Name = "Tiled's Automapping rules",
     .Flag = "--automap-rules",
     .Help = "also write Tiled's Automapping rules: DIR/rules.txt and\n"
             "DIR/Placement_rules.tmx place walls, wall-tops and floors on the\n"
             "layer \"Tiles\" from walls and floors painted on the layer \"Painted\"\n"
             "with DIR/Paint.tsx (and Paint.png); DIR/Painted.tmx is the room\n"
             "painted",
     .DialogLabel = "&Automapping rules for Tiled, the paint tiles and the room painted "
                    "(with Tileset.tsx)",
     .Files = kAutomapFiles,
     .Brings = {ExportFormat::TiledTileset},
     .Map = MapNeed::Room},
    // The painting is there to be repainted and placed again, which needs the paint tileset
    // and rules.txt beside the map (without it Tiled's AutoMap does nothing and says nothing).
    {.Format = ExportFormat::Dungeon,
     .Name = "The sample dungeon",
     .Asked = AskedBy::DungeonSize,
     .Flag = "--dungeon",
     .Value = "CxR",
     .Help = "also write a sample dungeon, 16 to 256 tiles a side, drawn from\n"
             "the seed: DIR/Dungeon.tmx and DIR/Dungeon.tmj hold its painting\n"
             "(layer \"Painted\") and its placed tiles (layer \"Tiles\"); the\n"
             "Automapping files of --automap-rules come with it, so the dungeon\n"
             "can be repainted and placed again in Tiled",
     .DialogLabel = "&Dungeon:",
     .Files = kDungeonFiles,
     .Brings = {ExportFormat::AutomapRules},
     .Map = MapNeed::Dungeon},
    // Large (a 256 x 256 dungeon of 64 px tiles is 16384 x 16384 pixels), so written only when
    // asked.
    {.Format = ExportFormat::DungeonImage,
     .Name = "The dungeon image",
     .Flag = "--dungeon-image",
     .Help = "also write the placed dungeon as one picture, DIR/Dungeon.png",
     .DialogLabel = "Dungeon.pn&g: the whole dungeon as one picture",
     .Files = kDungeonImageFiles,
     .Map = MapNeed::Dungeon,
     .AllVariants = true},
    // Tileset.tres names Tileset.png's tiles by position, which depends on the number of
    // variants.
    {.Format = ExportFormat::Godot3,
     .Name = "Godot 3's files",
     .Flag = "--godot",
     .Help = "also write Godot 3's files: DIR/Tileset.tres (walls and wall-tops\n"
             "as one autotile placed by the same rule, floors as another) with\n"
             "its script DIR/Tileset.gd, and with --dungeon DIR/Dungeon.tscn;\n"
             "DIR/Tileset.png.import keeps the texture unfiltered",
     .DialogLabel = "G&odot 3: Tileset.tres and its script Tileset.gd (with Tileset.png), "
                    "Dungeon.tscn with the dungeon",
     .Files = kGodot3Files,
     .Brings = {ExportFormat::TilesetImage}},
    // The same for Godot 4, under names of their own so that both sets share a folder.
    {.Format = ExportFormat::Godot4,
     .Name = "Godot 4's files",
     .Flag = "--godot4",
     .Help = "also write Godot 4's files: DIR/Tileset_godot4.tres, a TileSet\n"
             "whose Wall and Floor terrains place the kit's shapes by the same\n"
             "rule, with collision and custom data, and DIR/Map_godot4.tscn, a\n"
             "TileMapLayer of the dungeon with --dungeon, the room otherwise",
     .DialogLabel = "Godot &4: Tileset_godot4.tres with terrains (with Tileset.png), "
                    "Map_godot4.tscn: the dungeon or the room",
     .Files = kGodot4Files,
     .Brings = {ExportFormat::TilesetImage},
     .Map = MapNeed::DungeonOrRoom},
    // Like Godot's files, the project cuts Tileset.png by position.
    {.Format = ExportFormat::Ldtk,
     .Name = "The LDtk project",
     .Flag = "--ldtk",
     .Help = "also write DIR/Tileset.ldtk, an LDtk project: the tileset, an\n"
             "IntGrid layer of walls and floors whose auto-layer rules place\n"
             "the tiles by the same rule, and one level, the dungeon with\n"
             "--dungeon and the room otherwise",
     .DialogLabel = "&LDtk: Tileset.ldtk with auto-layer rules (with Tileset.png), its level "
                    "the dungeon or the room",
     .Files = kLdtkFiles,
     .Brings = {ExportFormat::TilesetImage},
     .Map = MapNeed::DungeonOrRoom},
};

// Each record first, so that the compiler's notes name the record (its index in
// kExportFormats) and, with clang, the problem; then the table as a whole.
consteval bool RecordIsComplete(const ExportFormatInfo& record) {
    if (const char* problem = RecordProblem(record)) TheFormatTableIsIncomplete(problem);
    return true;
}
template <std::size_t... Index>
consteval bool EveryRecordIsComplete(std::index_sequence<Index...>) {
    return (RecordIsComplete(kExportFormats[Index]) && ...);
}
static_assert(EveryRecordIsComplete(std::make_index_sequence<std::size(kExportFormats)>()));

consteval bool TableIsComplete(const char* problem) {
    if (problem != nullptr) TheFormatTableIsIncomplete(problem);
    return true;
}
static_assert(TableIsComplete(TableProblem(kExportFormats)));

}  // namespace

std::span<const ExportFormatInfo> ExportFormats() {
    return kExportFormats;
}

const ExportFormatInfo& InfoOf(ExportFormat format) {
    return kExportFormats[static_cast<std::size_t>(format)];
}

FormatSet DefaultTilesetFormats() {
    FormatSet formats;
    for (const ExportFormatInfo& f : kExportFormats)
        formats.Set(f.Format, f.OnByDefault);
    return formats;
}

}  // namespace tessarine
