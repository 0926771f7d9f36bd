/*
 * Works out the shadow shape of each floor cell. A light's angle becomes a set of caster bits, the
 * non-empty subsets of that set become the ascending list of shapes, and a cell's own subset is
 * looked up in that list. The same casters must be used throughout, as an index means nothing
 * without them.
 */
#include "map/shadow_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessarine {

namespace {

// Which way a light's axis leans: -1, 0 or 1. A light within this of an axis lies on it, so
// that 90 degrees casts from the east alone although its sine is not exactly 1.
int32_t Lean(double component) {
    constexpr double kOnTheAxis = 1e-9;
    if (std::abs(component) < kOnTheAxis) return 0;
    return component < 0 ? -1 : 1;
}

}  // namespace

uint8_t ShadowCasters(int32_t degrees) {
    // The remainder keeps the sign of a negative angle, hence the added 360: -45 becomes 315.
    const double radians =
        static_cast<double>(((degrees % 360) + 360) % 360) * std::numbers::pi / 180.0;
    // Toward the light, right and down positive.
    const int32_t column = Lean(std::sin(radians));
    // Rows grow downward, so the cosine is negated: 0 degrees gives row -1, the north.
    const int32_t row = Lean(-std::cos(radians));
    uint8_t casters = 0;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if (dc == 0 && dr == 0) continue;
            // A corner passes only if the light leans both ways: 315 degrees gives column -1 and
            // row -1, so N, W and NW, while 90 gives E alone.
            if ((dc != 0 && dc != column) || (dr != 0 && dr != row)) continue;
            casters = static_cast<uint8_t>(casters | NeighbourBitOf({dc, dr}));
        }
    }
    return casters;
}

std::vector<uint8_t> ShadowMasks(uint8_t casters) {
    std::vector<uint8_t> masks;
    for (int32_t m = 1; m < 256; ++m) {
        // Keeps m if it has no bit outside the casters: casters 5 give 1, 4 and 5, and casters 0
        // give no shapes.
        if ((m & ~casters) == 0) masks.push_back(static_cast<uint8_t>(m));
    }
    return masks;
}

uint8_t CasterMask(const PaintedGrid& painted, int32_t column, int32_t row, uint8_t casters) {
    uint8_t mask = 0;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            const uint8_t bit = NeighbourBitOf({dc, dr});
            // The cell itself has bit 0, so it never counts as its own caster.
            if ((casters & bit) != 0 && !painted.IsFloor(column + dc, row + dr))
                mask = static_cast<uint8_t>(mask | bit);
        }
    }
    return mask;
}

ShadowGrid PlaceShadows(const PaintedGrid& painted, uint8_t casters) {
    const std::vector<uint8_t> masks = ShadowMasks(casters);
    return CellsOf<int32_t>(painted, [&](const PaintedGrid& p, int32_t column, int32_t row) {
        if (!p.IsFloor(column, row)) return -1;
        const uint8_t mask = CasterMask(p, column, row, casters);
        if (mask == 0) return -1;
        // The mask is a non-empty subset of the casters, so the search in the ascending list finds
        // it exactly: mask 4 among 1, 4, 5 is shape 1.
        return static_cast<int32_t>(std::lower_bound(masks.begin(), masks.end(), mask) -
                                    masks.begin());
    });
}

}  // namespace tessarine
