/*
 * Pins the default tile parameters, the table of adjustable factors and the reset to defaults.
 * DefaultTileParameters is the reference the other values are held against: a default-constructed
 * set becomes equal to it once ApplyDefaultColors has run, and ResetToDefaults must bring a
 * changed state back to it. A default changed on purpose therefore has to be changed here too.
 */
#include "model/tile_parameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/tile_state.h"
#include "support/default_tile_state.h"

namespace tessarine {
namespace {

TEST(TileParameters, DefaultsMatchTheDocumentedTable) {
    const TileParameters p = DefaultTileParameters();
    EXPECT_EQ(p.TileSize, 32);
    EXPECT_EQ(p.Layers, 4);
    EXPECT_EQ(p.MortarSize, 1);
    EXPECT_EQ(p.Plates, 1);
    EXPECT_EQ(p.SeamSize, 1);
    EXPECT_EQ(p.BrickColor, 5267568u);
    EXPECT_EQ(p.MortarColor, MakeColor(45, 38, 32));  // 44.8000007 rounds up to 45
    EXPECT_EQ(p.PlateColor, MakeColor(56, 48, 40));
    // Three quarters of each plate channel: 56, 48, 40 give 42, 36, 30. The plate colour must
    // therefore be known before the seam colour.
    EXPECT_EQ(p.SeamColor, MakeColor(42, 36, 30));  // from the plate colour, not the brick

    struct Factor {
        int16_t TileParameters::*field;
        int value;
    };
    const Factor factors[] = {
        {&TileParameters::NoiseChance, 40},           {&TileParameters::NoiseFactor, 10},
        {&TileParameters::LightEdgeFactor, 115},      {&TileParameters::DarkEdgeFactor, 75},
        {&TileParameters::RoundCornerFactor, 75},     {&TileParameters::TopWallShadowStart, 15},
        {&TileParameters::ShadowStartFactor, 50},     {&TileParameters::ShadowEndFactor, 25},
        {&TileParameters::FloorNoiseChance, 40},      {&TileParameters::FloorNoiseFactor, 10},
        {&TileParameters::PlateLightEdgeFactor, 115}, {&TileParameters::PlateDarkEdgeFactor, 85},
        {&TileParameters::PlateCornerFactor, 75},
    };
    for (const Factor& f : factors)
        EXPECT_EQ(p.*f.field, f.value);
}

TEST(TileParameters, StartUpStateHasNoColoursYet) {
    const TileParameters start;
    EXPECT_EQ(start.BrickColor, 0u);
    EXPECT_EQ(start.SeamColor, 0u);
    TileParameters with_colours = start;
    ApplyDefaultColors(with_colours);
    // Holds only if the constructor already sets the fields that ApplyDefaultColors leaves alone
    // to their defaults.
    EXPECT_EQ(with_colours, DefaultTileParameters());
}

TEST(FactorTable, EachFactorHasItsRangeDefaultAndOwnKey) {
    std::set<std::string> keys;
    for (const FactorInfo& f : kFactors) {
        SCOPED_TRACE(f.Stem);
        EXPECT_LE(f.Range.Min, f.Default());
        EXPECT_LE(f.Default(), f.Range.Max);
        keys.insert(f.PresetKey);
    }
    // A set drops duplicates, so equal sizes mean that no two factors share a key.
    EXPECT_EQ(keys.size(), kFactors.size());
    // Two rows with the same field would make one factor overwrite the other. Comparing pairs
    // needs only !=, where a set would need an order.
    for (size_t i = 0; i < kFactors.size(); ++i)
        for (size_t j = i + 1; j < kFactors.size(); ++j)
            EXPECT_NE(kFactors[i].Field, kFactors[j].Field) << kFactors[i].Stem;
    // These checks go by position, so a row inserted or moved ahead of them breaks them.
    EXPECT_EQ(kFactors[2].Range.Min, 100);  // LightEdgeFactor 100..200
    EXPECT_EQ(kFactors[3].Range.Min, 10);   // DarkEdgeFactor 10..100
    EXPECT_EQ(kFactors[5].Range.Max, 31);   // TopWallShadowStart 0..31
}

TEST(ResetToDefaults, RestoresParametersAndTheDefaultLayoutFromAnyState) {
    TileState s = DefaultTileState();
    const TileState defaults = s;
    s.Params.TileSize = 64;
    s.Params.MortarSize = 2;
    s.Params.Plates = 4;
    s.Params.BrickColor = MakeColor(1, 2, 3);
    s.Params.PlateCornerFactor = 3;
    ResetLayout(s);
    IncreaseBrickCount(s.Params, s.Bricks, 2);
    DecreaseBrickWidth(s.Bricks, 1, 1);
    BuildRects(s);
    // Without a real difference here the checks after the reset would prove nothing.
    ASSERT_NE(s, defaults);

    ResetToDefaults(s);
    EXPECT_EQ(s.Params, DefaultTileParameters());
    EXPECT_EQ(s.Bricks.Grid(1, 1), 7);
    EXPECT_EQ(s.Bricks.Grid(2, 2), 31);
    EXPECT_EQ(s.Bricks.BrickCount(2), 2);
    // No BuildRects call follows the reset, so ResetToDefaults has to rebuild the rectangles
    // itself.
    EXPECT_EQ(s.PlateRects.PlateRect(1), (Rect{1, 1, 31, 31}));
    // Four layers in 32 pixels are 8 high, so layer 4 starts at 24; it ends at 30 because the
    // mortar takes pixel 31.
    EXPECT_EQ(s.Bricks.BrickRect(4, 2), (Rect{16, 24, 30, 30}));
}

}  // namespace
}  // namespace tessarine
