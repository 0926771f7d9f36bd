#include "render/vector_level.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace tessarine {

bool VectorLevelAvailable(VectorLevel level) {
    switch (level) {
        case VectorLevel::Baseline:
            return true;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        // This also checks that the system saves the wider registers.
        case VectorLevel::Avx2:
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

namespace {

// What the processor has is asked once: the answer cannot change while the program runs.
VectorLevel WidestAvailable() {
    static const VectorLevel widest =
        VectorLevelAvailable(VectorLevel::Avx2) ? VectorLevel::Avx2 : VectorLevel::Baseline;
    return widest;
}

std::atomic<VectorLevel> limit{VectorLevel::Avx2};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void ZeroUpperHalves() {
    _mm256_zeroupper();
}
#endif

}  // namespace

void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool has_avx = __builtin_cpu_supports("avx");
    if (has_avx) ZeroUpperHalves();
#endif
}

VectorLevel FastestVectorLevel() {
    return std::min(WidestAvailable(), limit.load(std::memory_order_relaxed));
}

void LimitVectorLevel(VectorLevel widest) {
    limit.store(widest, std::memory_order_relaxed);
}

}  // namespace tessarine
