#include "render/screen_pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

void ToScreenPixels(const TColor* from, uint32_t* to, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // A byte shuffle would need SSSE3, which not every x86-64 has; shifts and masks do it
    // with SSE2, four pixels at a time.
    const __m128i red_blue = _mm_set1_epi32(0x00FF00FF);
    const __m128i green = _mm_set1_epi32(0x0000FF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i rb = _mm_and_si128(c, red_blue);
        const __m128i swapped =
            _mm_and_si128(_mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)), red_blue);
        const __m128i out = _mm_or_si128(_mm_or_si128(swapped, _mm_and_si128(c, green)), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < count; ++i) {
        const TColor c = from[i];
        to[i] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
}

void ToScreenPixels(const Bitmap& image, unsigned char* to, std::ptrdiff_t stride) {
    for (int32_t y = 0; y < image.Height(); ++y) {
        ToScreenPixels(image.Row(y), reinterpret_cast<uint32_t*>(to + y * stride),
                       static_cast<std::size_t>(image.Width()));
    }
}

}  // namespace tessarine
