#include "render/shading.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/scripted_random.h"

namespace tessarine {
namespace {

using testing::InstallScript;

constexpr TColor kGrey = MakeColor(100, 100, 100);
constexpr TColor kHalf = MakeColor(50, 50, 50);

Bitmap Grey(int size) {
    Bitmap b(size, size);
    b.Fill(kGrey);
    return b;
}

int CountOf(const Bitmap& b, TColor c) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.Pixel(x, y) == c;
    return n;
}

TEST(ScaleRegion, ScalesOnlyTheInclusiveRectangleInsideTheImage) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        int scaled;
    };
    const Case cases[] = {
        {"x2 = x1 - 1 is empty", 2, 0, 1, 3, 0},
        {"y2 < y1 is empty", 0, 2, 3, 1, 0},
        {"one pixel", 2, 3, 2, 3, 1},
        {"inclusive 2 x 3", 0, 0, 1, 2, 6},
        {"past the right and bottom edges", 2, 2, 9, 9, 4},
        {"the row above the image", 0, -1, 3, -1, 0},
        {"two billion pixels wide", -2000000000, 1, 2000000000, 1, 4},
        {"the whole 32-bit plane", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b = Grey(4);
        ScaleRegion(b, c.x1, c.y1, c.x2, c.y2, 0.5f);
        EXPECT_EQ(CountOf(b, kHalf), c.scaled);
        EXPECT_EQ(CountOf(b, kGrey), 16 - c.scaled);
    }
}

TEST(ScaleRegion, ScalesEachPixelAsScaleColorDoes) {
    // Rows, columns and blocks go through the run scaling in different pieces.
    Bitmap source(40, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 40; ++x)
            source.SetPixel(x, y,
                            (x % 3 == 0 ? 0xFF000000u : 0u) |
                                MakeColor(x * 6 + y, 255 - x * 5, (x * y * 13) & 255));
    struct Region {
        const char* what;
        int x1, y1, x2, y2;
    };
    const Region regions[] = {
        {"a row", 0, 1, 39, 1},
        {"part of a column", 7, 1, 7, 3},
        {"an odd block", 3, 0, 31, 4},
    };
    for (const Region& r : regions) {
        for (float f : {Factor(75), Factor(115), 2.0f}) {
            SCOPED_TRACE(std::string(r.what) + ", factor " + std::to_string(f));
            Bitmap b = source;
            ScaleRegion(b, r.x1, r.y1, r.x2, r.y2, f);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const bool inside = x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
                    const TColor c = source.Pixel(x, y);
                    ASSERT_EQ(b.Pixel(x, y), inside ? ScaleColor(c, f) : c) << x << "," << y;
                }
            }
        }
    }
}

TEST(AddNoise, ChanceZeroDrawsNothingAndChangesNothing) {
    RandomSource random;
    auto script = InstallScript(random);
    Bitmap b = Grey(4);
    AddNoise(b, 0, 50, random);
    AddNoise(b, -5, 50, random);
    EXPECT_TRUE(script->asked.empty());
    EXPECT_EQ(CountOf(b, kGrey), 16);
}

TEST(AddNoise, DrawsD1ForEveryPixelAndD2AndMOnlyForChosenOnes) {
    // A 2 x 2 image visits (0,0), (0,1), (1,0), (1,1): x outer, y inner. Chance 40 chooses a
    // pixel when d1 = answer + 1 <= 40.
    RandomSource random;
    auto script = InstallScript(random, {
                                            39, 0, 9,  // (0,0): d1 40 chosen, d2 1 lighter, m 9
                                            40,        // (0,1): d1 41 not chosen
                                            0, 50, 9,  // (1,0): d1 1 chosen, d2 51 darker, m 9
                                            99,        // (1,1): d1 100 not chosen
                                        });
    Bitmap b = Grey(2);
    AddNoise(b, 40, 10, random);
    EXPECT_EQ(script->asked, (std::vector<int32_t>{100, 100, 10, 100, 100, 100, 10, 100}));
    EXPECT_EQ(b.Pixel(0, 0), MakeColor(109, 109, 109));  // 1.09
    EXPECT_EQ(b.Pixel(0, 1), kGrey);
    EXPECT_EQ(b.Pixel(1, 0), MakeColor(91, 91, 91));  // 0.91
    EXPECT_EQ(b.Pixel(1, 1), kGrey);
}

