#pragma once

// ScaleColor over runs of pixels with one factor: the wall-top's shadow, the bevels. The
// channels are widened to double, multiplied and rounded to nearest even exactly as ScaleColor
// does, only several at a time.

#include <cstddef>

#include "render/color_math.h"

namespace tessarine {

// to[i] = ScaleColor(from[i], f) for i = 0..count-1; `from` may be `to`.
void ScalePixels(const TColor* from, TColor* to, std::size_t count, float f);

}  // namespace tessarine
