#pragma once

// What the files of one export are made from, each made once before any file is encoded:
// PlanExport fills it with what the formats asked for need, and the formats' content
// functions (export/export_formats.cpp) read it.

#include <span>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "export/tileset_image.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "render/bitmap.h"
#include "render/kit_tiles.h"
#include "render/parallel_work.h"
#include "render/tile_images.h"

namespace tessarine {

struct ExportSources {
    ImageFormat TileFormat = ImageFormat::Bmp;  // of the tile images and the preview
    std::vector<TileImages> Variants;           // [0] is variant 1, the tiles of the seed
    // The kit's variants, [0] variant 1, when the look is the kit's (Geometry.IsKit()); the
    // maps below then hold kit tile ids (map/kit_map.h).
    std::vector<KitImages> KitVariants;
    // The normal maps of every variant's tiles, when the normal map is written: Normals for
    // the classic tiles, KitNormals for the kit's, as Variants and KitVariants.
    std::vector<TileImages> Normals;
    std::vector<KitImages> KitNormals;
    Bitmap Preview;
    TilesetGeometry Geometry;
    RoomMap Room;
    PaintedGrid RoomPainting;  // the room as a painting: floor inside, walls on the border
    bool HasDungeon = false;
    // What the dungeon's level and scene are called inside the files: the painted level's
    // name when there is one, as an identifier (letters, digits, '_').
    std::string DungeonName = "Dungeon";
    PaintedGrid Dungeon;
    RoomMap DungeonTiles;
    std::span<const TColor> Palette;  // the PNG files' colours, in order; empty: their own
    WorkOptions Work;                 // the threads the large images are encoded on
};

}  // namespace tessarine
