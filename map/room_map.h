#pragma once

// The room of a tileset export as a grid of tile ids, laid out by the room preview's rules:
//
//   W t t t t W      W  wall          (walls at the top corners and down both sides)
//   W f f f f W      t  wall-top      (the rest of the top edge and the whole bottom edge)
//   W f f f f W      f  floor         (everything inside)
//   t t t t t t
//
// The room the preview shows is ComposePreview's n x n room, n = (384 - 64) div tile size,
// with variant 1 in every cell, so a map editor draws it pixel for pixel as the preview's
// room. A room of a chosen size scatters the variants over its cells (see ScatteredRoom).

#include <cstdint>
#include <vector>

#include "map/placement.h"
#include "map/tile_id.h"

namespace tessarine {

// Tile ids, row * variants + (variant - 1), as TileKind and variant number give them.
using RoomMap = CellGrid<int32_t>;

// The kind of tile the preview's rules put at (column, row) of a columns x rows room; both
// sides at least 3. The rooms are laid out by the placement rule (map/placement.h), which
// gives exactly this on a room painted floor inside and wall on its border.
TileKind KindAt(int32_t columns, int32_t rows, int32_t column, int32_t row);

// The room ComposePreview draws into the 384 x 384 preview at this tile size, variant 1
// everywhere; its side may be below 3 (too small for walls), which the caller refuses.
int32_t PreviewRoomSide(int32_t tile_size);
RoomMap PreviewRoom(int32_t tile_size, int32_t variants);

// A columns x rows room whose cells, row by row from the top left, each take variant
// 1 + Below(variants) of a RandomSource seeded with RoomScatterSeed(seed): the same seed and
// size always give the same room, and one variant gives the unscattered room.
RoomMap ScatteredRoom(int32_t columns, int32_t rows, int32_t variants, uint64_t seed);

// Any placed map scattered the same way: cell by cell, row by row from the top left, variant
// 1 + Below(variants) of a RandomSource seeded with RoomScatterSeed(seed). ScatteredRoom is
// this on the placed room.
RoomMap ScatteredMap(const KindGrid& kinds, int32_t variants, uint64_t seed);

// A painting placed (Place) and scattered (ScatteredMap): the tiles of the sample dungeon in
// the map window and in every file that holds it.
RoomMap DungeonTiles(const PaintedGrid& painted, int32_t variants, uint64_t seed);

}  // namespace tessarine
