#include "render/color.h"

#include <cmath>

namespace tessarine {

int RoundHalfEven(double v) {
    // The default floating-point environment rounds to nearest, ties to even; nothing in
    // the program changes it.
    return static_cast<int>(std::lrint(v));
}

namespace {

int ScaleChannel(int channel, float f) {
    const int v = RoundHalfEven(channel * static_cast<double>(f));
    return v > 255 ? 255 : v;
}

int BlendChannel(int base, int pixel, float d, float w) {
    const int v = RoundHalfEven(base * static_cast<double>(d)) +
                  RoundHalfEven(pixel * static_cast<double>(w));
    return v > 255 ? 255 : v;
}

}  // namespace

TColor ScaleColor(TColor c, float f) {
    return MakeColor(ScaleChannel(GetRed(c), f), ScaleChannel(GetGreen(c), f),
                     ScaleChannel(GetBlue(c), f));
}

TColor BlendColor(TColor base, TColor pixel, float w) {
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
