/*
 * Builds grids of tile ids from placed kinds by adding a variant to each cell. The preview's room
 * takes variant 1 throughout, while the scattered maps draw theirs from a seeded source; both go
 * through WithVariants.
 */
#include "map/room_map.h"

#include "map/placement.h"
#include "map/variants.h"
#include "render/random_source.h"
#include "render/room_preview.h"

namespace tessarine {

namespace {

// The room is painted and placed like any other map; KindAt is what that gives, written out
// for a room (the placement tests hold the two together).
template <class VariantOf>
RoomMap WithVariants(const KindGrid& kinds, int32_t variants, VariantOf&& variant_of) {
    RoomMap room{kinds.Columns, kinds.Rows, {}};
    room.Cells.reserve(kinds.Cells.size());
    // One call of variant_of per cell, floor or wall, in stored order. The order of cells is thus
    // the order of draws, and changing it would change the map a seed gives.
    for (const TileKind kind : kinds.Cells)
        room.Cells.push_back(TileId(kind, variant_of(), variants));
    return room;
}

template <class VariantOf>
RoomMap LaidOut(int32_t columns, int32_t rows, int32_t variants, VariantOf&& variant_of) {
    return WithVariants(Place(PaintedRoom(columns, rows)), variants, variant_of);
}

}  // namespace

TileKind KindAt(int32_t columns, int32_t rows, int32_t column, int32_t row) {
    const bool side = column == 0 || column == columns - 1;
    // The bottom row comes before the sides, so its corners are wall-tops. In a room of 6 x 4, (0,
    // 3) is a wall-top but (0, 0) a wall.
    if (row == rows - 1) return TileKind::WallTop;
    if (side) return TileKind::Wall;
    return row == 0 ? TileKind::WallTop : TileKind::Floor;
}

int32_t PreviewRoomSide(int32_t tile_size) {
    // A tile size of zero or less gives side 0, and PreviewRoom then has no cells. Size 48 gives
    // 320 / 48 = 6.
    return tile_size > 0 ? static_cast<int32_t>(RoomSide(kPreviewSize, tile_size)) : 0;
}

RoomMap PreviewRoom(int32_t tile_size, int32_t variants) {
    const int32_t side = PreviewRoomSide(tile_size);
    return LaidOut(side, side, variants, [] { return 1; });
}

RoomMap ScatteredRoom(int32_t columns, int32_t rows, int32_t variants, uint64_t seed) {
    return ScatteredMap(Place(PaintedRoom(columns, rows)), variants, seed);
}

RoomMap ScatteredMap(const KindGrid& kinds, int32_t variants, uint64_t seed) {
    RandomSource random(RoomScatterSeed(seed));
    // The source is captured by reference, so each cell takes the next draw of one sequence.
    return WithVariants(kinds, variants, [&] { return 1 + random.Below(variants); });
}

RoomMap DungeonTiles(const PaintedGrid& painted, int32_t variants, uint64_t seed) {
    return ScatteredMap(Place(painted), variants, seed);
}

}  // namespace tessarine
