#pragma once

// The per-channel arithmetic of the renderers beyond scaling: blends and capped products.

#include "model/color.h"

namespace tessarine {

// Per channel: base * (1 - w) + pixel * w, each product rounded by itself, the sum capped at
// 255. w above 1 counts as 1.
TColor BlendColor(TColor base, TColor pixel, float w);

// a * b rounded to single precision, or limit when that product exceeds it.
float CappedProduct(float a, float b, float limit);

}  // namespace tessarine
