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
#include "support/game_palettes.h"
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

// The default tiles at 32 px, seed 7, on the four greens, mapped pixel by pixel without the
// renderer's marks (the nearest colour and the dithering alone), pinned here.
// docs/palette_dithering.png shows the same tiles as the program maps them, with their marks.
TEST(MapToPalette, KeepsEveryPixelOfTheDefaultTilesOnASmallPalette) {
    const struct {
        DitherMode mode;
        uint64_t wall, wall_top, floor;
    } cases[] = {
        {DitherMode::None, 0xAFF6984B4354DEEFull, 0xB057168FD2F71385ull, 0x380542D5082487C5ull},
        {DitherMode::Bayer4, 0xBC42327BB65A2D17ull, 0x80388BC557FF7B27ull, 0x4F43F0DEE70F61F5ull},
        {DitherMode::Bayer8, 0xBF6E791005409BC5ull, 0x80388BC557FF7B27ull, 0x30C76577B872EFE5ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.mode).Name);
        TileState state = DefaultTileState();
        TileImages tiles;
        RandomSource random(7);
        RenderTiles(state, tiles, random);
        MapToPalette(tiles, kGreens, c.mode);
        EXPECT_EQ(Hex(HashOf(tiles.Wall)), Hex(c.wall));
        EXPECT_EQ(Hex(HashOf(tiles.WallTop)), Hex(c.wall_top));
        EXPECT_EQ(Hex(HashOf(tiles.Floor)), Hex(c.floor));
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

// The default tiles at a size, seed 7, rendered with their marks and mapped as every
// variant is (map/variants.cpp: RenderVariant).
struct MappedTiles {
    TileImages tiles;
    TileMarks marks;
};

MappedTiles MapDefaultTiles(const PaletteColors& palette, DitherMode mode, int32_t size = 32) {
    TileState state = DefaultTileState();
    state.Params.TileSize = size;
    ResetLayout(state);
    MappedTiles mapped;
    RandomSource random(7);
    RenderTiles(state, mapped.tiles, random, &mapped.marks);
    MapToPalette(mapped.tiles, palette, mode, &mapped.marks);
    return mapped;
}

const struct {
    const char* name;
    const PaletteColors* colors;
} kGamePalettes[] = {{"PICO-8", &kPico8}, {"DawnBringer 16", &kDawnBringer16}};

// Looked at in docs/palette_shading.png (the same tiles in the room, before and after) and
// pinned here.
TEST(MapToPalette, GivesTheDefaultTilesOnGamePalettesWithTheirShading) {
    const struct {
        const PaletteColors* palette;
        DitherMode mode;
        uint64_t wall, wall_top, floor;
    } cases[] = {
        {&kPico8, DitherMode::None, 0xD597EF028A722A10ull, 0xCF0AEF3946C3088Eull,
         0x31B9998863186FB0ull},
        {&kPico8, DitherMode::Bayer4, 0x0C7A4F3585646258ull, 0x90D9B8BC2014A29Cull,
         0x82EBF14288744D0Eull},
        {&kPico8, DitherMode::Bayer8, 0x7D5D257060C529A8ull, 0x7D602D11A9AD0888ull,
         0x82EBF14288744D0Eull},
        {&kDawnBringer16, DitherMode::None, 0x26C4B4A50207A39Aull, 0x73DB275C6C4AFDCEull,
         0x210E67997C4EB7EBull},
        {&kDawnBringer16, DitherMode::Bayer4, 0x41C3F3858049EAEDull, 0x4E48FEF806EBB24Cull,
         0x76AC95E7C0C73516ull},
        {&kDawnBringer16, DitherMode::Bayer8, 0x41C3F3858049EAEDull, 0xED9012D8FB53AC4Cull,
         0xA96A968373535D86ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.palette == &kPico8 ? "PICO-8 " : "DawnBringer 16 ") +
                     InfoOf(c.mode).Name);
        const MappedTiles mapped = MapDefaultTiles(*c.palette, c.mode);
        EXPECT_EQ(Hex(HashOf(mapped.tiles.Wall)), Hex(c.wall));
        EXPECT_EQ(Hex(HashOf(mapped.tiles.WallTop)), Hex(c.wall_top));
        EXPECT_EQ(Hex(HashOf(mapped.tiles.Floor)), Hex(c.floor));
    }
}

double LightnessOf(TColor color) {
    return ToOkLab(color).L;
}

