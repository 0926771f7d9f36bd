#pragma once

// The one random source of the program: uniform integers 0..n-1.
//
// The window seeds it once from the clock, so every rendering has fresh noise. The command
// line seeds it with a number to make files reproducible, and tests replace the generator
// by a script to check exactly which numbers are drawn, and in which order.

#include <cstdint>
#include <functional>

namespace tessarine {

// SplitMix64 with an exactly uniform bounded draw: small, fast, and statistically sound for
// speckle noise.
//
// The state only ever grows by kGamma, so the k-th number from a state s is Mix(s + k * kGamma):
// loops that need thousands of numbers compute them independently of one another.
struct SplitMix64 {
    static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t kMix1 = 0xBF58476D1CE4E5B9ull;
    static constexpr uint64_t kMix2 = 0x94D049BB133111EBull;

    static constexpr uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * kMix1;
        z = (z ^ (z >> 27)) * kMix2;
        return z ^ (z >> 31);
    }

    uint64_t state = 0;

    uint64_t Next64() { return Mix(state += kGamma); }

    // 0..n-1, 0 when n <= 0. Multiply-and-shift with rejection (Lemire): exactly uniform, and
    // it rarely needs a division.
    int32_t Below(int32_t n) {
        if (n <= 0) return 0;
        const uint32_t bound = static_cast<uint32_t>(n);
        uint64_t m = (Next64() >> 32) * bound;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < bound) [[unlikely]] {
            const uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = (Next64() >> 32) * bound;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<int32_t>(m >> 32);
    }
};

class RandomSource {
  public:
    // Answers Below(n) in place of the generator while it is installed.
    using Script = std::function<int32_t(int32_t n)>;

    explicit RandomSource(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed) { generator_.state = seed; }
    void SeedFromClock();

    // A seed for another source, from the generator whatever script is installed: the window
    // draws the seed of each rendering from here.
    uint64_t NextSeed() { return generator_.Next64(); }

    // A uniformly distributed integer 0..n-1; 0 when n <= 0.
    int32_t Below(int32_t n) {
        if (script_) [[unlikely]]
            return script_(n);
        return generator_.Below(n);
    }

    // Runs body(below), where below(n) draws exactly as Below(n) does, in the same sequence.
    // For loops that draw thousands of numbers: the generator's state then lives in a local
    // that the compiler can keep in a register instead of going through memory per draw.
    template <class Body>
    void Drawing(Body&& body) {
        if (script_) {
            body([this](int32_t n) { return script_(n); });
            return;
        }
        SplitMix64 local = generator_;
        body([&local](int32_t n) { return local.Below(n); });
        generator_ = local;
    }

    // The generator itself, or null while a script answers. For loops that take their numbers
    // in bulk; they must leave the state exactly where as many Below calls would have.
    SplitMix64* Generator() { return script_ ? nullptr : &generator_; }

    void SetScript(Script script) { script_ = std::move(script); }

  private:
    SplitMix64 generator_;
    Script script_;
};

// The program-wide source, seeded from the clock when the window is created.
RandomSource& SharedRandom();

}  // namespace tessarine
