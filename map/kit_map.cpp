#include "map/kit_map.h"

#include "map/variants.h"
#include "render/random_source.h"

namespace tessarine {

namespace {

template <class VariantOf>
RoomMap KitWithVariants(const PaintedGrid& painted, int32_t variants, VariantOf&& variant_of) {
    const KitGrid kit = PlaceKit(painted);
    RoomMap tiles{kit.Columns, kit.Rows, {}};
    tiles.Cells.reserve(kit.Cells.size());
    for (const int32_t index : kit.Cells)
        tiles.Cells.push_back(KitTileId(index, variant_of(), variants));
    return tiles;
}

}  // namespace

int32_t KitTileId(int32_t index, int32_t variant, int32_t variants) {
    const LayoutCell cell = KitCellOf(index);
    return cell.Row * KitImageColumns(variants) + (variant - 1) * kKitLayoutColumns + cell.Column;
}

int32_t KitIndexOfTileId(int32_t id, int32_t variants) {
    const int32_t row = id / KitImageColumns(variants);
    const int32_t column = id % KitImageColumns(variants) % kKitLayoutColumns;
    const int32_t index = row * kKitLayoutColumns + column;
    return index <= kKitFloorIndex ? index : -1;
}

int32_t KitVariantOfTileId(int32_t id, int32_t variants) {
    return id % KitImageColumns(variants) / kKitLayoutColumns + 1;
}

int32_t KitShadowTileId(int32_t shape, int32_t variants) {
    return kKitShadowRow * KitImageColumns(variants) + shape;
}

int32_t KitShadowOfTileId(int32_t id, int32_t variants, int32_t shapes) {
    const int32_t shape = id - KitShadowTileId(0, variants);
    return shape >= 0 && shape < shapes ? shape : -1;
}

RoomMap KitShadowTiles(const PaintedGrid& painted, uint8_t casters, int32_t variants) {
    ShadowGrid shadows = PlaceShadows(painted, casters);
    for (int32_t& cell : shadows.Cells) {
        if (cell >= 0) cell = KitShadowTileId(cell, variants);
    }
    return shadows;
}

RoomMap KitTiles(const PaintedGrid& painted, int32_t variants, uint64_t seed) {
    RandomSource random(RoomScatterSeed(seed));
    return KitWithVariants(painted, variants, [&] { return 1 + random.Below(variants); });
}

RoomMap UnscatteredKitTiles(const PaintedGrid& painted, int32_t variants) {
    return KitWithVariants(painted, variants, [] { return 1; });
}

}  // namespace tessarine
