/*
 * Checks the floor tile's seams, plates, bevelled edges and blended corners pixel by pixel. Quiet
 * builds a state without noise and lays out its plates, Render draws it into an empty bitmap, and
 * the result is compared as a picture or at chosen points. Later cases push plate counts, factors
 * and seam sizes to extremes, where drawing must stay inside the tile.
 */
#include "render/floor_tile.h"

#include <gtest/gtest.h>

#include "model/tile_state.h"
#include "support/default_tile_state.h"
#include "support/picture.h"

namespace tessarine {
namespace {

using testing::Palette;
using testing::Picture;
using testing::Runs;

// The edges are the plate colour at 115 and 85 percent, so red 56 gives 64.4 and 47.6, or 64 and
// 48. Corners take 0.75 of the edge and 0.25 of the seam, each rounded alone: the lit red is 48 +
// 10 = 58, the dark one 36 + 10 = 46.
const TColor kSeam = MakeColor(42, 36, 30);
const TColor kPlate = MakeColor(56, 48, 40);
const TColor kLit = MakeColor(64, 55, 46);
const TColor kDark = MakeColor(48, 41, 34);
const TColor kLitCorner = MakeColor(58, 50, 42);
const TColor kDarkCorner = MakeColor(46, 40, 34);

const Palette kFloorPalette = {{'s', kSeam}, {'p', kPlate},     {'L', kLit},
                               {'D', kDark}, {'7', kLitCorner}, {'d', kDarkCorner}};

TileState Quiet(int plates, int seam) {
    TileState s = DefaultTileState();
    // Noise would change pixels at random; with a chance of 0 exact colours can be expected.
    // Plates and SeamSize are set before ResetLayout, since the plate rectangles are derived from
    // them.
    s.Params.FloorNoiseChance = 0;
    s.Params.Plates = plates;
    s.Params.SeamSize = seam;
    ResetLayout(s);
    return s;
}

Bitmap Render(const TileState& s) {
    Bitmap floor;
    RandomSource random(3);
    RenderFloorTile(s.Params, s.PlateRects, floor, random);
    return floor;
}

TEST(FloorTile, OnePlateMatchesTheWorkedExample) {
    // A seam of 1 leaves row 0 and column 0 free, and the plate fills 1 to 31. Three corners are
    // lit; only the bottom-right one is dark.
    std::vector<std::string> expected;
    expected.push_back(Runs({{'s', 32}}));
    expected.push_back(Runs({{'s', 1}, {'7', 1}, {'L', 29}, {'7', 1}}));
    for (int y = 2; y <= 30; ++y)
        expected.push_back(Runs({{'s', 1}, {'L', 1}, {'p', 29}, {'D', 1}}));
    expected.push_back(Runs({{'s', 1}, {'7', 1}, {'D', 29}, {'d', 1}}));
    EXPECT_EQ(Picture(Render(Quiet(1, 1)), kFloorPalette), expected);
}

TEST(FloorTile, FourPlatesFrameEachPlateTheSameWay) {
    const Bitmap floor = Render(Quiet(4, 1));
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        // Seams lie only before each plate, at 0 and 16, so the last row and column belong to
        // plates.
        for (int line : {0, 16}) {
            EXPECT_EQ(floor.Pixel(i, line), kSeam);
            EXPECT_EQ(floor.Pixel(line, i), kSeam);
        }
    }
    // Plate 2 is (17, 1, 31, 15).
    EXPECT_EQ(floor.Pixel(17, 1), kLitCorner);
    EXPECT_EQ(floor.Pixel(31, 1), kLitCorner);
    EXPECT_EQ(floor.Pixel(17, 15), kLitCorner);
    EXPECT_EQ(floor.Pixel(31, 15), kDarkCorner);
    EXPECT_EQ(floor.Pixel(24, 1), kLit);
    EXPECT_EQ(floor.Pixel(31, 8), kDark);
    EXPECT_EQ(floor.Pixel(24, 8), kPlate);

    // Without seams the plates fill the tile, and their corners still blend towards the seam.
    const Bitmap seamless = Render(Quiet(4, 0));
    EXPECT_EQ(seamless.Pixel(0, 0), kLitCorner);
    EXPECT_EQ(seamless.Pixel(16, 16), kLitCorner);
    EXPECT_EQ(seamless.Pixel(15, 15), kDarkCorner);
    EXPECT_EQ(seamless.Pixel(8, 8), kPlate);
}

TEST(FloorTile, FactorsAndPlateCounts) {
    struct Case {
        const char* what;
        int plates, corner, dark;
        TColor plate_colour;
        int x, y;
        TColor expected;
    };
    // At corner factor 90 the top-left corner gets plain 0.9, without the extra 1.2 used for some
    // weights elsewhere. A count of 0 fills the tile with plate colour, whereas -1 leaves bare
    // seam.
    const Case cases[] = {
        {"corner 0 gives the seam colour", 1, 0, 85, kPlate, 31, 31, kSeam},
        {"corner 90 takes 0.9 on the top-left too", 1, 90, 85, kPlate, 1, 1,
         BlendColor(kSeam, kLit, 0.9f)},
        {"smallest dark factor keeps 0.5000001", 1, 75, 10, MakeColor(56, 5, 0), 10, 31,
         MakeColor(6, 1, 0)},
        {"no plates: plain plate colour", 0, 75, 85, kPlate, 0, 0, kPlate},
        {"no plates: no bevel", 0, 75, 85, kPlate, 31, 31, kPlate},
        {"a count of 2 draws one plate", 2, 75, 85, kPlate, 10, 10, kPlate},
        {"a negative count draws none", -1, 75, 85, kPlate, 10, 10, kSeam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileState s = Quiet(c.plates, 1);
        s.Params.PlateCornerFactor = static_cast<int16_t>(c.corner);
        s.Params.PlateDarkEdgeFactor = static_cast<int16_t>(c.dark);
        s.Params.PlateColor = c.plate_colour;
        EXPECT_EQ(Render(s).Pixel(c.x, c.y), c.expected);
    }
}

TEST(FloorTile, PlatesFarOutsideTheTileOnlyChangePixelsInside) {
    // Four overlapping plates a million pixels across: they cover the tile; only the edges
    // that fall inside it (bottom and right ones, at rows and columns 15 and 31) are shaded,
    // and where two plates overlap, twice.
    TileState s = Quiet(4, -1000000);
    const Bitmap floor = Render(s);
    ASSERT_EQ(floor.Width(), 32);
    EXPECT_EQ(floor.Pixel(5, 5), kPlate);
    EXPECT_EQ(floor.Pixel(20, 25), kPlate);
    // Shading twice takes the red from 56 to 48 and then to 41.
    EXPECT_EQ(floor.Pixel(15, 5), ScaleColor(kDark, Factor(85)));
    EXPECT_EQ(floor.Pixel(31, 5), ScaleColor(kDark, Factor(85)));
    EXPECT_EQ(floor.Pixel(0, 0), kPlate);

    // A seam wider than half the tile leaves plates with Right < Left: all seam, corners
    // blended where they land inside.
    const Bitmap inverted = Render(Quiet(4, 20));
    EXPECT_EQ(inverted.Pixel(2, 2), kSeam);
}

}  // namespace
}  // namespace tessarine
