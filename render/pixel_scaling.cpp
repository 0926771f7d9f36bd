#include "render/pixel_scaling.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

#if defined(__SSE2__)
inline __m128i ScaleFour(__m128i channels, __m128d f) {
    const __m128d low = _mm_mul_pd(_mm_cvtepi32_pd(channels), f);
    const __m128d high = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(channels, 0xEE)), f);
    return _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
}
#endif

}  // namespace

// A pixel's fourth byte enters as 0 and so leaves as 0, as ScaleColor clears it; a product
// that is negative or beyond the int range (cvtpd2dq gives INT_MIN for those, as ScaleColor's
// conversion does) ends as 0, and one above 255 as 255.
void ScalePixels(const TColor* from, TColor* to, std::size_t count, float f) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Two pixels per step. Wider versions were measured: AVX2 gained too little on the loop
    // itself, and AVX-512, though twice as fast on it, made a whole change in the window
    // slower (docs/performance.md).
    const __m128d factor = _mm_set1_pd(f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i no_fourth = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 2 <= count; i += 2) {
        const __m128i two =
            _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i)), no_fourth);
        const __m128i words = _mm_unpacklo_epi8(two, zero);
        const __m128i first = ScaleFour(_mm_unpacklo_epi16(words, zero), factor);
        const __m128i second = ScaleFour(_mm_unpackhi_epi16(words, zero), factor);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), bytes);
    }
#endif
    for (; i < count; ++i)
        to[i] = ScaleColor(from[i], f);
}

}  // namespace tessarine
