#include "map/kit_map.h"

#include <algorithm>
#include <vector>

#include "map/variants.h"
#include "render/random_source.h"

namespace tessarine {

namespace {

RoomMap WithVariants(const KitGrid& kit, const std::vector<int32_t>& variant_of_cell,
                     int32_t variants) {
    RoomMap tiles{kit.Columns, kit.Rows, {}};
    tiles.Cells.reserve(kit.Cells.size());
    for (std::size_t i = 0; i < kit.Cells.size(); ++i)
        tiles.Cells.push_back(KitTileId(kit.Cells[i], variant_of_cell[i], variants));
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

RoomMap KitTiles(const PaintedGrid& painted, int32_t variants, uint64_t seed) {
    const KitGrid kit = PlaceKit(painted);
    RandomSource random(RoomScatterSeed(seed));
    std::vector<int32_t> chosen(kit.Cells.size(), 1);
    for (int32_t row = 0; row < kit.Rows; ++row) {
        for (int32_t column = 0; column < kit.Columns; ++column) {
            const std::size_t at = CellIndex(kit.Columns, column, row);
            // The variants a neighbour of the same shape already holds are left out, while
            // any other remains: a large top then never shows one variant's noise twice side
            // by side, which the eye picks out as a repeat at once.
            int32_t west = 0, north = 0;
            if (column > 0 && kit.Cells[at - 1] == kit.Cells[at]) west = chosen[at - 1];
            if (row > 0) {
                const std::size_t above = at - static_cast<std::size_t>(kit.Columns);
                if (kit.Cells[above] == kit.Cells[at]) north = chosen[above];
            }
            // Two variants would be forced into a checkerboard, a pattern of its own: they
            // are drawn freely. Else the draw counts the variants left, lowest first.
            if (variants < 3) {
                chosen[at] = 1 + random.Below(variants);
                continue;
            }
            const int32_t low = std::min(west, north), high = std::max(west, north);
            const int32_t left_out = (low > 0 ? 1 : 0) + (high > 0 && high != low ? 1 : 0);
            int32_t v = 1 + random.Below(variants - left_out);
            if (low > 0 && v >= low) ++v;
            if (high > 0 && high != low && v >= high) ++v;
            chosen[at] = v;
        }
    }
    return WithVariants(kit, chosen, variants);
}

RoomMap UnscatteredKitTiles(const PaintedGrid& painted, int32_t variants) {
    const KitGrid kit = PlaceKit(painted);
    return WithVariants(kit, std::vector<int32_t>(kit.Cells.size(), 1), variants);
}

}  // namespace tessarine
