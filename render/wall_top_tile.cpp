#include "render/wall_top_tile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/int32_math.h"
#include "render/pixel_scaling.h"

namespace tessarine {

int32_t ShadowStartRow(int32_t tile_size, int32_t top_wall_shadow_start) {
    // The start counts rows of 32 px; the other sizes the window offers keep the shadow's
    // share of the tile, the distance to the bottom edge scaled with ties to even.
    const int32_t distance = Sub32(32, top_wall_shadow_start);
    switch (tile_size) {
        case 16:
        case 24:
        case 48:
        case 64:
            return Sub32(tile_size,
                         static_cast<int32_t>(std::lrint(distance * (tile_size / 32.0))));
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

void RenderWallTopTile(const TileParameters& params, const Bitmap& wall, Bitmap& wall_top,
                       const ShadingMarks* wall_marks, ShadingMarks* marks) {
    if (wall_top.Width() != wall.Width() || wall_top.Height() != wall.Height())
        wall_top.SetSize(wall.Width(), wall.Height());
    const int32_t size = params.TileSize;
    const ShadowGradient gradient = ShadowGradientFor(params);
    // Without mortar, the row above the shadow is lit like a brick's top edge.
    const bool lit = params.MortarSize == 0;
    const int32_t lit_row = Sub32(gradient.FirstRow, 1);
    // The shadow falls on bodies and shades alike: a shaded row's bodies are shaded with it
    // and keep their marks, so a brick in the shadow keeps its lit and dark edges.
    const bool marking = wall_marks != nullptr && marks != nullptr;
    if (marking) *marks = *wall_marks;
    // Row by row, each shaded on its way from the wall: the shadow covers most of the tile,
    // and shading after copying the whole tile would go over it twice.
    const std::size_t shaded = static_cast<std::size_t>(std::clamp(size, 0, wall.Width()));
    for (int32_t y = 0; y < wall.Height(); ++y) {
        const TColor* from = wall.Row(y);
        TColor* to = wall_top.Row(y);
        float factor = 0.0f;
        bool shade = false;
        bool lit_here = false;
        if (y >= gradient.FirstRow && y < size) {
            factor = gradient.RowFactors[static_cast<std::size_t>(y - gradient.FirstRow)];
            shade = true;
        } else if (lit && y == lit_row) {
            factor = Factor(params.LightEdgeFactor);
            shade = true;
            lit_here = true;
        }
        if (shade) {
            // Only the tile's own columns: a wall wider than the tile keeps the rest.
            ScalePixels(from, to, shaded, factor);
            std::copy(from + shaded, from + wall.Width(), to + shaded);
            if (marking && lit_here) {
                MarkRegion(*marks, 0, y, static_cast<int32_t>(shaded) - 1, y, factor);
            } else if (marking) {
                TColor* body = marks->Body.Row(y);
                ScalePixels(body, body, shaded, factor);
            }
        } else {
            std::copy_n(from, wall.Width(), to);
        }
    }
}

}  // namespace tessarine
