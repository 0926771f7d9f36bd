#include "render/random_source.h"

#include <chrono>

namespace tessarine {

void RandomSource::SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

uint64_t RandomSource::Next64() {
    // SplitMix64: small, fast, and statistically sound for speckle noise.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t RandomSource::Bounded(uint32_t n) {
    // Multiply-and-shift with rejection (Lemire): exactly uniform, rarely needs a division.
    uint64_t m = (Next64() >> 32) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = (Next64() >> 32) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(m >> 32);
}

RandomSource& SharedRandom() {
    static RandomSource source;
    return source;
}

int32_t RandomBelow(int32_t n) { return SharedRandom().Below(n); }

}  // namespace tessarine
