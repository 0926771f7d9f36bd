/*
 * Checks the tables and small conversions that a kit's parameters rest on, from names and preset
 * keys to pixel lengths, the top colour and neighbour masks. The table tests walk kLooks,
 * kKitValues and kFactors themselves, so a new entry is covered without a change here. The
 * conversion tests compare with results written out by hand, chosen at ties, zeros and missing
 * neighbours. No state passes from one test to another.
 */
#include "model/kit_parameters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "model/neighbour_mask.h"

namespace tessarine {
namespace {

TEST(Look, NamesReadBackExactly) {
    for (const LookInfo& info : kLooks) {
        EXPECT_STREQ(LookName(info.Value), info.Name);
        EXPECT_EQ(LookFromName(info.Name), info.Value);
    }
    // Case, separators and blanks at either end all count: a near miss gives nullopt, not the
    // closest look.
    for (const char* wrong : {"", "Classic", "three_quarter", "threequarter", "top-down ",
                              " top-down", "topdown", "3/4", "iso"}) {
        EXPECT_EQ(LookFromName(wrong), std::nullopt) << '"' << wrong << '"';
    }
    EXPECT_EQ(KitParameters{}.WallLook, Look::ThreeQuarter);
}

TEST(KitValues, EachHasItsRangeDefaultAndOwnSnakeCaseKey) {
    std::set<std::string> keys{kLookPresetKey};
    for (const char* key : kTopColorPresetKeys)
        keys.insert(key);
    for (const FactorInfo& f : kFactors)
        keys.insert(f.PresetKey);
    // A set drops a repeated key, so a kit value that reused a key already present would leave the
    // final size short of this count plus the table's length.
    const std::size_t others = keys.size();
    for (const KitValueInfo& v : kKitValues) {
        SCOPED_TRACE(v.Stem);
        EXPECT_LE(v.Range.Min, v.Default());
        EXPECT_LE(v.Default(), v.Range.Max);
        // The cast is needed because islower is undefined for a negative char. Digits and hyphens
        // fail as well as capitals.
        for (const char* c = v.PresetKey; *c != '\0'; ++c)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(*c)) || *c == '_') << v.PresetKey;
        keys.insert(v.PresetKey);
    }
    EXPECT_EQ(keys.size(), others + kKitValues.size());  // no key used twice, by anyone
}

TEST(KitValues, RimFactorsHaveTheBevelsRanges) {
    // The table is a generic parameter because the two tables hold different entry types. Stems
    // are compared as text, and one that is not found gives -1 to -1.
    const auto range_of = [](const char* stem, const auto& table) {
        for (const auto& info : table) {
            if (std::string(info.Stem) == stem) return info.Range;
        }
        return IntRange{-1, -1};
    };
    const IntRange lit = range_of("RimLightFactor", kKitValues);
    const IntRange dark = range_of("RimDarkFactor", kKitValues);
    EXPECT_EQ(lit.Min, range_of("LightEdgeFactor", kFactors).Min);
    EXPECT_EQ(lit.Max, range_of("LightEdgeFactor", kFactors).Max);
    EXPECT_EQ(dark.Min, range_of("DarkEdgeFactor", kFactors).Min);
    EXPECT_EQ(dark.Max, range_of("DarkEdgeFactor", kFactors).Max);
}

TEST(KitPixels, ScalesLengthsOfA32PixelTileToTheTileSize) {
    struct Case {
        int32_t value, size, pixels;
    };
    // The exact length is value * size / 32, so 3 at 24 is 2.25 and gives 2. For 1 at 16 the tie
    // of 0.5 would round to 0 but is raised to 1, while a value or a size of 0 stays 0.
    const Case cases[] = {
        {3, 32, 3}, {3, 16, 2},                             // 1.5 rounds to even
        {3, 64, 6}, {6, 16, 3},   {6, 64, 12}, {5, 48, 8},  // 7.5 to even
        {3, 24, 2}, {1, 16, 1},                             // half a pixel is still one
        {0, 64, 0}, {16, 64, 32}, {8, 40, 10}, {1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KitPixels(c.value, c.size), c.pixels) << c.value << " at " << c.size;
}

TEST(TopColor, ZeroFollowsTheBricksAndAChosenColourStays) {
    TileParameters params = DefaultTileParameters();
    KitParameters kit;
    EXPECT_EQ(TopColorOf(kit, params), ScaleColor(kDefaultBrickColor, Factor(85)));
    // The top follows the bricks at 85 percent, so 200 becomes 170 and 100 becomes 85.
    params.BrickColor = MakeColor(200, 100, 0);
    EXPECT_EQ(TopColorOf(kit, params), MakeColor(170, 85, 0));
    kit.TopColor = MakeColor(1, 2, 3);
    EXPECT_EQ(TopColorOf(kit, params), MakeColor(1, 2, 3));
}

TEST(NeighbourMask, ReductionKeepsACornerOnlyWithBothSides) {
    struct Case {
        uint8_t neighbours, mask;
    };
    // In the last case only north is missing, yet both northern corners go with it, as each needs
    // its two sides.
    const Case cases[] = {
        {255, 255},
        {kNorthEast | kSouthEast | kSouthWest | kNorthWest, 0},
        {kNorth | kNorthEast, kNorth},
        {kNorth | kNorthEast | kEast, kNorth | kNorthEast | kEast},
        {kSouth | kSouthWest | kWest | kNorthWest, kSouth | kSouthWest | kWest},
        {255 - kNorth, kEast | kSouthEast | kSouth | kSouthWest | kWest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReducedMask(c.neighbours), c.mask) << int{c.neighbours};
    // Strictly ascending order rules out duplicates and puts mask 0 first and 255 last. A lone
    // corner is no reduced mask, so it has no index.
    for (int32_t i = 1; i < kBlobMaskCount; ++i)
        EXPECT_LT(kBlobMasks[static_cast<std::size_t>(i - 1)],
                  kBlobMasks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(BlobIndexOf(0), 0);
    EXPECT_EQ(BlobIndexOf(255), kBlobMaskCount - 1);
    EXPECT_EQ(BlobIndexOf(kNorthEast), -1);
}

}  // namespace
}  // namespace tessarine
