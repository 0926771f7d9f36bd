#include "export/export_plan.h"

#include <span>
#include <string>
#include <utility>

#include "export/automap_files.h"
#include "export/dungeon_files.h"
#include "export/export_files.h"
#include "export/godot_files.h"
#include "export/ldtk_files.h"
#include "export/tiled_files.h"
#include "export/tileset_image.h"
#include "io/folders.h"
#include "io/path_bytes.h"
#include "map/dungeon.h"
#include "map/room_map.h"
#include "render/palette_mapping.h"
#include "render/random_source.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"

namespace tessarine {

namespace {

std::string RoomText(int32_t columns, int32_t rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

// Everything the files of one export are made from, each rendered once.
struct Rendered {
    std::vector<TileImages> Variants;  // [0] is variant 1, the tiles of the seed
    Bitmap Preview;
    TilesetGeometry Geometry;
    RoomMap Room;
    PaintedGrid RoomPainting;  // the room as a painting: floor inside, walls on the border
    PaintedGrid Dungeon;
    RoomMap DungeonTiles;
    std::span<const TColor> Palette;  // the PNG files' colours, in order; empty: their own
};

struct FileContent {
    ExportFileKind Kind;
    bool (*Wanted)(const ExportOptions& options);
    QByteArray (*Bytes)(const Rendered& rendered, const ExportOptions& options);
};

bool TilesetWants(const ExportOptions& o, bool TilesetOptions::*file) {
    return o.Tileset && (*o.Tileset).*file;
}

bool WantsDungeon(const ExportOptions& o) {
    return o.Tileset && o.Tileset->DungeonColumns > 0;
}

bool WantsRules(const ExportOptions& o) {
    return TilesetWants(o, &TilesetOptions::Rules) || WantsDungeon(o);
}

bool WantsGodot(const ExportOptions& o) {
    return TilesetWants(o, &TilesetOptions::Godot);
}

bool WantsLdtk(const ExportOptions& o) {
    return TilesetWants(o, &TilesetOptions::Ldtk);
}

// The files that cut Tileset.png by position need the image of this very export beside them.
bool WantsTilesetImage(const ExportOptions& o) {
    return TilesetWants(o, &TilesetOptions::Image) || WantsGodot(o) || WantsLdtk(o);
}

// The files that hold the room: Tiled's maps, the room painted for AutoMap, and the LDtk
// level when there is no dungeon to hold.
bool WantsRoom(const ExportOptions& o) {
    return TilesetWants(o, &TilesetOptions::Tmx) || TilesetWants(o, &TilesetOptions::Tmj) ||
           WantsRules(o) || (WantsLdtk(o) && !WantsDungeon(o));
}

QByteArray TileBytes(const Bitmap& image, const Rendered& r, const ExportOptions& o) {
    return EncodeImage(image, o.Format, r.Palette);
}

constexpr FileContent kContents[] = {
    {ExportFileKind::Wall, [](const ExportOptions& o) { return o.Tiles; },
     [](const Rendered& r, const ExportOptions& o) { return TileBytes(r.Variants[0].Wall, r, o); }},
    {ExportFileKind::WallTop, [](const ExportOptions& o) { return o.Tiles; },
     [](const Rendered& r, const ExportOptions& o) {
         return TileBytes(r.Variants[0].WallTop, r, o);
     }},
    {ExportFileKind::Floor, [](const ExportOptions& o) { return o.Tiles; },
     [](const Rendered& r, const ExportOptions& o) {
         return TileBytes(r.Variants[0].Floor, r, o);
     }},
    {ExportFileKind::Preview, [](const ExportOptions& o) { return o.Preview; },
     [](const Rendered& r, const ExportOptions& o) { return TileBytes(r.Preview, r, o); }},
    {ExportFileKind::TilesetImage, WantsTilesetImage,
     [](const Rendered& r, const ExportOptions& o) {
         return EncodeTilesetPng(r.Variants, o.Tileset->Extrude, r.Palette);
     }},
    {ExportFileKind::TilesetDescription,
     [](const ExportOptions& o) { return TilesetWants(o, &TilesetOptions::Tsx) || WantsRules(o); },
     [](const Rendered& r, const ExportOptions&) { return TilesetTsx(r.Geometry); }},
    {ExportFileKind::RoomMap,
     [](const ExportOptions& o) { return TilesetWants(o, &TilesetOptions::Tmx); },
     [](const Rendered& r, const ExportOptions&) { return RoomTmx(r.Geometry, r.Room); }},
    {ExportFileKind::RoomJson,
     [](const ExportOptions& o) { return TilesetWants(o, &TilesetOptions::Tmj); },
     [](const Rendered& r, const ExportOptions&) { return RoomTmj(r.Geometry, r.Room); }},
    {ExportFileKind::PaintImage, WantsRules,
     [](const Rendered& r, const ExportOptions&) {
         return EncodeImage(PaintImage(r.Geometry.TileSize), ImageFormat::Png);
     }},
    {ExportFileKind::PaintDescription, WantsRules,
     [](const Rendered& r, const ExportOptions&) { return PaintTsx(r.Geometry.TileSize); }},
    {ExportFileKind::PaintedMap, WantsRules,
     [](const Rendered& r, const ExportOptions&) {
         return PaintedMapTmx(r.Geometry, r.RoomPainting);
     }},
    {ExportFileKind::AutomapRules, WantsRules,
     [](const Rendered&, const ExportOptions&) { return RulesTxt(); }},
    {ExportFileKind::PlacementRules, WantsRules,
     [](const Rendered& r, const ExportOptions&) { return PlacementRulesTmx(r.Geometry); }},
    {ExportFileKind::DungeonMap, WantsDungeon,
     [](const Rendered& r, const ExportOptions&) {
         return PaintedMapTmx(r.Geometry, r.Dungeon, r.DungeonTiles);
     }},
    {ExportFileKind::DungeonJson, WantsDungeon,
     [](const Rendered& r, const ExportOptions&) {
         return DungeonTmj(r.Geometry, r.Dungeon, r.DungeonTiles);
     }},
    {ExportFileKind::DungeonImage,
     [](const ExportOptions& o) { return TilesetWants(o, &TilesetOptions::DungeonImage); },
     [](const Rendered& r, const ExportOptions&) {
         return EncodeDungeonPng(r.Variants, r.DungeonTiles, r.Palette);
     }},
    {ExportFileKind::GodotTileset, WantsGodot,
     [](const Rendered& r, const ExportOptions&) { return GodotTilesetTres(r.Geometry); }},
    {ExportFileKind::GodotScript, WantsGodot,
     [](const Rendered&, const ExportOptions&) { return GodotTilesetScript(); }},
    {ExportFileKind::GodotScene,
     [](const ExportOptions& o) { return WantsGodot(o) && WantsDungeon(o); },
     [](const Rendered& r, const ExportOptions&) {
         return GodotDungeonTscn(r.Geometry, r.DungeonTiles);
     }},
    {ExportFileKind::LdtkProject, WantsLdtk,
     [](const Rendered& r, const ExportOptions& o) {
         if (WantsDungeon(o))
             return LdtkProject(r.Geometry, {kLdtkDungeonLevel, &r.Dungeon, &r.DungeonTiles});
         return LdtkProject(r.Geometry, {kLdtkRoomLevel, &r.RoomPainting, &r.Room});
     }},
};

const FileContent* ContentOf(ExportFileKind kind) {
    for (const FileContent& content : kContents) {
        if (content.Kind == kind) return &content;
    }
    return nullptr;
}

// The room of the map files: the preview's room unless a size is given.
RoomMap RoomFor(const TilesetOptions& options, int32_t tile_size, uint64_t seed) {
    if (options.RoomColumns == 0 && options.RoomRows == 0) {
        const int32_t side = PreviewRoomSide(tile_size);
        if (side < kMinRoomSide) {
            throw ExportOptionsError("At " + std::to_string(tile_size) +
                                     " px the preview's room is " + RoomText(side, side) +
                                     " tiles, too small for walls: choose a room of at least " +
                                     RoomText(kMinRoomSide, kMinRoomSide) + " tiles");
        }
        return PreviewRoom(tile_size, options.Variants);
    }
    return ScatteredRoom(options.RoomColumns, options.RoomRows, options.Variants, seed);
}

}  // namespace

void CheckTilesetOptions(const TilesetOptions& options) {
    if (options.Variants < 1 || options.Variants > kMaxVariants) {
        throw ExportOptionsError("The number of variants must be from 1 to " +
                                 std::to_string(kMaxVariants) + ", not " +
                                 std::to_string(options.Variants));
    }
    if (options.Extrude < 0 || options.Extrude > kMaxExtrude) {
        throw ExportOptionsError("The extrusion must be from 0 to " + std::to_string(kMaxExtrude) +
                                 " pixels, not " + std::to_string(options.Extrude));
    }
    if (options.DungeonColumns != 0 || options.DungeonRows != 0) {
        const std::string problem = DungeonSizeProblem(options.DungeonColumns, options.DungeonRows);
        if (!problem.empty()) throw ExportOptionsError(problem);
    } else if (options.DungeonImage) {
        throw ExportOptionsError("The dungeon image needs a dungeon: give the dungeon's size");
    }
    if (options.RoomColumns == 0 && options.RoomRows == 0) return;
    const auto side_fits = [](int32_t side) {
        return side >= kMinRoomSide && side <= kMaxRoomSide;
    };
    if (!side_fits(options.RoomColumns) || !side_fits(options.RoomRows)) {
        const bool too_small =
            options.RoomColumns < kMinRoomSide || options.RoomRows < kMinRoomSide;
        throw ExportOptionsError("A room of " + RoomText(options.RoomColumns, options.RoomRows) +
                                 " tiles is too " + (too_small ? "small for walls" : "large") +
                                 ": each side must be from " + std::to_string(kMinRoomSide) +
                                 " to " + std::to_string(kMaxRoomSide) + " tiles");
    }
}

std::vector<ExportFile> PlanExport(const Document& document, uint64_t seed,
                                   const ExportOptions& options) {
    const int32_t tile_size = document.Tile.Params.TileSize;
    Rendered rendered;
    rendered.Palette = document.Palette;
    if (options.Tileset) {
        CheckTilesetOptions(*options.Tileset);
        rendered.Geometry = {tile_size, options.Tileset->Variants, options.Tileset->Extrude};
        if (WantsRoom(options)) {
            rendered.Room = RoomFor(*options.Tileset, tile_size, seed);
            rendered.RoomPainting = PaintedRoom(rendered.Room.Columns, rendered.Room.Rows);
        }
        if (WantsDungeon(options)) {
            rendered.Dungeon =
                SampleDungeon(options.Tileset->DungeonColumns, options.Tileset->DungeonRows, seed);
            rendered.DungeonTiles = DungeonTiles(rendered.Dungeon, options.Tileset->Variants, seed);
        }
    }
    std::vector<const ExportFileInfo*> wanted;
    for (const ExportFileInfo& file : ExportFiles()) {
        if (ContentOf(file.Kind)->Wanted(options)) wanted.push_back(&file);
    }
    if (wanted.empty()) throw ExportOptionsError("Nothing to export: choose at least one file");

    // Only the tileset image and the dungeon's picture need more than variant 1; the maps and
    // the description are made from the geometry alone.
    const bool all_variants =
        WantsTilesetImage(options) || TilesetWants(options, &TilesetOptions::DungeonImage);
    const int32_t variants = all_variants ? options.Tileset->Variants : 1;
    rendered.Variants.resize(static_cast<std::size_t>(variants));
    for (int32_t k = 1; k <= variants; ++k)
        RenderVariant(document, seed, k, rendered.Variants[static_cast<std::size_t>(k - 1)]);
    if (options.Preview) {
        rendered.Preview.SetSize(kPreviewSize, kPreviewSize);
        ComposePreview(tile_size, rendered.Variants[0], rendered.Preview,
                       PaletteBackground(document.Palette));
    }

    std::vector<ExportFile> files;
    files.reserve(wanted.size());
    for (const ExportFileInfo* file : wanted) {
        const QString name = ExportFileName(file->Kind, options.Format);
        QByteArray bytes = ContentOf(file->Kind)->Bytes(rendered, options);
        RefuseEmptyFile(name, bytes);
        files.push_back({name, std::move(bytes)});
    }
    return files;
}

std::vector<ReplacedLink> WriteExport(const QString& folder, const std::vector<ExportFile>& files,
                                      const std::function<void()>& before_commit) {
    QString absolute = AbsolutePath(folder);
    MakeFolders(absolute);
    if (!absolute.endsWith(QLatin1Char('/'))) absolute += QLatin1Char('/');
    std::vector<std::pair<QString, QByteArray>> paths;
    paths.reserve(files.size());
    for (const ExportFile& file : files)
        paths.emplace_back(absolute + file.Name, file.Bytes);
    return WriteFilesAtomically(paths, before_commit);
}

}  // namespace tessarine
