#pragma once

// Colour values and the exact scaling of a colour by a factor. The tile parameters need it
// for their derived default colours, the renderers for every pixel.
//
// Factors are single-precision floats; a product of a channel (0..255) and a float is exact
// in double precision, so the only rounding is the final one to an integer: to nearest, ties
// to even (82.5 -> 82, 9.5 -> 10). Results are capped at 255.

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

// 0x00BBGGRR: red in bits 0..7, green in 8..15, blue in 16..23.
using TColor = uint32_t;

constexpr int GetRed(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGreen(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBlue(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Channels are expected in 0..255; anything else is clamped so it cannot spill into a
// neighbouring channel.
constexpr TColor MakeColor(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<TColor>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return (clamp(b) << 16) | (clamp(g) << 8) | clamp(r);
}

// A colour may carry how much it lets through in its top byte: 0 (every colour MakeColor
// makes) is opaque, 255 fully transparent. Only the images with a see-through part (the ground
// cover's tiles) set it, and the PNG files keep it as alpha.
constexpr TColor WithAlpha(TColor c, int alpha) {
    const auto clear = static_cast<TColor>(255 - (alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha)));
    return (c & 0xFFFFFFu) | (clear << 24);
}
constexpr int AlphaOf(TColor c) {
    return 255 - static_cast<int>(c >> 24);
}

// An integer percentage as the single-precision factor the renderers use: 115 gives
// 1.14999997615814208984375, 85 gives 0.85000002384185791015625.
constexpr float Factor(int percent) {
    return static_cast<float>(percent / 100.0);
}

// Rounds to the nearest integer, ties to even. For values within the int range.
inline int RoundHalfEven(double v) {
#if defined(__SSE2__)
    // The conversion uses the current rounding mode, which the program never changes from
    // the default, round to nearest even; std::lrint would be a library call on the hot path.
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<int>(std::lrint(v));
#endif
}

// Each channel times f, rounded half to even, capped at 255.
inline TColor ScaleColor(TColor c, float f) {
    const double factor = f;
    auto scale = [factor](int channel) {
        const int v = RoundHalfEven(channel * factor);
        return v > 255 ? 255 : v;
    };
    return MakeColor(scale(GetRed(c)), scale(GetGreen(c)), scale(GetBlue(c)));
}

}  // namespace tessarine
