/*
 * Turns a painting into shape indices and tile ids for the kinds beyond wall and floor. KindMask
 * gathers a cell's neighbours of its kind into bits, KindIndexAt looks the reduced mask up in the
 * kit's shape table, and KindLayerIds converts that index to an id through the tileset layout.
 */
#include "map/terrain_placement.h"

#include <algorithm>

#include "map/terrain_kinds.h"
#include "map/terrain_layout.h"

namespace tessarine {

// The kinds stand in the same order in both lists, right after wall and floor.
static_assert(static_cast<int>(PaintedCell::Water) == 2 + static_cast<int>(Terrain::Water) &&
                  static_cast<int>(PaintedCell::Sand) == 2 + static_cast<int>(Terrain::Sand),
              "a painted kind and its terrain share their order");

// Wall and floor must leave first, as the cast would make them -2 and -1.
std::optional<Terrain> TerrainOf(PaintedCell cell) {
    if (cell == PaintedCell::Wall || cell == PaintedCell::Floor) return std::nullopt;
    return static_cast<Terrain>(static_cast<int>(cell) - 2);
}

PaintedCell PaintedCellOf(Terrain kind) {
    return static_cast<PaintedCell>(static_cast<int>(kind) + 2);
}

uint8_t KindMask(const PaintedGrid& painted, PaintedCell kind, int32_t column, int32_t row) {
    const auto same = [&](int32_t dc, int32_t dr) {
        const int32_t c = column + dc, r = row + dr;
        // Tested before At, which would answer wall out there. A lone water cell in the map's top
        // left corner thus counts five outside neighbours, and reduction leaves north, west and
        // the corner between them.
        const bool outside = c < 0 || r < 0 || c >= painted.Columns || r >= painted.Rows;
        return outside || painted.At(c, r) == kind;
    };
    uint8_t neighbours = 0;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if ((dc != 0 || dr != 0) && same(dc, dr)) neighbours |= NeighbourBitOf({dc, dr});
        }
    }
    return ReducedMask(neighbours);
}

int32_t KindIndexAt(const PaintedGrid& painted, PaintedCell kind, int32_t column, int32_t row) {
    // The mask reads neighbours only and would yield a shape for a cell of another kind too.
    if (painted.At(column, row) != kind) return -1;
    return KitIndexOf(KindMask(painted, kind, column, row));
}

KitGrid PlaceKind(const PaintedGrid& painted, PaintedCell kind) {
    return CellsOf<int32_t>(painted, [kind](const PaintedGrid& p, int32_t column, int32_t row) {
        return KindIndexAt(p, kind, column, row);
    });
}

std::vector<int32_t> KindLayerIds(const PaintedGrid& painted, TerrainLayer layer, int32_t variants,
                                  const TerrainParameters& layout) {
    std::vector<int32_t> ids(painted.Cells.size(), -1);
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column) {
            const PaintedCell cell = painted.At(column, row);
            const std::optional<Terrain> kind = TerrainOf(cell);
            // The test for no kind guards the dereference below: wall and floor have layers of
            // their own in the table, so the layer test alone would let them through.
            if (!kind || PaintKindOf(cell).Layer != layer) continue;
            ids[CellIndex(painted.Columns, column, row)] =
                TerrainTileId(*kind, 0, KindIndexAt(painted, cell, column, row), variants, layout);
        }
    }
    return ids;
}

// True exactly when KindLayerIds would give some cell an id; for the Ground and Walls layers it is
// false whatever is painted.
bool HoldsLayer(const PaintedGrid& painted, TerrainLayer layer) {
    return std::any_of(painted.Cells.begin(), painted.Cells.end(), [layer](PaintedCell cell) {
        return IsTerrainKind(cell) && PaintKindOf(cell).Layer == layer;
    });
}

}  // namespace tessarine
