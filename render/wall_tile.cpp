#include "render/wall_tile.h"

#include "model/int32_math.h"
#include "render/shading.h"

namespace tessarine {

namespace {

// The top-left corner keeps more of its lit pixel than the other three corners.
constexpr float kTopLeftCornerBoost = 1.2f;

void DrawMortar(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall) {
    const int32_t mortar = params.MortarSize;
    const int32_t last_column = Sub32(params.TileSize, 1);
    for (int32_t r = 1; r <= params.Layers; ++r) {
        const Rect& first = bricks.BrickRect(r, 1);
        // A remainder brick has no joint of its own: only the course's joints are drawn.
        for (int32_t k = 1; k <= bricks.BrickCount(r); ++k) {
            const int32_t joint = bricks.Grid(r, k);
            wall.FillRect(joint, first.Top, Sub32(Add32(joint, mortar), 1), first.Bottom,
                          params.MortarColor);
        }
        wall.FillRect(0, Add32(first.Bottom, 1), last_column, Add32(first.Bottom, mortar),
                      params.MortarColor);
    }
}

void BevelBricks(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall) {
    const float light = Factor(params.LightEdgeFactor);
    const float dark = Factor(params.DarkEdgeFactor);
    const float corner = Factor(params.RoundCornerFactor);
    const float top_left_corner = CappedProduct(corner, kTopLeftCornerBoost, 1.0f);
    const bool lit = params.LightEdgeFactor != 100;
    const bool darkened = params.DarkEdgeFactor != 100;
    const bool rounded = params.RoundCornerFactor < 100;
    const int32_t last_column = Sub32(params.TileSize, 1);
    const TColor mortar = params.MortarColor;

    for (int32_t r = 1; r <= params.Layers; ++r) {
        const int32_t count = bricks.RectCount(r);
        // A course that runs to the right border continues across it into its first brick,
        // so that brick gets no left edge: the bevel must look seamless when tiles repeat.
        const bool course_reaches_border =
            count >= 1 && bricks.BrickRect(r, count).Right >= last_column;
        for (int32_t k = 1; k <= count; ++k) {
            const Rect& b = bricks.BrickRect(r, k);
            const bool left_border = b.Left <= 0 && course_reaches_border;
            const bool right_border = b.Right >= last_column;
            const int32_t below_top = Add32(b.Top, 1);
            if (lit) {
                ScaleRegion(wall, b.Left, b.Top, b.Right, b.Top, light);
                if (!left_border) ScaleRegion(wall, b.Left, below_top, b.Left, b.Bottom, light);
            }
            if (darkened) {
                const int32_t from = left_border ? b.Left : Add32(b.Left, 1);
                ScaleRegion(wall, from, b.Bottom, b.Right, b.Bottom, dark);
                if (!right_border)
                    ScaleRegion(wall, b.Right, below_top, b.Right, Sub32(b.Bottom, 1), dark);
            }
            if (rounded && !left_border) {
                BlendPixel(wall, b.Left, b.Top, mortar, top_left_corner);
                BlendPixel(wall, b.Left, b.Bottom, mortar, corner);
            }
            if (rounded && !right_border) {
                BlendPixel(wall, b.Right, b.Top, mortar, corner);
                BlendPixel(wall, b.Right, b.Bottom, mortar, corner);
            }
        }
    }
}

}  // namespace

void RenderWallTile(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall,
                    RandomSource& random) {
    // Fill paints every pixel: clearing a tile of the right size first would only add a pass.
    if (wall.Width() != params.TileSize || wall.Height() != params.TileSize)
        wall.SetSize(params.TileSize, params.TileSize);
    wall.Fill(params.BrickColor);
    const bool has_mortar = params.MortarSize > 0 && params.Layers > 0;
    if (has_mortar) DrawMortar(params, bricks, wall);
    AddNoise(wall, params.NoiseChance, params.NoiseFactor, random);
    // Without mortar there are no brick edges to bevel.
    if (has_mortar) BevelBricks(params, bricks, wall);
}

}  // namespace tessarine
