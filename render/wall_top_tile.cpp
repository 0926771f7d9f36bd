#include "render/wall_top_tile.h"

#include <cmath>

#include "model/int32_math.h"
#include "render/shading.h"

namespace tessarine {

int32_t ShadowStartRow(int32_t tile_size, int32_t top_wall_shadow_start) {
    const int32_t distance = Sub32(32, top_wall_shadow_start);
    switch (tile_size) {
        case 48:
            return Sub32(48, static_cast<int32_t>(std::lrint(1.5 * distance)));
        case 64:
            return Sub32(64, Mul32(2, distance));
        default:
            return top_wall_shadow_start;
    }
}

ShadowGradient ShadowGradientFor(const TileParameters& params) {
    const int32_t first_row = ShadowStartRow(params.TileSize, params.TopWallShadowStart);
    const float start = Factor(params.ShadowStartFactor);
    // The end factor enters unrounded: only the difference is rounded to single.
    const float drop = static_cast<float>(start - params.ShadowEndFactor / 100.0);
    // One more than the number of darkened rows, so the gradient stops two steps short of
    // the end factor.
    const int32_t divisor = Add32(Sub32(params.TileSize, first_row), 1);
    ShadowGradient gradient;
    gradient.FirstRow = first_row;
    gradient.Step = divisor != 0 ? drop / static_cast<float>(divisor) : 0.0f;
    float factor = start;
    for (int32_t y = first_row; y < params.TileSize; ++y) {
        gradient.RowFactors.push_back(factor);
        factor -= gradient.Step;  // rounded to single after every row
    }
    return gradient;
}

void RenderWallTopTile(const TileParameters& params, const Bitmap& wall, Bitmap& wall_top) {
    wall_top = wall;
    const int32_t size = params.TileSize;
    const ShadowGradient gradient = ShadowGradientFor(params);
    int32_t y = gradient.FirstRow;
    for (const float factor : gradient.RowFactors) {
        ScaleRegion(wall_top, 0, y, size - 1, y, factor);
        ++y;
    }
    if (params.MortarSize == 0) {
        const int32_t lit_row = Sub32(gradient.FirstRow, 1);
        ScaleRegion(wall_top, 0, lit_row, size - 1, lit_row, Factor(params.LIghtEdgeFactor));
    }
}

}  // namespace tessarine