// Holds an edge pixel against the unshaded pixels of the region it borders: lit, it must be
// lighter than every one of them, darkened darker, wherever the palette has such a colour.
class EdgeCheck {
  public:
    EdgeCheck(const Bitmap& mapped, const ShadingMarks& marks, const PaletteColors& palette)
        : mapped_(mapped), marks_(marks) {
        for (const TColor c : palette) {
            lightest_ = std::max(lightest_, LightnessOf(c));
            darkest_ = std::min(darkest_, LightnessOf(c));
        }
    }

    void Edge(int32_t x, int32_t y, bool lit, const Rect& region) {
        double high = -1, low = 2;
        for (int32_t ry = region.Top; ry <= region.Bottom; ++ry) {
            for (int32_t rx = region.Left; rx <= region.Right; ++rx) {
                if (marks_.ShadeAt(rx, ry) != kUnshaded) continue;
                high = std::max(high, LightnessOf(mapped_.Pixel(rx, ry)));
                low = std::min(low, LightnessOf(mapped_.Pixel(rx, ry)));
            }
        }
        if (high < 0) return;  // no unshaded pixel to hold it against
        const double edge = LightnessOf(mapped_.Pixel(x, y));
        if (lit && lightest_ > high + 1e-9) {
            ++checked_;
            EXPECT_GT(edge, high) << "lit pixel " << x << ", " << y;
        } else if (!lit && darkest_ < low - 1e-9) {
            ++checked_;
            EXPECT_LT(edge, low) << "dark pixel " << x << ", " << y;
        }
    }

    // The edges of a bevelled rectangle, corners left out: lit along the top and (with
    // `left`) the left, dark along the bottom and (with `right`) the right.
    void Bevel(const Rect& r, bool left, bool right) {
        for (int32_t x = r.Left + 1; x < r.Right; ++x) {
            Edge(x, r.Top, true, r);
            Edge(x, r.Bottom, false, r);
        }
        for (int32_t y = r.Top + 1; y < r.Bottom; ++y) {
            if (left) Edge(r.Left, y, true, r);
            if (right) Edge(r.Right, y, false, r);
        }
    }

    // The side edges row by row, each against its own row: under the wall-top's shadow every
    // row has a body of its own.
    void SidesByRow(const Rect& r, bool left, bool right) {
        for (int32_t y = r.Top + 1; y < r.Bottom; ++y) {
            const Rect row{r.Left, y, r.Right, y};
            if (left) Edge(r.Left, y, true, row);
            if (right) Edge(r.Right, y, false, row);
        }
    }

    int checked() const { return checked_; }

  private:
    const Bitmap& mapped_;
    const ShadingMarks& marks_;
    double lightest_ = -1, darkest_ = 2;
    int checked_ = 0;
};

TEST(MapToPalette, EveryBevelEdgeStaysLighterOrDarkerThanItsBrickOrPlate) {
    for (const auto& p : kGamePalettes) {
        for (const DitherInfo& mode : DitherModes()) {
            for (const int32_t size : {16, 32}) {
                SCOPED_TRACE(std::string(p.name) + " " + mode.Name + " " + std::to_string(size));
                const MappedTiles mapped = MapDefaultTiles(*p.colors, mode.Mode, size);
                TileState state = DefaultTileState();
                state.Params.TileSize = size;
                ResetLayout(state);
                const TileParameters& params = state.Params;
                EdgeCheck wall(mapped.tiles.Wall, mapped.marks.Wall, *p.colors);
                EdgeCheck wall_top(mapped.tiles.WallTop, mapped.marks.WallTop, *p.colors);
                for (int32_t c = 1; c <= params.Layers; ++c) {
                    const int32_t count = state.Bricks.RectCount(c);
                    const bool wraps = state.Bricks.BrickRect(c, count).Right >= size - 1;
                    for (int32_t k = 1; k <= count; ++k) {
                        const Rect& r = state.Bricks.BrickRect(c, k);
                        const bool left = !(k == 1 && wraps);
                        const bool right = r.Right < size - 1;
                        wall.Bevel(r, left, right);
                        wall_top.SidesByRow(r, left, right);
                    }
                }
                EdgeCheck floor(mapped.tiles.Floor, mapped.marks.Floor, *p.colors);
                for (int32_t k = 1; k <= params.Plates; ++k)
                    floor.Bevel(state.PlateRects.PlateRect(k), true, true);
                EXPECT_GT(wall.checked(), 0);
                EXPECT_GT(wall_top.checked(), 0);
                EXPECT_GT(floor.checked(), 0);
            }
        }
    }
}

