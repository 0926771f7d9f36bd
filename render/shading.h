#pragma once

// Operations that shade whole regions of a bitmap: the bevels, the shadow gradient and the
// noise speckle are all built from these two.

#include <cstdint>

#include "render/bitmap.h"
#include "render/random_source.h"

namespace tessarine {

// ScaleColor with factor f on every pixel of the inclusive rectangle x1..x2 x y1..y2 that
// lies inside the image. Nothing happens when x2 < x1 or y2 < y1.
void ScaleRegion(Bitmap& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float f);

// The pixel at (x, y) := BlendColor(base, pixel, weight); nothing outside the image. Rounds
// the corners of bricks and plates.
void BlendPixel(Bitmap& image, int32_t x, int32_t y, TColor base, float weight);

// Brightens or darkens randomly chosen pixels. Visits x outer, y inner, and per pixel draws
// d1 = 1..100 (the pixel is chosen when d1 <= chance), then only for a chosen pixel
// d2 = 1..100 (lighter when d2 <= 50) and m = 0..strength-1, the change in percent.
// chance <= 0 draws nothing.
void AddNoise(Bitmap& image, int chance, int strength, RandomSource& random);

}  // namespace tessarine
