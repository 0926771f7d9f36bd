/*
 * Mixes two colours channel by channel and caps float products, both in single-precision weights.
 */
#include "render/color_math.h"

namespace tessarine {

namespace {

int BlendChannel(int base, int pixel, float d, float w) {
    // Two rounded halves can exceed the range: 255 and 255 at w = 0.5 give 128 + 128 = 256, capped
    // to 255.
    const int v = RoundHalfEven(base * static_cast<double>(d)) +
                  RoundHalfEven(pixel * static_cast<double>(w));
    return v > 255 ? 255 : v;
}

}  // namespace

TColor BlendColor(TColor base, TColor pixel, float w) {
    // Keeps d from going negative.
    if (w > 1.0f) w = 1.0f;
    const float d = 1.0f - w;  // float arithmetic: the difference rounded to single
    return MakeColor(BlendChannel(GetRed(base), GetRed(pixel), d, w),
                     BlendChannel(GetGreen(base), GetGreen(pixel), d, w),
                     BlendChannel(GetBlue(base), GetBlue(pixel), d, w));
}

float CappedProduct(float a, float b, float limit) {
    const float p = a * b;
    return p > limit ? limit : p;
}

}  // namespace tessarine
