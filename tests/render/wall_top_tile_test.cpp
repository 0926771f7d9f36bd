/*
 * Checks how a wall tile is darkened into its top variant, from the arithmetic up to the pixels.
 * The first tests pin down the row where the shadow starts for a tile size and the factor applied
 * to each row from there down. The later ones render a wall, build the top from that finished
 * bitmap and compare colours. Random sources have fixed seeds, and the tests that expect literal
 * colours switch noise off.
 */
#include "render/wall_top_tile.h"

#include <gtest/gtest.h>

#include "model/tile_state.h"
#include "render/render_tiles.h"
#include "render/wall_tile.h"
#include "support/default_tile_state.h"

namespace tessarine {
namespace {

// The start is given on a scale of 32 rows. What gets scaled and rounded is the distance to the
// bottom edge, which is then taken off the size: for 48 and 1, 1.5 x 31 = 46.5 rounds to the even
// 46, so the row is 2.
TEST(ShadowStartRow, ScalesTheDistanceToTheBottomEdge) {
    struct Case {
        int size, start, row;
    };
    const Case cases[] = {
        {32, 15, 15},
        {32, 0, 0},
        {32, 31, 31},
        // 48: 1.5 x (32 - v), ties to even; rounding halves up would give 1, 4, 7, 10.
        {48, 1, 2},
        {48, 3, 4},
        {48, 5, 8},
        {48, 7, 10},
        {48, 15, 22},
        {48, 17, 26},
        {48, 14, 21},
        {48, 0, 0},
        {48, 31, 46},
        {64, 15, 30},
        {64, 0, 0},
        {64, 31, 62},
        // 16 and 24 alike: 0.5 and 0.75 x (32 - v), ties to even.
        {16, 15, 8},
        {16, 17, 8},
        {16, 30, 15},
        {16, 31, 16},  // half a row rounds to none
        {16, 0, 0},
        {24, 15, 11},
        {24, 31, 23},
        {24, 0, 0},
        {40, 15, 15},  // any other size counts rows as given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.start));
        EXPECT_EQ(ShadowStartRow(c.size, c.start), c.row);
    }
}

// The step is the start factor minus the end factor, divided by one more than the number of shaded
// rows. At size 32 that is 0.25 / 18 = 0.0138889, and the last of the 17 rows gets 0.5 - 16 x
// 0.0138889 = 0.2777778.
TEST(ShadowGradient, DefaultFactorsPerTileSize) {
    struct Case {
        int size, first_row;
        size_t rows;
        float step;
        float second, third, fourth;
        float bottom;
    };
    const Case cases[] = {
        {32, 15, 17, 0.013888888992369175f, 0.4861111f, 0.47222221f, 0.45833331f,
         0.27777767181396484f},
        {48, 22, 26, 0.009259259328246117f, 0.49074075f, 0.48148149f, 0.47222224f,
         0.2685186564922333f},
        {64, 30, 34, 0.0071428571827709675f, 0.49285713f, 0.48571426f, 0.47857139f,
         0.26428523659706116f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TileParameters p = DefaultTileParameters();
        p.TileSize = c.size;
        const ShadowGradient g = ShadowGradientFor(p);
        EXPECT_EQ(g.FirstRow, c.first_row);
        EXPECT_EQ(g.Step, c.step);
        // The shadow runs down to the bottom edge, so the count is the size minus the first row,
        // as in 48 - 22 = 26. This must be fatal because the lines below index into the factors.
        ASSERT_EQ(g.RowFactors.size(), c.rows);
        EXPECT_EQ(g.RowFactors[0], 0.5f);
        EXPECT_NEAR(g.RowFactors[1], c.second, 4e-8);
        EXPECT_NEAR(g.RowFactors[2], c.third, 4e-8);
        EXPECT_NEAR(g.RowFactors[3], c.fourth, 4e-8);
        EXPECT_EQ(g.RowFactors.back(), c.bottom);  // two steps short of the end factor
    }
}

TEST(ShadowGradient, StartAndEndFactorEdgeCases) {
    struct Case {
        const char* what;
        int start, end;
        float first, last;
    };
    const Case cases[] = {
        // 0.4 in single minus 0.4 in double leaves a step of 3e-10, too small to move 0.4f.
        {"equal: one factor throughout", 40, 40, 0.4f, 0.4f},
        {"100/100 keeps the rows", 100, 100, 1.0f, 1.0f},
        {"0/0 blackens the rows", 0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileParameters p = DefaultTileParameters();
        p.ShadowStartFactor = static_cast<int16_t>(c.start);
        p.ShadowEndFactor = static_cast<int16_t>(c.end);
        const ShadowGradient g = ShadowGradientFor(p);
        for (float f : g.RowFactors)
            EXPECT_EQ(f, c.first);
        EXPECT_EQ(g.RowFactors.back(), c.last);
    }
    // Start below end: the factor grows downwards and still stops two steps short.
    TileParameters p = DefaultTileParameters();
    p.ShadowStartFactor = 25;
    p.ShadowEndFactor = 50;
    const ShadowGradient g = ShadowGradientFor(p);
    EXPECT_LT(g.Step, 0.0f);
    EXPECT_GT(g.RowFactors.back(), g.RowFactors.front());
    // The step is -0.25 / 18, so the last of 17 rows has 0.25 + 16 x 0.0138889 = 0.4722222, which
    // is 0.5 plus two negative steps.
    EXPECT_NEAR(g.RowFactors.back(), 0.5f + 2 * g.Step, 1e-6);
}

struct Rendered {
    Bitmap wall, top;
};

// The wall must be rendered first, since the top is computed from its pixels. The top takes no
// random source of its own.
Rendered Render(const TileState& s) {
    Rendered r;
    RandomSource random(99);
    RenderWallTile(s.Params, s.Bricks, r.wall, random);
    RenderWallTopTile(s.Params, r.wall, r.top);
    return r;
}

// Without noise a pixel depends only on the parameters and the layout, so colours can be written
// as literals.
TileState Quiet() {
    TileState s = DefaultTileState();
    s.Params.NoiseChance = 0;
    return s;
}

TEST(WallTopTile, DefaultWallRowsAtTheStartOfTheShadow) {
    const Rendered r = Render(Quiet());
    for (int x = 0; x < 32; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(r.top.Pixel(x, 14), r.wall.Pixel(x, 14));    // above the shadow: untouched
        EXPECT_EQ(r.top.Pixel(x, 15), MakeColor(22, 19, 16));  // mortar x 0.5, 22.5 -> 22
    }
    // Row 16, the lit top of course 3, by 0.4861111.
    EXPECT_EQ(r.wall.Pixel(20, 16), MakeColor(129, 110, 92));
    // Each channel is scaled and rounded on its own: 129 gives 62.7 and so 63, 110 gives 53.5
    // (just below the half) and so 53, 92 gives 44.7 and so 45.
    EXPECT_EQ(r.top.Pixel(20, 16), MakeColor(63, 53, 45));
}

TEST(WallTopTile, WithoutMortarTheRowAboveTheShadowIsLit) {
    TileState s = Quiet();
    s.Params.MortarSize = 0;
    // Mortar size and tile size shape the brick rectangles, so the layout is rebuilt after
    // changing them and before rendering.
    ResetLayout(s);
    const Rendered r = Render(s);
    EXPECT_EQ(r.top.Pixel(3, 13), MakeColor(112, 96, 80));
    EXPECT_EQ(r.top.Pixel(3, 14), MakeColor(129, 110, 92));
    EXPECT_EQ(r.top.Pixel(3, 15), MakeColor(56, 48, 40));

    // A shadow starting at row 0 has no row above it to light.
    s.Params.TopWallShadowStart = 0;
    const Rendered from_top = Render(s);
    EXPECT_EQ(from_top.top.Pixel(3, 0), MakeColor(56, 48, 40));
}

// With the default mortar no row above the shadow is lit, so the expected top is the plain wall
// down to the first shaded row and the scaled wall below it. Noise at full chance would expose a
// top that drew random numbers of its own.
TEST(WallTopTile, CarriesExactlyTheWallsNoise) {
    for (int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        TileState s = DefaultTileState();
        s.Params.TileSize = size;
        s.Params.NoiseChance = 100;
        s.Params.NoiseFactor = 50;
        ResetLayout(s);
        TileImages images;
        RandomSource random(2026);
        RenderTiles(s, images, random);
        const ShadowGradient g = ShadowGradientFor(s.Params);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const TColor wall = images.Wall.Pixel(x, y);
                // Factors are indexed from the start of the shadow, not from the top of the tile:
                // at size 16 it starts at row 8, so row 8 uses factor 0.
                const TColor expected =
                    y < g.FirstRow ? wall : ScaleColor(wall, g.RowFactors[y - g.FirstRow]);
                ASSERT_EQ(images.WallTop.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