TEST(AddNoise, StrengthZeroOrOneLeavesChosenPixelsUnchanged) {
    for (int strength : {0, 1}) {
        SCOPED_TRACE(strength);
        RandomSource random(7);
        Bitmap b = Grey(8);
        AddNoise(b, 100, strength, random);
        EXPECT_EQ(CountOf(b, kGrey), 64);
    }
}

TEST(AddNoise, ChanceHundredChoosesEveryPixel) {
    RandomSource random;
    auto script = InstallScript(random);
    for (int i = 0; i < 9; ++i)
        script->answers.insert(script->answers.end(), {99, 99, 20});
    Bitmap b = Grey(3);
    AddNoise(b, 100, 30, random);
    EXPECT_EQ(script->asked.size(), 27u);
    EXPECT_EQ(CountOf(b, MakeColor(80, 80, 80)), 9);  // d2 100: darker by m = 20
}

// The noise exactly as defined, one bounded draw at a time, from a generator written out
// here: what every faster way of drawing it must reproduce.
struct ReferenceGenerator {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int32_t Below(int32_t n) {
        if (n <= 0) return 0;
        const uint64_t bound = static_cast<uint32_t>(n);
        const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % bound);
        for (;;) {
            const uint64_t m = (Next() >> 32) * bound;
            if (static_cast<uint32_t>(m) >= threshold) return static_cast<int32_t>(m >> 32);
        }
    }
};

Bitmap ReferenceNoise(Bitmap image, int chance, int strength, ReferenceGenerator& g) {
    if (chance <= 0) return image;
    for (int x = 0; x < image.Width(); ++x) {
        for (int y = 0; y < image.Height(); ++y) {
            if (g.Below(100) + 1 > chance) continue;
            const int d2 = g.Below(100) + 1;
            const double change = g.Below(strength) / 100.0;
            const float f = static_cast<float>(d2 > 50 ? 1.0 - change : 1.0 + change);
            image.SetPixel(x, y, ScaleColor(image.Pixel(x, y), f));
        }
    }
    return image;
}

// Colourful enough that a wrong factor shows in some channel.
Bitmap Gradient(int width, int height) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, MakeColor((x * 37 + y) & 255, (y * 11 + 3) & 255, 255 - (x & 127)));
    return b;
}

TEST(AddNoise, SeededSourceDrawsExactlyTheDefinedNoise) {
    struct Case {
        int width, height, chance, strength;
    };
    const Case cases[] = {
        {1, 1, 40, 10},      {3, 5, 40, 10},     {16, 16, 1, 100},  {17, 33, 99, 57},
        {64, 64, 40, 10},    {100, 7, 100, 100}, {7, 100, 150, 3},  {65, 70, 50, 0},
        {40, 40, 60, -3},    {33, 9, 40, 1},     {50, 50, 70, 127}, {50, 50, 70, 128},
        {20, 20, 40, 32767}, {333, 20, 40, 10},  {5, 2000, 97, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " chance " +
                     std::to_string(c.chance) + " strength " + std::to_string(c.strength));
        for (uint64_t seed : {0ull, 77ull, 0xFEDCBA9876543210ull}) {
            ReferenceGenerator reference{seed};
            const Bitmap want =
                ReferenceNoise(Gradient(c.width, c.height), c.chance, c.strength, reference);
            RandomSource random(seed);
            Bitmap got = Gradient(c.width, c.height);
            AddNoise(got, c.chance, c.strength, random);
            EXPECT_EQ(got, want);
            // The source goes on exactly where the definition leaves its generator.
            EXPECT_EQ(random.NextSeed(), reference.Next());
        }
    }
}

