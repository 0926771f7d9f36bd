#include "render/shading.h"

#include <gtest/gtest.h>

#include <climits>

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
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == c;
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
    for (int i = 0; i < 9; ++i) script->answers.insert(script->answers.end(), {99, 99, 20});
    Bitmap b = Grey(3);
    AddNoise(b, 100, 30, random);
    EXPECT_EQ(script->asked.size(), 27u);
    EXPECT_EQ(CountOf(b, MakeColor(80, 80, 80)), 9);  // d2 100: darker by m = 20
}

}  // namespace
}  // namespace tessarine
