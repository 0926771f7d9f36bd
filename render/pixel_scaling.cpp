#include "render/pixel_scaling.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSARINE_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace tessarine {

namespace {

// Whatever the level, a pixel's fourth byte enters as 0 and so leaves as 0, as ScaleColor
// clears it; a product that is negative or beyond the int range (cvtpd2dq gives INT_MIN for
// those, as ScaleColor's conversion does) ends as 0, and one above 255 as 255.

#if defined(__SSE2__)
inline __m128i ScaleFour(__m128i channels, __m128d f) {
    const __m128d low = _mm_mul_pd(_mm_cvtepi32_pd(channels), f);
    const __m128d high = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(channels, 0xEE)), f);
    return _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
}
#endif

void BaselinePixels(const TColor* from, TColor* to, std::size_t count, float f) {
#if defined(__SSE2__)
    const __m128d factor = _mm_set1_pd(f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i no_fourth = _mm_set1_epi32(0x00FFFFFF);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i two =
            _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i)), no_fourth);
        const __m128i words = _mm_unpacklo_epi8(two, zero);
        const __m128i first = ScaleFour(_mm_unpacklo_epi16(words, zero), factor);
        const __m128i second = ScaleFour(_mm_unpackhi_epi16(words, zero), factor);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), bytes);
    }
    for (; i < count; ++i)
        to[i] = ScaleColor(from[i], f);
#else
    for (std::size_t i = 0; i < count; ++i)
        to[i] = ScaleColor(from[i], f);
#endif
}

#if defined(TESSARINE_X86_KERNELS)

// Two pixels per step.
__attribute__((target("avx2"))) void Avx2Pixels(const TColor* from, TColor* to, std::size_t count,
                                                float f) {
    const __m256d factor = _mm256_set1_pd(f);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t two;
        std::memcpy(&two, from + i, sizeof two);
        two &= 0x00FFFFFF00FFFFFFull;
        const __m256i channels =
            _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(two)));
        const __m128i first = _mm256_cvtpd_epi32(
            _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(channels)), factor));
        const __m128i second = _mm256_cvtpd_epi32(
            _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(channels, 1)), factor));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), first);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), bytes);
    }
    // The last pixels here too, not in BaselinePixels: GCC 12 jumps there without clearing
    // the upper halves of the wide registers, and every SSE instruction after that, ours and
    // the painting's alike, then ran several times slower.
    for (; i < count; ++i)
        to[i] = ScaleColor(from[i], f);
}

// Four pixels per step. GCC 12's headers warn about the plain forms of these intrinsics
// (their "undefined" register is read uninitialised), so the forms with a full mask are used.
__attribute__((target("avx512f,avx512dq,avx512bw,avx512vl"))) void Avx512Pixels(const TColor* from,
                                                                                TColor* to,
                                                                                std::size_t count,
                                                                                float f) {
    const __m512d factor = _mm512_set1_pd(f);
    const __m512i zero = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m512i channels = _mm512_maskz_cvtepu8_epi32(
            0x7777, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        const __m256i low = _mm512_maskz_extracti64x4_epi64(0xF, channels, 0);
        const __m256i high = _mm512_maskz_extracti64x4_epi64(0xF, channels, 1);
        const __m256i first = _mm512_maskz_cvtpd_epi32(
            0xFF, _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, low), factor));
        const __m256i second = _mm512_maskz_cvtpd_epi32(
            0xFF, _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, high), factor));
        const __m512i rounded =
            _mm512_maskz_inserti64x4(0xFF, _mm512_castsi256_si512(first), second, 1);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + i),
            _mm512_maskz_cvtusepi32_epi8(0xFFFF, _mm512_maskz_max_epi32(0xFFFF, rounded, zero)));
    }
    // The last pixels here too, not in BaselinePixels: GCC 12 jumps there without clearing
    // the upper halves of the wide registers, and every SSE instruction after that, ours and
    // the painting's alike, then ran several times slower.
    for (; i < count; ++i)
        to[i] = ScaleColor(from[i], f);
}

#endif  // TESSARINE_X86_KERNELS

}  // namespace

void ScalePixels(VectorLevel level, const TColor* from, TColor* to, std::size_t count, float f) {
    switch (level) {
#if defined(TESSARINE_X86_KERNELS)
        case VectorLevel::Avx2:
            Avx2Pixels(from, to, count, f);
            return;
        case VectorLevel::Avx512:
            Avx512Pixels(from, to, count, f);
            return;
#endif
        default:
            BaselinePixels(from, to, count, f);
            return;
    }
}

void ScalePixels(const TColor* from, TColor* to, std::size_t count, float f) {
    ScalePixels(FastestVectorLevel(), from, to, count, f);
}

}  // namespace tessarine
