#include "render/wall_tile.h"

#include <gtest/gtest.h>

#include "model/tile_state.h"
#include "support/default_tile_state.h"
#include "support/picture.h"

namespace tessarine {
namespace {

using testing::Palette;
using testing::Picture;
using testing::Runs;

const TColor kBrick = MakeColor(112, 96, 80);
const TColor kMortar = MakeColor(45, 38, 32);
const TColor kLit = MakeColor(129, 110, 92);
const TColor kDark = MakeColor(84, 72, 60);

// L lit, 9 lit blended at 0.9 (top-left corners), 7 lit blended at 0.75, b brick, D dark,
// d dark blended at 0.75, m mortar.
const Palette kWallPalette = {
    {'L', kLit},
    {'9', MakeColor(120, 103, 86)},
    {'7', MakeColor(108, 92, 77)},
    {'b', kBrick},
    {'D', kDark},
    {'d', MakeColor(74, 64, 53)},
    {'m', kMortar},
};

TileState Quiet(int size = 32) {
    TileState s = DefaultTileState();
    s.Params.TileSize = size;
    s.Params.NoiseChance = 0;
    ResetLayout(s);
    return s;
}

Bitmap Render(const TileState& s) {
    Bitmap wall;
    RandomSource random(1);
    RenderWallTile(s.Params, s.Bricks, wall, random);
    return wall;
}

// Courses 1 and 3 (joints 7 and 23): brick 1 continues the remainder brick across the left
// border, the remainder brick crosses the right border.
const std::vector<std::string> kCourse1 = {
    Runs({{'L', 6},
          {'7', 1},
          {'m', 1},
          {'9', 1},
          {'L', 13},
          {'7', 1},
          {'m', 1},
          {'9', 1},
          {'L', 7}}),
    Runs({{'b', 6},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 13},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 7}}),
    Runs({{'b', 6},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 13},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 7}}),
    Runs({{'b', 6},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 13},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 7}}),
    Runs({{'b', 6},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 13},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 7}}),
    Runs({{'b', 6},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 13},
          {'D', 1},
          {'m', 1},
          {'L', 1},
          {'b', 7}}),
    Runs({{'D', 6},
          {'d', 1},
          {'m', 1},
          {'7', 1},
          {'D', 13},
          {'d', 1},
          {'m', 1},
          {'7', 1},
          {'D', 7}}),
    Runs({{'m', 32}}),
};