TEST(MapToPalette, NoiseNeverGoesTheOtherWayFromItsBodysColour) {
    for (const auto& p : kGamePalettes) {
        SCOPED_TRACE(p.name);
        const MappedTiles mapped = MapDefaultTiles(*p.colors, DitherMode::None);
        PaletteMapper mapper(*p.colors);
        int nudged = 0;
        for (const auto& [image, marks] : {std::pair{&mapped.tiles.Wall, &mapped.marks.Wall},
                                           std::pair{&mapped.tiles.Floor, &mapped.marks.Floor}}) {
            for (int32_t y = 0; y < image->Height(); ++y) {
                for (int32_t x = 0; x < image->Width(); ++x) {
                    const int8_t shade = marks->ShadeAt(x, y);
                    if (shade != kNoiseLighter && shade != kNoiseDarker) continue;
                    ++nudged;
                    const double own = LightnessOf(mapper.Nearest(marks->Body.Pixel(x, y)));
                    const double now = LightnessOf(image->Pixel(x, y));
                    if (shade == kNoiseLighter) {
                        EXPECT_GE(now, own - 1e-9);
                    } else {
                        EXPECT_LE(now, own + 1e-9);
                    }
                }
            }
        }
        EXPECT_GT(nudged, 100);
    }
}

TEST(PaletteMapper, AColourOnAPaletteEntryStaysFlatAndOneBetweenTwoMixesInProportion) {
    // Black, a grey and white: the grey is flat, a colour a quarter of the way (in OKLab) from
    // black to the grey takes the grey at about a quarter of the places.
    const TColor grey = MakeColor(119, 119, 119);
    const PaletteColors palette = {MakeColor(0, 0, 0), grey, MakeColor(255, 255, 255)};
    for (const DitherMode mode : {DitherMode::Bayer4, DitherMode::Bayer8}) {
        SCOPED_TRACE(InfoOf(mode).Name);
        Bitmap flat = Flat(16, grey);
        PaletteMapper(palette).MapImage(flat, mode);
        EXPECT_TRUE(flat == Flat(16, grey));
        for (const auto& [color, share] :
             {std::pair{MakeColor(10, 10, 10), 0.25}, std::pair{MakeColor(185, 185, 185), 0.5}}) {
            Bitmap image = Flat(16, color);
            PaletteMapper(palette).MapImage(image, mode);
            // The grey's share: of the pixels that are not the other colour.
            int32_t greys = 0;
            for (int32_t y = 0; y < 16; ++y) {
                for (int32_t x = 0; x < 16; ++x)
                    greys += image.Pixel(x, y) == grey ? 1 : 0;
            }
            const double lighter = color == MakeColor(10, 10, 10) ? greys : 256 - greys;
            EXPECT_NEAR(lighter / 256.0, share, 0.07) << Hex(color);
        }
    }
}

}  // namespace
}  // namespace tessarine

namespace tessarine {
namespace {

// A body's ramp as a pixel artist builds it on the two game palettes: lighter steps turn
// towards yellow, darker ones towards purple, the noise keeps to the body's own hue, and a grey
// body keeps to the greys.
TEST(PaletteRamps, TurnTowardsYellowWhenLighterAndPurpleWhenDarker) {
    struct Case {
        const char* what;
        uint32_t body, candidate;
        RampStep step;
        bool on_ramp;
    };
    const Case cases[] = {
        {"PICO-8 brown lit to orange", 0xab5236, 0xffa300, RampStep::Lighter, true},
        {"PICO-8 brown lit to peach", 0xab5236, 0xffccaa, RampStep::Lighter, true},
        {"but not to hot pink, which turns away from yellow", 0xab5236, 0xff004d, RampStep::Lighter,
         false},
        {"PICO-8 brown darkened to purple", 0xab5236, 0x7e2553, RampStep::Darker, true},
        {"nor to the grey, which has no hue", 0xab5236, 0x5f574f, RampStep::Darker, false},
        {"nor to navy, too far round", 0xab5236, 0x1d2b53, RampStep::Darker, false},
        {"its noise never takes purple", 0xab5236, 0x7e2553, RampStep::Noise, false},
        {"its noise may take peach, of its hue", 0xab5236, 0xffccaa, RampStep::Noise, true},
        {"DawnBringer brown darkened to plum", 0x854c30, 0x442434, RampStep::Darker, true},
        {"DawnBringer brown lit to orange", 0x854c30, 0xd27d2c, RampStep::Lighter, true},
        {"nor lit to green", 0x854c30, 0x6daa2c, RampStep::Lighter, false},
        {"a grey body lit to a lighter grey", 0x5f574f, 0xc2c3c7, RampStep::Lighter, true},
        {"but never to orange", 0x5f574f, 0xab5236, RampStep::Lighter, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnRamp(ToOkLab(Rgb(c.candidate)), ToOkLab(Rgb(c.body)), c.step), c.on_ramp)
            << c.what;
}

}  // namespace
}  // namespace tessarine
