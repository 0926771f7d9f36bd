#pragma once

// The terrain kit on a map: the ids of its tiles in the kit's tileset image and the tiles of a
// painted map. The image holds one 7 x 7 block of the layout (map/kit_shapes.h) per variant,
// the blocks side by side from variant 1 on, so a tile's id is
//
//   row * 7 * variants + (variant - 1) * 7 + column
//
// with (column, row) its cell in the layout. The block's last cell holds no shape; its id is
// still counted, as a tileset image is cut cell by cell.

#include <cstdint>

#include "map/kit_shapes.h"
#include "map/placement.h"
#include "map/room_map.h"

namespace tessarine {

inline constexpr int32_t kKitCellsPerVariant = kKitLayoutColumns * kKitLayoutRows;

// The image's width and height in tiles for that many variants.
constexpr int32_t KitImageColumns(int32_t variants) {
    return kKitLayoutColumns * variants;
}
inline constexpr int32_t kKitImageRows = kKitLayoutRows;

// The id of shape `index` (0..46, or kKitFloorIndex) of variant `variant` (1-based).
int32_t KitTileId(int32_t index, int32_t variant, int32_t variants);
// The shape and the variant of an id; an id of the empty cell gives index -1.
int32_t KitIndexOfTileId(int32_t id, int32_t variants);
int32_t KitVariantOfTileId(int32_t id, int32_t variants);

// A painting placed with the kit (PlaceKit) and its variants scattered: one draw per cell, row
// by row, from a source seeded with RoomScatterSeed(seed), among the variants that its west and
// north neighbours do not hold where they have the cell's own shape. So with three variants or
// more no cell holds the same tile and variant as its west or north neighbour; one or two are
// drawn freely (1 + Below(variants)), as two kept apart would make a checkerboard. (The classic
// maps keep their own scatter, ScatteredMap, which allows repeats.)
RoomMap KitTiles(const PaintedGrid& painted, int32_t variants, uint64_t seed);

// The same with variant 1 in every cell: the room the preview shows, as a kit map.
RoomMap UnscatteredKitTiles(const PaintedGrid& painted, int32_t variants);

}  // namespace tessarine