// Courses 2 and 4 (joints 15 and 31): the last joint sits on the right border, so no brick
// crosses it and brick 1 is an ordinary brick with a lit column 0.
const std::vector<std::string> kCourse2 = {
    Runs({{'9', 1}, {'L', 13}, {'7', 1}, {'m', 1}, {'9', 1}, {'L', 13}, {'7', 1}, {'m', 1}}),
    Runs({{'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}}),
    Runs({{'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}}),
    Runs({{'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}}),
    Runs({{'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}}),
    Runs({{'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 13}, {'D', 1}, {'m', 1}}),
    Runs({{'7', 1}, {'D', 13}, {'d', 1}, {'m', 1}, {'7', 1}, {'D', 13}, {'d', 1}, {'m', 1}}),
    Runs({{'m', 32}}),
};

TEST(WallTile, DefaultWallWithoutNoiseMatchesTheWorkedExample) {
    const Bitmap wall = Render(Quiet());
    ASSERT_EQ(wall.Width(), 32);
    ASSERT_EQ(wall.Height(), 32);
    EXPECT_EQ(Picture(wall, kWallPalette, 0, 7), kCourse1);
    EXPECT_EQ(Picture(wall, kWallPalette, 8, 15), kCourse2);
    EXPECT_EQ(Picture(wall, kWallPalette, 16, 23), kCourse1);
    EXPECT_EQ(Picture(wall, kWallPalette, 24, 31), kCourse2);
}

TEST(WallTile, NarrowedLastBrickTurnsTheFirstIntoALeftBorderBrick) {
    TileState s = Quiet();
    DecreaseBrickWidth(s.Bricks, 2, 2);
    BuildRects(s);
    const auto course2 = Picture(Render(s), kWallPalette, 8, 14);
    // Column 0 keeps its unblended lit top, brick colour below, and a dark bottom; column 31
    // is a one-column brick, lit at 0.9 on top, lit, and lit at 0.75 at the bottom.
    const std::vector<std::string> expected = {
        Runs({{'L', 14}, {'7', 1}, {'m', 1}, {'9', 1}, {'L', 12}, {'7', 1}, {'m', 1}, {'9', 1}}),
        Runs({{'b', 14}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 12}, {'D', 1}, {'m', 1}, {'L', 1}}),
        Runs({{'b', 14}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 12}, {'D', 1}, {'m', 1}, {'L', 1}}),
        Runs({{'b', 14}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 12}, {'D', 1}, {'m', 1}, {'L', 1}}),
        Runs({{'b', 14}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 12}, {'D', 1}, {'m', 1}, {'L', 1}}),
        Runs({{'b', 14}, {'D', 1}, {'m', 1}, {'L', 1}, {'b', 12}, {'D', 1}, {'m', 1}, {'L', 1}}),
        Runs({{'D', 14}, {'d', 1}, {'m', 1}, {'7', 1}, {'D', 12}, {'d', 1}, {'m', 1}, {'7', 1}}),
    };
    EXPECT_EQ(course2, expected);
}

TEST(WallTile, EdgeAndCornerFactorsChangeOnlyTheirPixels) {
    struct Case {
        const char* what;
        int light, dark, corner;
        // Course 2, brick 2 (16..30, rows 8..14): its four corners and an inner pixel.
        TColor top_left, top_right, bottom_left, bottom_right, inside;
    };
    const TColor blend90_lit = BlendColor(kMortar, kLit, 0.9f);
    const TColor blend90_dark = BlendColor(kMortar, kDark, 0.9f);
    const Case cases[] = {
        {"flat bricks", 100, 100, 100, kBrick, kBrick, kBrick, kBrick, kBrick},
        {"corner 0 gives mortar, also top-left", 115, 75, 0, kMortar, kMortar, kMortar, kMortar,
         kBrick},
        {"corner 90 caps top-left at 1", 115, 75, 90, kLit, blend90_lit, blend90_lit, blend90_dark,
         kBrick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileState s = Quiet();
        s.Params.LightEdgeFactor = static_cast<int16_t>(c.light);
        s.Params.DarkEdgeFactor = static_cast<int16_t>(c.dark);
        s.Params.RoundCornerFactor = static_cast<int16_t>(c.corner);
        const Bitmap wall = Render(s);
        EXPECT_EQ(wall.Pixel(16, 8), c.top_left);
        EXPECT_EQ(wall.Pixel(30, 8), c.top_right);
        EXPECT_EQ(wall.Pixel(16, 14), c.bottom_left);
        EXPECT_EQ(wall.Pixel(30, 14), c.bottom_right);
        EXPECT_EQ(wall.Pixel(20, 11), c.inside);
        EXPECT_EQ(wall.Pixel(15, 11), kMortar);
    }
}

TEST(WallTile, WithoutMortarIsPlainBrickWhateverTheFactors) {
    TileState s = Quiet(48);
    s.Params.MortarSize = 0;
    s.Params.LightEdgeFactor = 200;
    s.Params.RoundCornerFactor = 0;
    ResetLayout(s);
    const Bitmap wall = Render(s);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(wall.Pixel(x, y), kBrick) << x << "," << y;
}

TEST(WallTile, RowsBelowTheLastCourseOfFewerLayersStayPlainBrick) {
    TileState s = Quiet();
    s.Params.Layers = 3;  // courses of 9 rows: 0..8, 10..18, 20..28; bed line 29
    ResetLayout(s);
    const Bitmap wall = Render(s);
    EXPECT_EQ(wall.Pixel(3, 29), kMortar);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(wall.Pixel(x, 30), kBrick);
        EXPECT_EQ(wall.Pixel(x, 31), kBrick);
    }
}

TEST(WallTile, JointsFarOutsideTheTileOnlyChangePixelsInside) {
    TileState s = Quiet();
    s.Bricks.BrickCount(1) = 1;
    s.Bricks.Grid(1, 1) = 2000000000;  // brick 1 now spans the whole course and beyond
    s.Bricks.Grid(2, 1) = -2000000000;
    s.Params.MortarSize = 2;
    BuildRects(s);
    const Bitmap wall = Render(s);
    ASSERT_EQ(wall.Width(), 32);
    EXPECT_EQ(wall.Pixel(5, 3), kBrick);   // inside brick 1 of course 1, nothing drawn over it
    EXPECT_EQ(wall.Pixel(5, 6), kMortar);  // course 1's bed line (rows of 6: 0..5, bed 6..7)
    EXPECT_EQ(wall.Pixel(31, 0), kLit);    // its top edge runs to the right border
    EXPECT_EQ(wall.Pixel(0, 5), kDark);    // a left-border brick: dark from its first column
}

}  // namespace
}  // namespace tessarine
