#include "render/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace tessarine {
namespace {

TEST(RandomSource, StaysWithinZeroToNMinusOne) {
    RandomSource random(12345);
    // A bound of 1 leaves 0 as the only answer, and INT_MAX is the largest bound the type can
    // hold.
    for (int32_t n : {1, 2, 3, 7, 10, 100, 1000003, INT_MAX}) {
        SCOPED_TRACE(n);
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = random.Below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
}

TEST(RandomSource, NonPositiveBoundGivesZero) {
    RandomSource random(1);
    for (int32_t n : {0, -1, INT_MIN})
        EXPECT_EQ(random.Below(n), 0);
}

TEST(RandomSource, SameSeedSameSequenceOtherSeedOtherSequence) {
    // Each call builds its own source, so nothing carries over between sequences.
    auto draw = [](uint64_t seed) {
        RandomSource random(seed);
        std::vector<int32_t> v;
        for (int i = 0; i < 64; ++i)
            v.push_back(random.Below(100));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomSource, IsUniformOverOneHundred) {
    // 200,000 draws into 100 buckets: a chi-square far beyond 99 degrees of freedom's
    // 99.99th percentile (about 160) means a biased generator. The seed is fixed, so this
    // cannot flicker.
    RandomSource random(2026);
    std::array<int, 100> counts{};
    const int draws = 200000;
    for (int i = 0; i < draws; ++i)
        ++counts[random.Below(100)];
    double chi2 = 0;
    // Each bucket expects 2000 draws; one with 2100 would add 100 x 100 / 2000 = 5.
    for (int c : counts)
        chi2 += (c - draws / 100.0) * (c - draws / 100.0) / (draws / 100.0);
    EXPECT_LT(chi2, 160.0);
}

TEST(RandomSource, ScriptReplacesTheGenerator) {
    RandomSource random(5);
    std::vector<int32_t> asked;
    random.SetScript([&](int32_t n) {
        asked.push_back(n);
        return n - 1;
    });
    EXPECT_EQ(random.Below(100), 99);
    EXPECT_EQ(random.Below(7), 6);
    EXPECT_EQ(asked, (std::vector<int32_t>{100, 7}));
    random.SetScript(nullptr);
    EXPECT_LT(random.Below(3), 3);
}

// Every caller of SharedRandom() gets the one source: a script set through one call answers
// the next.
TEST(RandomSource, SharedRandomIsOneSourceForEveryCaller) {
    SharedRandom().SetScript([](int32_t) { return 17; });
    EXPECT_EQ(SharedRandom().Below(50), 17);
    SharedRandom().SetScript(nullptr);
    SharedRandom().SeedFromClock();
    EXPECT_LT(SharedRandom().Below(50), 50);
}

}  // namespace
}  // namespace tessarine
