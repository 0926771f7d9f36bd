/*
 * Checks the colour arithmetic down to the last bit: packing channels, turning percentages into
 * factors, rounding, scaling and blending. Factor yields the single-precision numbers that
 * ScaleColor and BlendColor multiply by, and half-to-even rounding turns the products back into
 * channels. Tiny errors in a factor decide ties, so the expected values depend on the exact
 * precision at each step.
 */
#include "render/color_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace tessarine {
namespace {

struct Rgb {
    int r, g, b;
};

TColor Of(Rgb c) {
    return MakeColor(c.r, c.g, c.b);
}

TEST(ColorValue, ChannelsSitInBgrOrder) {
    const TColor c = MakeColor(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRed(c), 0x12);
    EXPECT_EQ(GetGreen(c), 0x34);
    EXPECT_EQ(GetBlue(c), 0x56);
    // 112 + 96 * 256 + 80 * 65536 = 5267568.
    EXPECT_EQ(MakeColor(112, 96, 80), 5267568u);
    // The top byte never reaches a channel.
    EXPECT_EQ(GetBlue(0xFF000000u | c), 0x56);
}

TEST(Factor, IsThePercentageRoundedToSinglePrecision) {
    struct Case {
        int percent;
        uint32_t bits;
    };
    const Case cases[] = {
        {115, 0x3F933333u},  // 1.14999997615814208984375
        {85, 0x3F59999Au},   // 0.85000002384185791015625
        {40, 0x3ECCCCCDu},   // 0.4000000059604644775390625
        {75, 0x3F400000u},  {50, 0x3F000000u}, {25, 0x3E800000u},
        {100, 0x3F800000u}, {10, 0x3DCCCCCDu},  // 0.100000001490116119384765625
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Comparing bits allows no tolerance. A factor computed as percent times 0.01f is rounded
        // twice and can differ in the last bit.
        EXPECT_EQ(std::bit_cast<uint32_t>(Factor(c.percent)), c.bits);
    }
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{2.5, 2},     {3.5, 4}, {82.5, 82},  {9.5, 10},
                                            {0.5, 0},     {1.5, 2}, {2.4999, 2}, {2.5001, 3},
                                            {254.5, 254}, {-0.5, 0}};
    for (auto [v, expected] : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(RoundHalfEven(v), expected);
    }
}

TEST(ScaleColor, RoundsEachChannelHalfToEvenAndCapsAt255) {
    struct Case {
        const char* what;
        Rgb in;
        float f;
        Rgb out;
    };
    // The default brick at 115 percent gives 128.8, 110.4 and 92, so 129, 110 and 92. Products
    // must be kept wider than single precision: 10 * 0.85000002 rounded to a float is exactly 8.5
    // and would go to 8 instead of 9, and 5 * 0.1 would drop to 0 the same way.
    const Case cases[] = {
        {"light edge of the default brick", {112, 96, 80}, Factor(115), {129, 110, 92}},
        {"default mortar from the brick", {112, 96, 80}, Factor(40), {45, 38, 32}},
        {"2.5 and 1.5 both round to 2", {5, 3, 5}, 0.5f, {2, 2, 2}},
        {"single 0.85 is just above, so 8.5000002 rounds up", {10, 10, 10}, Factor(85), {9, 9, 9}},
        {"each channel capped by itself", {200, 100, 0}, Factor(200), {255, 200, 0}},
        {"22.5 rounds to 22", {45, 38, 32}, 0.5f, {22, 19, 16}},
        {"the smallest dark factor keeps 0.5000001", {56, 5, 0}, Factor(10), {6, 1, 0}},
        {"factor 0 gives black", {255, 255, 255}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TColor got = ScaleColor(Of(c.in), c.f);
        EXPECT_EQ(got, Of(c.out)) << GetRed(got) << "," << GetGreen(got) << "," << GetBlue(got);
    }
}

TEST(ScaleColor, FactorOneKeepsChannelsAndClearsTheTopByte) {
    EXPECT_EQ(ScaleColor(0xAB123456u, 1.0f), 0x00123456u);
}

TEST(BlendColor, MixesPixelIntoBaseWithEachProductRoundedAlone) {
    struct Case {
        const char* what;
        Rgb base, pixel;
        float w;
        Rgb out;
    };
    // These are the brick (112, 96, 80) at 40, 115 and 75 percent, already rounded.
    const Rgb mortar{45, 38, 32}, lit{129, 110, 92}, dark{84, 72, 60};
    // The base is weighted by 1 - w and the pixel by w. For the dark corner's red that is 11.25
    // and 63, giving 11 + 63 = 74. In the last case both halves of 127.5 round to 128, and their
    // sum of 256 is what needs the cap.
    const Case cases[] = {
        // red 11 + 97, green 9.5 -> 10 and 82.5 -> 82, blue 8 + 69
        {"lit corner at 0.75", mortar, lit, 0.75f, {108, 92, 77}},
        {"dark corner at 0.75", mortar, dark, 0.75f, {74, 64, 53}},
        {"lit top-left corner at 0.9",
         mortar,
         lit,
         CappedProduct(0.75f, 1.2f, 1.0f),
         {120, 103, 86}},
        {"weight 1 returns the pixel", mortar, lit, 1.0f, lit},
        {"weight above 1 counts as 1", mortar, lit, 1.5f, lit},
        {"weight 0 returns the base", mortar, lit, 0.0f, mortar},
        {"sum capped at 255", {255, 255, 255}, {255, 255, 255}, 0.5f, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TColor got = BlendColor(Of(c.base), Of(c.pixel), c.w);
        EXPECT_EQ(got, Of(c.out)) << GetRed(got) << "," << GetGreen(got) << "," << GetBlue(got);
    }
}

TEST(CappedProduct, RoundsToSingleThenCaps) {
    const float k12 = std::bit_cast<float>(0x3F99999Au);  // 1.2 in single precision
    EXPECT_EQ(k12, 1.2f);
    // The cap is reached from 84 percent on, as 0.83 * 1.2 is still 0.996. BlendColor then returns
    // the pixel itself.
    EXPECT_EQ(CappedProduct(Factor(84), k12, 1.0f), 1.0f);  // 1.0080000 is capped
    EXPECT_EQ(CappedProduct(Factor(83), k12, 1.0f), 0.9959999918937683f);
    EXPECT_EQ(CappedProduct(Factor(75), k12, 1.0f), 0.9000000357627869f);
    EXPECT_EQ(CappedProduct(Factor(0), k12, 1.0f), 0.0f);
}

}  // namespace
}  // namespace tessarine
