// Tiles mapped onto a game's palette: OKLab distances, the earlier of two equal colours,
// ordered dithering by the place in the tile, and the mapped pixels of whole tiles pinned by
// hashes (docs/palette_dithering.png shows the same cases).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "model/palette.h"
#include "render/palette_mapping.h"
#include "render/render_tiles.h"
#include "support/default_tile_state.h"
#include "support/pixel_hash.h"

namespace tessarine {
namespace {

// A four-colour handheld green palette, darkest first.
const PaletteColors kGreens = {MakeColor(0x0f, 0x38, 0x0f), MakeColor(0x30, 0x62, 0x30),
                               MakeColor(0x8b, 0xac, 0x0f), MakeColor(0x9b, 0xbc, 0x0f)};

// Greys have no A or B part, which black and white check; the three primaries check the signs and
// sizes of both.
TEST(OkLab, GivesThePublishedCoordinates) {
    const struct {
        TColor color;
        double l, a, b;
    } cases[] = {
        {MakeColor(0, 0, 0), 0.0, 0.0, 0.0},
        {MakeColor(255, 255, 255), 1.0, 0.0, 0.0},
        {MakeColor(255, 0, 0), 0.627955, 0.224863, 0.125846},
        {MakeColor(0, 255, 0), 0.866440, -0.233888, 0.179498},
        {MakeColor(0, 0, 255), 0.452014, -0.032457, -0.311528},
    };
    for (const auto& c : cases) {
        const OkLab lab = ToOkLab(c.color);
        EXPECT_NEAR(lab.L, c.l, 1e-4);
        EXPECT_NEAR(lab.A, c.a, 1e-4);
        EXPECT_NEAR(lab.B, c.b, 1e-4);
    }
}

// The squared distance is enough, since it is only compared and a root would not change the order.
// It is computed here apart from the mapper, so the mapper's choice is checked against a second
// calculation.
double Distance(TColor x, TColor y) {
    const OkLab a = ToOkLab(x), b = ToOkLab(y);
    return (a.L - b.L) * (a.L - b.L) + (a.A - b.A) * (a.A - b.A) + (a.B - b.B) * (a.B - b.B);
}

TEST(PaletteMapper, ChoosesTheNearestAndOfEqualOnesTheEarlier) {
    // The same grey at 1 and 3: everything near it goes to 1.
    const TColor grey = MakeColor(128, 128, 128);
    const PaletteColors palette = {MakeColor(0, 0, 0), grey, MakeColor(255, 255, 255), grey,
                                   MakeColor(200, 30, 30)};
    // One mapper answers all the questions below, so answers it has kept from earlier colours are
    // tested along with new ones.
    PaletteMapper mapper(palette);
    EXPECT_EQ(mapper.NearestIndex(grey), 1);
    EXPECT_EQ(mapper.NearestIndex(MakeColor(120, 130, 125)), 1);
    EXPECT_EQ(mapper.NearestIndex(MakeColor(0, 0, 0)), 0);
    EXPECT_EQ(mapper.NearestIndex(MakeColor(210, 20, 40)), 4);
    // Remembered answers are those of a fresh search, for colours met in any order.
    uint32_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the start value is fixed, so
        // each run meets the same 2000 colours.
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after short cycles, so the colour is taken
        // from the upper 24, which also leaves its top byte zero.
        const TColor color = (state >> 8) & 0x00FFFFFFu;
        const int32_t chosen = mapper.NearestIndex(color);
        const double best = Distance(color, palette[static_cast<size_t>(chosen)]);
        for (size_t k = 0; k < palette.size(); ++k) {
            const double d = Distance(color, palette[k]);
            EXPECT_GE(d, best);
            // Exact comparison of doubles works here because the two greys are the same input and
            // go through the same calculation. Had the mapper chosen 3, the grey at k = 1 would be
            // equal and the check 1 >= 3 would fail.
            if (d == best) {
                EXPECT_GE(static_cast<int32_t>(k), chosen);
            }
        }
    }
}

TEST(PaletteMapper, MatchesByLightnessAndHueNotByRgbNumbers) {
    // In RGB, dark blue (0, 0, 90) is nearer to black than to navy (20, 20, 140), although it
    // looks like the navy; OKLab sees it so.
    const PaletteColors palette = {MakeColor(0, 0, 0), MakeColor(20, 20, 140)};
    PaletteMapper mapper(palette);
    EXPECT_EQ(mapper.NearestIndex(MakeColor(0, 0, 90)), 1);
}

TEST(BayerMatrix, IsTheClassicOrderOfThresholds) {
    // Row by row, 4 numbers to a row, so the second row starts with 12.
    EXPECT_EQ(BayerMatrix(4),
              (std::vector<int32_t>{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5}));
    std::vector<int32_t> eight = BayerMatrix(8);
    // An assertion, because the lines below index into the vector and must not run on a shorter
    // one.
    ASSERT_EQ(eight.size(), 64u);
    EXPECT_EQ(eight[0], 0);
    // The values picked here are four times those at the same places of the 4 x 4 matrix: 8 gives
    // 32, and the 4 at (1, 1) gives 16.
    EXPECT_EQ(eight[1], 32);
    EXPECT_EQ(eight[9], 16);  // (1, 1)
    // After sorting, number i must stand at place i, which holds only if each of 0 to 63 occurs
    // exactly once. A missing or doubled threshold would shift the rest.
    std::sort(eight.begin(), eight.end());
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(eight[static_cast<size_t>(i)], i);
}

Bitmap Flat(int32_t side, TColor color) {
    Bitmap image(side, side);
    image.Fill(color);
    return image;
}

TEST(PaletteMapper, DitheringMixesTheTwoNearestColoursOfAFlatArea) {
    const PaletteColors palette = {MakeColor(0, 0, 0), MakeColor(64, 64, 64)};
    // Halfway between the entries in RGB, so the thresholds have room to push pixels to either
    // side. Without dithering equal pixels all get the same entry, hence one colour.
    const TColor between = MakeColor(32, 32, 32);
    const struct {
        DitherMode mode;
        size_t colours;
    } cases[] = {{DitherMode::None, 1}, {DitherMode::Bayer4, 2}, {DitherMode::Bayer8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.mode).Name);
        // 16 is a multiple of both matrix sides, so each matrix fits a whole number of times and
        // all its thresholds are used.
        Bitmap image = Flat(16, between);
        PaletteMapper(palette).MapImage(image, c.mode);
        std::set<TColor> seen;
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x)
                seen.insert(image.Pixel(x, y));
        }
        EXPECT_EQ(seen.size(), c.colours);
        // The number of colours alone would also be right for two colours that are not in the
        // palette.
        for (const TColor color : seen)
            EXPECT_TRUE(color == palette[0] || color == palette[1]);
    }
}