// A seed whose `index`-th number (1 for the first) is `number`: SplitMix64's output function
// undone step by step.
uint64_t SeedGiving(uint64_t number, uint64_t index) {
    auto undo_xor_shift = [](uint64_t y, int shift) {
        uint64_t x = y;
        for (int done = shift; done < 64; done += shift)
            x = y ^ (x >> shift);
        return x;
    };
    auto inverse = [](uint64_t a) {
        uint64_t x = a;  // Newton's iteration doubles the correct low bits each time
        for (int i = 0; i < 6; ++i)
            x *= 2 - a * x;
        return x;
    };
    uint64_t z = undo_xor_shift(number, 31);
    z = undo_xor_shift(z * inverse(0x94D049BB133111EBull), 27);
    z = undo_xor_shift(z * inverse(0xBF58476D1CE4E5B9ull), 30);
    return z - index * 0x9E3779B97F4A7C15ull;
}

void ExpectDefinedNoise(uint64_t seed, int width, int height, int chance, int strength) {
    ReferenceGenerator reference{seed};
    const Bitmap want = ReferenceNoise(Gradient(width, height), chance, strength, reference);
    RandomSource random(seed);
    Bitmap got = Gradient(width, height);
    AddNoise(got, chance, strength, random);
    EXPECT_EQ(got, want);
    EXPECT_EQ(random.NextSeed(), reference.Next());
}

TEST(AddNoise, NumbersAtTheEdgesOfEachDecision) {
    // The upper half h of a number decides: d = (h * n) >> 32, unless (h * n) mod 2^32 is
    // below 2^32 mod n and the number is rejected. Each case puts one number of the first
    // pixel on either side of an edge; with chance 100 the pixel is always chosen, so its
    // second and third numbers always count.
    struct Case {
        const char* what;
        uint64_t index;  // 1: d1, 2: d2, 3: m
        uint32_t high;
        int chance, strength;
    };
    const Case cases[] = {
        {"d1 = 40, the last chosen at chance 40", 1, 1717986918u, 40, 10},
        {"d1 = 41, the first not chosen", 1, 1717986920u, 40, 10},
        {"d1 = 1 at chance 1", 1, 42949672u, 1, 10},
        {"d1 = 2 at chance 1", 1, 42949674u, 1, 10},
        {"d1 = 100 at chance 99", 1, 0xFFFFFFFFu, 99, 10},
        {"d1 = 99 at chance 99", 1, 4252017623u, 99, 10},
        {"d2 = 50, lighter", 2, 0x7FFFFFFFu, 100, 10},
        {"d2 = 51, darker", 2, 0x80000001u, 100, 10},
        {"m = 0", 3, 429496729u, 100, 10},
        {"m = 1", 3, 429496731u, 100, 10},
        {"m = 99", 3, 0xFFFFFFFFu, 100, 100},
        {"m = 126 at strength 127", 3, 0xFFFFFFFFu, 100, 127},
        // The first h of a new d is mostly one the bounded draw rejects.
        {"rejected d1 on the edge of 41", 1, 1717986919u, 40, 10},
        {"rejected d2 on the edge of 51", 2, 0x80000000u, 100, 10},
        {"rejected m on the edge of 1", 3, 429496730u, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectDefinedNoise(SeedGiving((uint64_t{c.high} << 32) | 0xC0FFEEu, c.index), 3, 3,
                           c.chance, c.strength);
    }
}

TEST(AddNoise, ARejectedDrawAnywhereKeepsTheSequence) {
    // A number with the upper half 0 is rejected by every bound but a power of two. On a
    // 48 x 48 image at chance 40, some 4,000 numbers are drawn; the rejected one falls on the
    // first pixel, inside a batch, at the seams of batches and near the end.
    for (uint64_t index : {1ull, 2ull, 3ull, 500ull, 1021ull, 1024ull, 1025ull, 2049ull, 3000ull}) {
        SCOPED_TRACE(index);
        const uint64_t seed = SeedGiving(0x1234u, index);
        ReferenceGenerator check{seed};
        for (uint64_t i = 1; i < index; ++i)
            check.Next();
        ASSERT_EQ(check.Next(), 0x1234u);
        ExpectDefinedNoise(seed, 48, 48, 40, 10);
    }
}

}  // namespace
}  // namespace tessarine
