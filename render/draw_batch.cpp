#include "render/draw_batch.h"

#include "render/random_source.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSARINE_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace tessarine {

namespace {

constexpr uint64_t kMix1 = SplitMix64::kMix1;
constexpr uint64_t kMix2 = SplitMix64::kMix2;

// Lemire's test as "product below threshold", with thresholds of 0 for bounds that draw
// nothing, so that it needs no branch.
struct Rejection {
    explicit Rejection(int32_t n)
        : bound(n > 0 ? static_cast<uint32_t>(n) : 0),
          threshold(n > 0 ? (0u - bound) % bound : 0) {}
    uint32_t bound;
    uint32_t threshold;
};

bool PortableBatch(uint64_t state, uint32_t* out, int32_t count, Rejection a, Rejection b) {
    uint32_t rejected = 0;
    for (int32_t k = 0; k < count; ++k) {
        state += SplitMix64::kGamma;
        const uint32_t h = static_cast<uint32_t>(SplitMix64::Mix(state) >> 32);
        out[k] = h;
        rejected |= static_cast<uint32_t>(h * a.bound < a.threshold) |
                    static_cast<uint32_t>(h * b.bound < b.threshold);
    }
    return rejected == 0;
}

#if defined(TESSARINE_X86_KERNELS)

// k * kGamma as the intrinsics take it.
constexpr long long Times(uint64_t k) {
    return static_cast<long long>(k * SplitMix64::kGamma);
}

// AVX2 multiplies 32 x 32 bits only: a * c mod 2^64 from three of those.
__attribute__((target("avx2"))) inline __m256i Multiply64(__m256i a, __m256i c_low,
                                                          __m256i c_high) {
    const __m256i low = _mm256_mul_epu32(a, c_low);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), c_low),
                                           _mm256_mul_epu32(a, c_high));
    return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

// Mix on four states. The upper half of each result is left in the odd 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i MixUpperHalves(__m256i z) {
    const __m256i m1_low = _mm256_set1_epi64x(static_cast<long long>(kMix1 & 0xFFFFFFFFu));
    const __m256i m1_high = _mm256_set1_epi64x(static_cast<long long>(kMix1 >> 32));
    const __m256i m2_low = _mm256_set1_epi64x(static_cast<long long>(kMix2 & 0xFFFFFFFFu));
    const __m256i m2_high = _mm256_set1_epi64x(static_cast<long long>(kMix2 >> 32));
    z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), m1_low, m1_high);
    z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), m2_low, m2_high);
    // The upper half of z ^ (z >> 31) is high ^ (high >> 31), high the upper half of z.
    return _mm256_xor_si256(z, _mm256_srli_epi32(z, 31));
}

// Unsigned "product below threshold" in every lane, through signed comparison.
__attribute__((target("avx2"))) inline __m256i Below(__m256i product, __m256i biased_threshold) {
    const __m256i bias = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    return _mm256_cmpgt_epi32(biased_threshold, _mm256_xor_si256(product, bias));
}

__attribute__((target("avx2"))) bool Avx2Batch(uint64_t state, uint32_t* out, int32_t count,
                                               Rejection a, Rejection b) {
    // Odd and even numbers in two registers, so that their upper halves interleave into
    // eight consecutive ones with one blend.
    const long long s = static_cast<long long>(state);
    __m256i odd = _mm256_add_epi64(_mm256_set1_epi64x(s),
                                   _mm256_set_epi64x(Times(7), Times(5), Times(3), Times(1)));
    __m256i even = _mm256_add_epi64(_mm256_set1_epi64x(s),
                                    _mm256_set_epi64x(Times(8), Times(6), Times(4), Times(2)));
    const __m256i step = _mm256_set1_epi64x(Times(8));
    const __m256i bias = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    const __m256i bound_a = _mm256_set1_epi32(static_cast<int>(a.bound));
    const __m256i bound_b = _mm256_set1_epi32(static_cast<int>(b.bound));
    const __m256i threshold_a =
        _mm256_xor_si256(_mm256_set1_epi32(static_cast<int>(a.threshold)), bias);
    const __m256i threshold_b =
        _mm256_xor_si256(_mm256_set1_epi32(static_cast<int>(b.threshold)), bias);
    __m256i rejected = _mm256_setzero_si256();
    for (int32_t k = 0; k < count; k += 8) {
        const __m256i h = _mm256_blend_epi32(_mm256_srli_epi64(MixUpperHalves(odd), 32),
                                             MixUpperHalves(even), 0xAA);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), h);
        rejected = _mm256_or_si256(rejected, Below(_mm256_mullo_epi32(h, bound_a), threshold_a));
        rejected = _mm256_or_si256(rejected, Below(_mm256_mullo_epi32(h, bound_b), threshold_b));
        odd = _mm256_add_epi64(odd, step);
        even = _mm256_add_epi64(even, step);
    }
    return _mm256_testz_si256(rejected, rejected) != 0;
}

#endif  // TESSARINE_X86_KERNELS

}  // namespace

bool DrawBatch(VectorLevel level, uint64_t state, uint32_t* out, int32_t count, int32_t bound_a,
               int32_t bound_b) {
    const Rejection a(bound_a), b(bound_b);
    switch (level) {
#if defined(TESSARINE_X86_KERNELS)
        case VectorLevel::Avx2:
            return Avx2Batch(state, out, count, a, b);
#endif
        default:
            return PortableBatch(state, out, count, a, b);
    }
}

}  // namespace tessarine
