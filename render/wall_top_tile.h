#pragma once

// The wall-top tile: the finished wall darkened by a vertical gradient from a start row down
// to the bottom edge. Without mortar, the row just above the gradient is lit like a brick's
// top edge.

#include <cstdint>
#include <vector>

#include "model/tile_parameters.h"
#include "render/bitmap.h"
#include "render/shading_marks.h"

namespace tessarine {

// The first darkened row. The start is given in rows of a 32-pixel tile; for 16, 24, 48 and
// 64 the distance to the bottom edge is scaled by size / 32 with ties to even.
int32_t ShadowStartRow(int32_t tile_size, int32_t top_wall_shadow_start);

// The shadow gradient: the first darkened row and, for it and every row below it down to
// the bottom edge, the single-precision factor that row is scaled by.
struct ShadowGradient {
    int32_t FirstRow = 0;
    float Step = 0.0f;
    std::vector<float> RowFactors;
};
ShadowGradient ShadowGradientFor(const TileParameters& params);

// Replaces `wall_top` by a copy of the finished `wall` and shades it. Draws no random numbers.
// Given the wall's marks, `marks` receives the wall-top's.
void RenderWallTopTile(const TileParameters& params, const Bitmap& wall, Bitmap& wall_top,
                       const ShadingMarks* wall_marks = nullptr, ShadingMarks* marks = nullptr);

}  // namespace tessarine
