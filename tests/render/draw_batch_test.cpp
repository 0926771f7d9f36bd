/*
 * Checks that DrawBatch fills a buffer with the upper halves of SplitMix64's numbers, whichever
 * vector level does the work, and returns false when one of them would be rejected under either
 * bound. Rejections are too rare to wait for, so the helpers run the generator's mixing backwards
 * and build a state that yields a chosen number at a chosen place. The test of StateGiving
 * confirms that inversion before the others rely on it.
 */
#include "render/draw_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/random_source.h"
#include "support/vector_level_name.h"

namespace tessarine {
namespace {

const VectorLevel kLevels[] = {VectorLevel::Baseline, VectorLevel::Avx2};

// SplitMix64's output function undone step by step, to build a state whose k-th number is
// any wanted value.
uint64_t UndoXorShift(uint64_t y, int shift) {
    // The top shift bits of y are already those of x, and each pass makes shift more correct: with
    // 31 it goes from 31 to 62 to all 64. A shift of 0 would never end.
    uint64_t x = y;
    for (int done = shift; done < 64; done += shift)
        x = y ^ (x >> shift);
    return x;
}
uint64_t InverseOdd(uint64_t a) {
    // An odd a is its own inverse modulo 8, so three bits are right at the start and five rounds
    // already cover 64. An even a has no inverse.
    uint64_t x = a;  // Newton's iteration doubles the correct low bits each time
    for (int i = 0; i < 6; ++i)
        x *= 2 - a * x;
    return x;
}
uint64_t Unmix(uint64_t z) {
    // The steps are undone last first: the shift by 31, then each multiplication followed by the
    // shift that came before it.
    z = UndoXorShift(z, 31);
    z = UndoXorShift(z * InverseOdd(0x94D049BB133111EBull), 27);
    return UndoXorShift(z * InverseOdd(0xBF58476D1CE4E5B9ull), 30);
}

// A state whose `index`-th number (1 for the first) is `number`.
uint64_t StateGiving(uint64_t number, uint64_t index) {
    // The generator adds kGamma before it mixes, so its n-th number comes from state + n * kGamma.
    // Unsigned wrap-around makes the subtraction exact.
    return Unmix(number) - index * SplitMix64::kGamma;
}

TEST(StateGiving, ReallyGivesTheNumber) {
    for (uint64_t number : {0ull, 1ull, 0x123456789ABCDEFull, ~0ull}) {
        for (uint64_t index : {1ull, 5ull, 1000ull}) {
            SplitMix64 g{StateGiving(number, index)};
            for (uint64_t i = 1; i < index; ++i)
                g.Next64();
            EXPECT_EQ(g.Next64(), number);
        }
    }
}

TEST(DrawBatch, GivesTheUpperHalvesOfTheGeneratorsNumbersAtEveryLevel) {
    const uint64_t states[] = {0, 1, 0x0123456789ABCDEFull, ~0ull - 5 * SplitMix64::kGamma,
                               0x9E3779B97F4A7C15ull};
    int levels_run = 0;
    for (VectorLevel level : kLevels) {
        // Levels the machine lacks are skipped; the count checked at the end ensures that at least
        // one was tested.
        if (!VectorLevelAvailable(level)) continue;
        ++levels_run;
        SCOPED_TRACE(VectorLevelName(level));
        for (uint64_t state : states) {
            for (int32_t count : {8, 16, 1024}) {
                SCOPED_TRACE(std::to_string(state) + " / " + std::to_string(count));
                std::vector<uint32_t> out(static_cast<std::size_t>(count) + 8, 0xDEADBEEFu);
                // True is expected because none of these states gives a number rejected under 100
                // or 10. A newly added state could rightly return false.
                EXPECT_TRUE(DrawBatch(level, state, out.data(), count, 100, 10));
                SplitMix64 g{state};
                for (int32_t k = 0; k < count; ++k)
                    ASSERT_EQ(out[static_cast<std::size_t>(k)], g.Next64() >> 32) << "number " << k;
                EXPECT_EQ(out[static_cast<std::size_t>(count)], 0xDEADBEEFu) << "written past";
            }
        }
    }
    EXPECT_TRUE(VectorLevelAvailable(VectorLevel::Baseline));
    EXPECT_TRUE(VectorLevelAvailable(FastestVectorLevel()));
    EXPECT_GE(levels_run, 1);
}

TEST(DrawBatch, ReportsANumberTheBoundedDrawWouldReject) {
    // Below(n) takes the upper half h and rejects it when (h * n) mod 2^32 < 2^32 mod n.
    // 2^32 mod 100 = 96 and 2^32 mod 10 = 6; 2^32 mod 64 = 0, so 64 never rejects.
    struct Case {
        const char* what;
        uint32_t high;
        int32_t bound_a, bound_b;
        bool rejected;
    };
    const Case cases[] = {
        {"h = 0 under 100", 0, 100, 64, true},
        {"h = 0 under 10 only", 0, 64, 10, true},
        {"h = 0 under powers of two", 0, 64, 1, false},
        {"h = 0 with bounds that draw nothing", 0, 0, -7, false},
        // ceil(2^32 / 100) = 42949673: 42949673 * 100 - 2^32 = 4 < 96.
        {"the first h of d = 1 under 100", 42949673u, 100, 64, true},
        {"its neighbour", 42949674u, 100, 64, false},
        // 25 * 2^32 / 100 exactly: remainder 0.
        {"a quarter", 0x40000000u, 100, 64, true},
        {"an ordinary number", 0x9ABCDEF0u, 100, 10, false},
    };
    for (VectorLevel level : kLevels) {
        if (!VectorLevelAvailable(level)) continue;
        for (const Case& c : cases) {
            // The places cover both ends of a block of eight and later blocks. The shorter second
            // batch rounds index - 1 down to a multiple of 8: number 13 leaves 8 numbers, 64
            // leaves 56, and 1, 7 and 8 leave an empty batch, which must return true.
            for (uint64_t index : {1ull, 7ull, 8ull, 13ull, 64ull}) {
                SCOPED_TRACE(std::string(VectorLevelName(level)) + ": " + c.what + " as number " +
                             std::to_string(index));
                // Only the upper half is drawn, so the lower half is mere filler.
                const uint64_t number = (uint64_t{c.high} << 32) | 0x5A5A5A5Au;
                const uint64_t state = StateGiving(number, index);
                std::vector<uint32_t> out(64);
                EXPECT_EQ(DrawBatch(level, state, out.data(), 64, c.bound_a, c.bound_b),
                          !c.rejected);
                // The number is stored even when the batch reports a rejection.
                EXPECT_EQ(out[index - 1], c.high);
                // Just past the batch it does not count.
                EXPECT_TRUE(DrawBatch(level, state, out.data(),
                                      static_cast<int32_t>(index - 1) / 8 * 8, c.bound_a,
                                      c.bound_b));
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
