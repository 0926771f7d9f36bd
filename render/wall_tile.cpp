#include "render/wall_tile.h"

#include "model/int32_math.h"
#include "render/shading.h"
#include "render/shading_marks.h"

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

// Scales a region and, when marks are kept, marks it the way it was shaded.
void ShadeRegion(Bitmap& wall, ShadingMarks* marks, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 float f) {
    ScaleRegion(wall, x1, y1, x2, y2, f);
    if (marks != nullptr) MarkRegion(*marks, x1, y1, x2, y2, f);
}

void Round(Bitmap& wall, ShadingMarks* marks, int32_t x, int32_t y, TColor mortar, float w) {
    BlendPixel(wall, x, y, mortar, w);
    if (marks != nullptr) MarkAgainstBody(*marks, x, y, wall.Pixel(x, y));
}

void BevelBricks(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall,
                 ShadingMarks* marks) {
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
                ShadeRegion(wall, marks, b.Left, b.Top, b.Right, b.Top, light);
                if (!left_border)
                    ShadeRegion(wall, marks, b.Left, below_top, b.Left, b.Bottom, light);
            }
            if (darkened) {
                const int32_t from = left_border ? b.Left : Add32(b.Left, 1);
                ShadeRegion(wall, marks, from, b.Bottom, b.Right, b.Bottom, dark);
                if (!right_border)
                    ShadeRegion(wall, marks, b.Right, below_top, b.Right, Sub32(b.Bottom, 1), dark);
            }
            if (rounded && !left_border) {
                Round(wall, marks, b.Left, b.Top, mortar, top_left_corner);
                Round(wall, marks, b.Left, b.Bottom, mortar, corner);
            }
            if (rounded && !right_border) {
                Round(wall, marks, b.Right, b.Top, mortar, corner);
                Round(wall, marks, b.Right, b.Bottom, mortar, corner);
            }
        }
    }
}

// A variant's bricks of their own tone, over the brick colour; the mortar is drawn after.
void ToneBricks(const TileParameters& params, const BrickLayout& bricks,
                const TileVariation& touches, Bitmap& wall) {
    for (int32_t r = 1; r <= params.Layers; ++r) {
        for (int32_t k = 1; k <= bricks.RectCount(r); ++k) {
            const int16_t tone = touches.Brick(r, k).TonePercent;
            if (tone == 100) continue;
            const Rect& b = bricks.BrickRect(r, k);
            wall.FillRect(b.Left, b.Top, b.Right, b.Bottom,
                          ScaleColor(params.BrickColor, Factor(tone)));
        }
    }
}

}  // namespace

void ChipCorners(const Rect& r, uint8_t chips, int32_t size, TColor fill, Bitmap& image,
                 ShadingMarks* marks) {
    if (chips == 0) return;
    for (int32_t i = 0; i < size; ++i) {
        for (int32_t j = 0; i + j < size; ++j) {
            const auto chip = [&](uint8_t bit, int32_t x, int32_t y) {
                if ((chips & bit) == 0 || x < r.Left || x > r.Right || y < r.Top || y > r.Bottom)
                    return;
                image.SetPixel(x, y, fill);
                if (marks != nullptr) MarkPlain(*marks, x, y, fill);
            };
            chip(kTopLeftCorner, Add32(r.Left, i), Add32(r.Top, j));
            chip(kTopRightCorner, Sub32(r.Right, i), Add32(r.Top, j));
            chip(kBottomLeftCorner, Add32(r.Left, i), Sub32(r.Bottom, j));
            chip(kBottomRightCorner, Sub32(r.Right, i), Sub32(r.Bottom, j));
        }
    }
}

void RenderWallTile(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall,
                    RandomSource& random, const TileVariation* touches, ShadingMarks* marks) {
    // Fill paints every pixel: clearing a tile of the right size first would only add a pass.
    if (wall.Width() != params.TileSize || wall.Height() != params.TileSize)
        wall.SetSize(params.TileSize, params.TileSize);
    wall.Fill(params.BrickColor);
    if (touches != nullptr) ToneBricks(params, bricks, *touches, wall);
    const bool has_mortar = params.MortarSize > 0 && params.Layers > 0;
    if (has_mortar) DrawMortar(params, bricks, wall);
    if (marks != nullptr) StartMarks(wall, *marks);
    AddNoise(wall, params.NoiseChance, params.NoiseFactor, random);
    if (marks != nullptr) MarkChangesFromBody(wall, *marks);
    // Without mortar there are no brick edges to bevel, and no corners to chip.
    if (!has_mortar) return;
    BevelBricks(params, bricks, wall, marks);
    if (touches == nullptr) return;
    for (int32_t r = 1; r <= params.Layers; ++r) {
        for (int32_t k = 1; k <= bricks.RectCount(r); ++k)
            ChipCorners(bricks.BrickRect(r, k), touches->Brick(r, k).Chips, touches->ChipSize,
                        params.MortarColor, wall, marks);
    }
}

}  // namespace tessarine