TEST(PaletteMapper, TheThresholdIsTakenByThePlaceInTheTileSoTilesRepeatSeamlessly) {
    TileState state = DefaultTileState();
    TileImages tiles;
    RandomSource random(5);
    RenderTiles(state, tiles, random);
    const int32_t side = tiles.Wall.Width();
    // Four copies of the tile mapped as one image equal four copies of the mapped tile.
    Bitmap four(2 * side, 2 * side);
    // k runs through the quarters row by row: k = 1 lands at (side, 0), k = 2 at (0, side) and k =
    // 3 at (side, side).
    for (int32_t k = 0; k < 4; ++k)
        four.Draw(tiles.Wall, (k % 2) * side, (k / 2) * side);
    for (const DitherMode mode : {DitherMode::Bayer4, DitherMode::Bayer8}) {
        SCOPED_TRACE(InfoOf(mode).Name);
        Bitmap tile = tiles.Wall;
        // Both start from unmapped pixels. The tile is 32 wide, a multiple of 4 and 8, so column
        // 35 of the large image has the same place in the matrix as column 3 of the tile, and the
        // two mappings must agree across the joins.
        Bitmap whole = four;
        PaletteMapper(kGreens).MapImage(tile, mode);
        PaletteMapper(kGreens).MapImage(whole, mode);
        Bitmap expected(2 * side, 2 * side);
        for (int32_t k = 0; k < 4; ++k)
            expected.Draw(tile, (k % 2) * side, (k / 2) * side);
        EXPECT_TRUE(whole == expected);
    }
}

TEST(MapToPalette, LeavesTilesAloneWithoutAPaletteAndFindsTheBackground) {
    TileImages tiles;
    tiles.Wall = Flat(4, MakeColor(1, 2, 3));
    // A copy taken before the call, since MapToPalette changes the tiles it is given.
    const TileImages before = tiles;
    MapToPalette(tiles, {}, DitherMode::Bayer8);
    EXPECT_TRUE(tiles.Wall == before.Wall);
    // An empty palette has no first entry to return, so the answer is 0; otherwise it is the first
    // colour.
    EXPECT_EQ(PaletteBackground({}), 0u);
    EXPECT_EQ(PaletteBackground(kGreens), kGreens[0]);
}

// The default tiles at 32 px, seed 7, on the four greens. Looked at once, as
// docs/palette_dithering.png shows them, and pinned here.
TEST(MapToPalette, KeepsEveryPixelOfTheDefaultTilesOnASmallPalette) {
    const struct {
        DitherMode mode;
        uint64_t wall, wall_top, floor;
    } cases[] = {
        {DitherMode::None, 0xAFF6984B4354DEEFull, 0xB057168FD2F71385ull, 0x380542D5082487C5ull},
        {DitherMode::Bayer4, 0x23AB878983E76E8Dull, 0x9900AD161265C3ADull, 0xB9BA10D92AE102FFull},
        {DitherMode::Bayer8, 0x459DB8E5F5EFC535ull, 0x3149CA593A471AF5ull, 0xD2713A6D9D9A2AE5ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.mode).Name);
        TileState state = DefaultTileState();
        TileImages tiles;
        // A new source with the same seed for each mode, so all three map the same noisy tiles and
        // their hashes differ by the mapping alone.
        RandomSource random(7);
        RenderTiles(state, tiles, random);
        MapToPalette(tiles, kGreens, c.mode);
        // Compared as hex text, so a failure prints the hash in the form used in the table.
        EXPECT_EQ(Hex(HashOf(tiles.Wall)), Hex(c.wall));
        EXPECT_EQ(Hex(HashOf(tiles.WallTop)), Hex(c.wall_top));
        EXPECT_EQ(Hex(HashOf(tiles.Floor)), Hex(c.floor));
        // The hashes say only that something moved; this says whether a pixel left the palette.
        for (const Bitmap* tile : {&tiles.Wall, &tiles.WallTop, &tiles.Floor}) {
            for (int32_t y = 0; y < tile->Height(); ++y) {
                for (int32_t x = 0; x < tile->Width(); ++x) {
                    ASSERT_NE(std::find(kGreens.begin(), kGreens.end(), tile->Pixel(x, y)),
                              kGreens.end());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
