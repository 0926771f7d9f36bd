#pragma once

// A painting that holds every one of the 256 neighbourhoods a wall cell can have: block n of
// 16 x 16 blocks of 5 x 5 cells (column n mod 16, row n div 16) has a wall at its centre whose
// 8 neighbours are wall where bit n of the neighbour bits (model/neighbour_mask.h) is set, and
// floor everywhere else, so no block reaches into another. Any other kind may stand for the
// wall and for the floor, to hold the neighbourhoods of that kind's cell.

#include <cstdint>

#include "map/placement.h"

namespace tessarine::maptest {

inline constexpr int32_t kNeighbourhoodBlock = 5;
inline constexpr int32_t kNeighbourhoodBlocksPerRow = 16;

struct CellAt {
    int32_t Column;
    int32_t Row;
};

// The centre cell of neighbourhood n (0..255).
inline CellAt NeighbourhoodCentre(int32_t n) {
    return {(n % kNeighbourhoodBlocksPerRow) * kNeighbourhoodBlock + 2,
            (n / kNeighbourhoodBlocksPerRow) * kNeighbourhoodBlock + 2};
}

inline PaintedGrid AllNeighbourhoods(PaintedCell kind = PaintedCell::Wall,
                                     PaintedCell around = PaintedCell::Floor) {
    const int32_t side = kNeighbourhoodBlocksPerRow * kNeighbourhoodBlock;
    PaintedGrid painted{side, side, std::vector<PaintedCell>(side * side, around)};
    const auto paint_wall = [&](int32_t column, int32_t row) {
        painted.Cells[CellIndex(side, column, row)] = kind;
    };
    for (int32_t n = 0; n < 256; ++n) {
        const CellAt centre = NeighbourhoodCentre(n);
        paint_wall(centre.Column, centre.Row);
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                const uint8_t bit = NeighbourBitOf({dc, dr});
                if (bit != 0 && (n & bit) != 0) paint_wall(centre.Column + dc, centre.Row + dr);
            }
        }
    }
    return painted;
}

}  // namespace tessarine::maptest
