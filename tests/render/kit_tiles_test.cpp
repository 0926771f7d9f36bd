#include "render/kit_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/color_math.h"
#include "render/render_tiles.h"
#include "render/wall_tile.h"
#include "render/wall_top_tile.h"
#include "support/default_tile_state.h"
#include "support/scripted_random.h"

namespace tessarine {
namespace {

// A small kit whose upper surface is one flat grey, so every pixel of it tells what it is:
// the surface, its lit or dark rim, or something else (bricks, a rounded corner).
constexpr int32_t kSize = 16;
constexpr int32_t kRim = 2;  // RimWidth 4 at 16 px
constexpr int32_t kLip = 5;  // LipHeight 10 at 16 px
constexpr TColor kGrey = MakeColor(100, 100, 100);
const TColor kLit = ScaleColor(kGrey, Factor(115));
const TColor kDark = ScaleColor(kGrey, Factor(75));

TileState StateAt(int32_t size) {
    TileState state = DefaultTileState();
    state.Params.TileSize = size;
    ResetLayout(state);
    return state;
}

KitParameters FlatKit(Look look) {
    KitParameters kit;
    kit.WallLook = look;
    kit.TopColor = kGrey;
    kit.TopNoiseChance = 0;
    kit.RimWidth = 4;
    kit.LipHeight = 10;
    return kit;
}

Bitmap Tile(uint8_t mask, Look look) {
    Bitmap tile;
    RandomSource random(7);
    RenderKitTile(StateAt(kSize), FlatKit(look), mask, tile, random);
    return tile;
}

// 'p' plain surface, 'L' lit rim, 'D' dark rim, 'x' anything else.
char ClassOf(TColor c) {
    if (c == kGrey) return 'p';
    if (c == kLit) return 'L';
    if (c == kDark) return 'D';
    return 'x';
}

std::string ColumnClasses(const Bitmap& tile, int32_t x) {
    std::string s;
    for (int32_t y = 0; y < tile.Height(); ++y)
        s += ClassOf(tile.Pixel(x, y));
    return s;
}

std::string RowClasses(const Bitmap& tile, int32_t y) {
    std::string s;
    for (int32_t x = 0; x < tile.Width(); ++x)
        s += ClassOf(tile.Pixel(x, y));
    return s;
}

// The rim's depth from an edge at the middle of that edge: how many rim pixels before the
// first plain one, counted from the edge inwards.
int32_t RimDepth(const std::string& line) {
    int32_t depth = 0;
    while (depth < static_cast<int32_t>(line.size()) && (line[depth] == 'L' || line[depth] == 'D'))
        ++depth;
    return depth;
}

std::string Reversed(std::string s) {
    return {s.rbegin(), s.rend()};
}

TEST(KitTiles, ARimRunsExactlyAlongTheSidesThatMeetFloor) {
    // Every top of both looks: at the middle of each side, a rim of the rim's width where that
    // side meets floor, or in the three-quarter look a face (the side's lower corner clear:
    // the neighbour's south neighbour is floor), and none elsewhere; lit on the north and west,
    // dark on the south and east.
    struct Side {
        const char* name;
        uint8_t bit;
        uint8_t lower_corner;
        char shade;
    };
    const Side sides[] = {{"north", kNorth, 0, 'L'},
                          {"east", kEast, kSouthEast, 'D'},
                          {"south", kSouth, 0, 'D'},
                          {"west", kWest, kSouthWest, 'L'}};
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        for (const uint8_t mask : kBlobMasks) {
            if (look == Look::ThreeQuarter && (mask & kSouth) == 0) continue;  // a face
            SCOPED_TRACE(std::string(LookName(look)) + " mask " + std::to_string(mask));
            const Bitmap tile = Tile(mask, look);
            const std::string lines[] = {
                ColumnClasses(tile, kSize / 2), Reversed(RowClasses(tile, kSize / 2)),
                Reversed(ColumnClasses(tile, kSize / 2)), RowClasses(tile, kSize / 2)};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(sides[i].name);
                const bool beside_face = look == Look::ThreeQuarter && sides[i].lower_corner != 0 &&
                                         (mask & sides[i].bit) != 0 &&
                                         (mask & sides[i].lower_corner) == 0;
                const bool meets_floor = (mask & sides[i].bit) == 0 || beside_face;
                EXPECT_EQ(RimDepth(lines[i]), meets_floor ? kRim : 0) << lines[i];
                if (meets_floor) {
                    EXPECT_EQ(lines[i][0], sides[i].shade);
                }
                EXPECT_EQ(lines[i][kSize / 2], 'p');  // the middle of a top is plain surface
            }
        }
    }
}

TEST(KitTiles, ATopWithEveryNeighbourIsOneFlatColour) {
    // Nothing of a top repeats from tile to tile: no gradient, no frame.
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        const Bitmap tile = Tile(255, look);
        for (int32_t y = 0; y < kSize; ++y)
            EXPECT_EQ(RowClasses(tile, y), std::string(kSize, 'p')) << "row " << y;
    }
}

TEST(KitTiles, InnerCornersAreNotchedOnlyWhereACornerBitIsClear) {
    // Against the top with every neighbour, clearing one corner bit changes exactly the square
    // of the notch; each notch is split along its diagonal between the two rims it joins. In
    // the three-quarter look the neighbour beside a clear lower corner is a face, so the rim
    // runs down beside its bricks from the lip on.
    struct Case {
        const char* what;
        Look look;
        uint8_t corner;
        int32_t left, top, right, bottom;  // the changed pixels, inclusive
        const char* notch;                 // the classes of its top rim x rim square, by rows
    };
    const int32_t s = kSize - 1;
    const int32_t lip_rim = kLip - kRim;
    const Case cases[] = {
        {"north-west", Look::ThreeQuarter, kNorthWest, 0, 0, kRim - 1, kRim - 1, "LL/LL"},
        {"north-east", Look::ThreeQuarter, kNorthEast, s - 1, 0, s, kRim - 1, "DL/LL"},
        {"north-east, top-down", Look::TopDown, kNorthEast, s - 1, 0, s, kRim - 1, "DL/LL"},
        {"south-east, top-down", Look::TopDown, kSouthEast, s - 1, s - 1, s, s, "DD/DD"},
        {"south-west, top-down", Look::TopDown, kSouthWest, 0, s - 1, kRim - 1, s, "DL/LL"},
        {"south-east beside a face", Look::ThreeQuarter, kSouthEast, s - 1, lip_rim, s, s, "DD/DD"},
        {"south-west beside a face", Look::ThreeQuarter, kSouthWest, 0, lip_rim, kRim - 1, s,
         "DL/LL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap full = Tile(255, c.look);
        const Bitmap notched = Tile(static_cast<uint8_t>(255 - c.corner), c.look);
        std::string notch;
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                EXPECT_EQ(notched.Pixel(x, y) != full.Pixel(x, y), inside) << x << ", " << y;
                if (y >= c.top && y < c.top + kRim && x >= c.left && x < c.left + kRim) {
                    if (!notch.empty() && x == c.left) notch += '/';
                    notch += ClassOf(notched.Pixel(x, y));
                }
            }
        }
        EXPECT_EQ(notch, c.notch);
        // Below the turn, the rim beside a face keeps its side's shade all the way down.
        for (int32_t y = c.top + kRim; y <= c.bottom; ++y) {
            const std::string row = RowClasses(notched, y);
            EXPECT_EQ(row.substr(static_cast<std::size_t>(c.left), kRim),
                      std::string(kRim, c.corner == kSouthWest ? 'L' : 'D'))
                << "row " << y;
        }
    }
}

TEST(KitTiles, AFacesLipIsTheTopsEdgeAndItsUpperEdgeGetsARimOverFloor) {
    // Down the middle of a face: the upper surface reaching `lip` rows down, ending in its
    // dark rim seen from the front; a rim along the upper edge only where the cell above is
    // floor (a wall one cell thick); the bricks below.
    const std::string bricks(kSize - kLip, 'x');
    struct Case {
        const char* what;
        uint8_t mask;
        std::string column;
    };
    const Case cases[] = {
        {"wall above", kNorth | kEast | kWest, "pppDD" + bricks},
        {"wall above, wall corners", kNorth | kNorthEast | kEast | kWest | kNorthWest,
         "pppDD" + bricks},
        {"floor above", kEast | kWest, "LLpDD" + bricks},
        {"floor above, floor beside", 0, "LLpDD" + bricks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ColumnClasses(Tile(c.mask, Look::ThreeQuarter), kSize / 2), c.column);
    }
}

TEST(KitTiles, AFacesBricksAreTheWallShiftedUnderTheLipAndDarkenedTowardsTheFloor) {
    const TileState state = StateAt(kSize);
    Bitmap wall;
    RandomSource wall_random(7);
    RenderWallTile(state.Params, state.Bricks, wall, wall_random);
    const ShadowGradient gradient = ShadowGradientFor(state.Params);
    const Bitmap face = Tile(kNorth | kEast | kWest, Look::ThreeQuarter);
    for (int32_t y = kLip; y < kSize; ++y) {
        const float factor =
            y >= gradient.FirstRow
                ? gradient.RowFactors[static_cast<std::size_t>(y - gradient.FirstRow)]
                : 1.0f;
        for (int32_t x = 0; x < kSize; ++x) {
            const TColor source = wall.Pixel(x, y - kLip);
            EXPECT_EQ(face.Pixel(x, y), factor == 1.0f ? source : ScaleColor(source, factor))
                << x << ", " << y;
        }
    }
}

TEST(KitTiles, AFaceEndsInAnEdgeOnlyWhereItsSideIsFloor) {
    // Against the face running on both ways, a floor beside it makes the bricks' outer columns
    // lit on the west and dark on the east; the lip gets the top's rim on that side.
    const uint8_t running = kNorth | kNorthEast | kEast | kWest | kNorthWest;
    const Bitmap through = Tile(running, Look::ThreeQuarter);
    struct Case {
        const char* what;
        uint8_t mask;
        int32_t first_column;
        float factor;
        char lip_rim;
    };
    const Case cases[] = {
        {"west end", kNorth | kNorthEast | kEast, 0, Factor(115), 'L'},
        {"east end", kNorth | kWest | kNorthWest, kSize - kRim, Factor(75), 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap ending = Tile(c.mask, Look::ThreeQuarter);
        for (int32_t y = kLip; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const bool edge = x >= c.first_column && x < c.first_column + kRim;
                EXPECT_EQ(ending.Pixel(x, y),
                          edge ? ScaleColor(through.Pixel(x, y), c.factor) : through.Pixel(x, y))
                    << x << ", " << y;
            }
        }
        EXPECT_EQ(ClassOf(ending.Pixel(c.first_column, 1)), c.lip_rim);
        EXPECT_EQ(ClassOf(through.Pixel(c.first_column, 1)), 'p');
    }
}

TEST(KitTiles, OuterCornersAreRoundedAsTheBricksCornersAre) {
    const TileParameters params = StateAt(kSize).Params;
    const float corner = Factor(params.RoundCornerFactor);
    const float top_left = CappedProduct(corner, 1.2f, 1.0f);
    const Bitmap alone = Tile(0, Look::TopDown);
    EXPECT_EQ(alone.Pixel(0, 0), BlendColor(params.MortarColor, kLit, top_left));
    EXPECT_EQ(alone.Pixel(kSize - 1, 0), BlendColor(params.MortarColor, kLit, corner));
    EXPECT_EQ(alone.Pixel(0, kSize - 1), BlendColor(params.MortarColor, kLit, corner));
    EXPECT_EQ(alone.Pixel(kSize - 1, kSize - 1), BlendColor(params.MortarColor, kDark, corner));
    // A face's lip has no lower corners: its end edges run on down the bricks.
    const Bitmap face = Tile(0, Look::ThreeQuarter);
    EXPECT_EQ(ClassOf(face.Pixel(0, kLip - 1)), 'L');
    EXPECT_EQ(ClassOf(face.Pixel(kSize - 1, kLip - 1)), 'D');
}

TEST(KitTiles, TheTopDownLookDrawsNoFace) {
    // Every pixel of every shape is the surface or its rim, but for a rounded corner.
    for (const uint8_t mask : kBlobMasks) {
        SCOPED_TRACE(mask);
        const Bitmap tile = Tile(mask, Look::TopDown);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const bool corner = (x == 0 || x == kSize - 1) && (y == 0 || y == kSize - 1);
                if (!corner) {
                    EXPECT_NE(ClassOf(tile.Pixel(x, y)), 'x') << x << ", " << y;
                }
            }
        }
    }
}

TEST(KitTiles, TheSameSeedGivesTheSameKitAndEveryShapeAsDrawnAlone) {
    const TileState state = StateAt(32);
    const KitParameters kit;  // the defaults: noise on
    KitImages first, second;
    RandomSource a(11), b(11);
    RenderKit(state, kit, first, a);
    RenderKit(state, kit, second, b);
    for (std::size_t i = 0; i < first.Shapes.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(kBlobMasks[i]));
        EXPECT_EQ(first.Shapes[i].Width(), 32);
        EXPECT_EQ(first.Shapes[i], second.Shapes[i]);
        Bitmap alone;
        RandomSource c(11);
        RenderKitTile(state, kit, kBlobMasks[i], alone, c);
        EXPECT_EQ(alone, first.Shapes[i]);
    }
    EXPECT_EQ(first.Floor, second.Floor);
}

TEST(KitTiles, VariantsDifferInTheirNoise) {
    const TileState state = StateAt(32);
    const KitParameters kit;
    KitImages one, two;
    RandomSource a(1), b(2);
    RenderKit(state, kit, one, a);
    RenderKit(state, kit, two, b);
    for (std::size_t i = 0; i < one.Shapes.size(); ++i)
        EXPECT_NE(one.Shapes[i], two.Shapes[i]) << static_cast<int>(kBlobMasks[i]);
    EXPECT_NE(one.Floor, two.Floor);
    // Without the top's noise, the tops of both variants are the same flat surface.
    KitParameters flat = kit;
    flat.TopNoiseChance = 0;
    RandomSource c(1), d(2);
    RenderKit(state, flat, one, c);
    RenderKit(state, flat, two, d);
    EXPECT_EQ(one.Shapes[static_cast<std::size_t>(BlobIndexOf(255))],
              two.Shapes[static_cast<std::size_t>(BlobIndexOf(255))]);
}

TEST(KitTiles, TheFloorIsTheClassicFloorAndTheTopsNoiseIsDrawnLast) {
    const TileState state = StateAt(32);
    TileImages classic;
    RandomSource a(5);
    RenderTiles(state, classic, a);
    KitImages kit;
    RandomSource b(5);
    RenderKit(state, KitParameters{}, kit, b);
    EXPECT_EQ(kit.Floor, classic.Floor);

    // One draw per pixel with nothing chosen: the wall's, the floor's, then the top's.
    RandomSource scripted;
    auto script = testing::InstallScript(scripted, std::deque<int32_t>(3 * 32 * 32, 99));
    RenderKit(state, KitParameters{}, kit, scripted);
    EXPECT_EQ(script->asked.size(), 3u * 32 * 32);
    EXPECT_TRUE(script->answers.empty());
}

TEST(KitTiles, EveryTileSizeAndRangeEndGivesWholeTiles) {
    // The smallest and largest rims and lips at every size the window offers, and a size no
    // item offers: tiles of the tile's size, drawn without reaching outside them.
    for (const int32_t size : {16, 24, 32, 48, 64, 40}) {
        for (const int16_t rim : {int16_t{0}, int16_t{8}}) {
            for (const int16_t lip : {int16_t{0}, int16_t{16}}) {
                for (const Look look : {Look::ThreeQuarter, Look::TopDown, Look::Classic}) {
                    SCOPED_TRACE(std::to_string(size) + " " + std::to_string(rim) + " " +
                                 std::to_string(lip) + " " + LookName(look));
                    KitParameters kit;
                    kit.WallLook = look;
                    kit.RimWidth = rim;
                    kit.LipHeight = lip;
                    KitImages images;
                    RandomSource random(3);
                    RenderKit(StateAt(size), kit, images, random);
                    for (const Bitmap& shape : images.Shapes) {
                        ASSERT_EQ(shape.Width(), size);
                        ASSERT_EQ(shape.Height(), size);
                    }
                }
            }
        }
    }
}

TEST(KitTiles, TheClassicLookIsDrawnAsThreeQuarter) {
    for (const uint8_t mask : {uint8_t{0}, uint8_t{69}, uint8_t{255}})
        EXPECT_EQ(Tile(mask, Look::Classic), Tile(mask, Look::ThreeQuarter)) << int{mask};
}

TEST(KitTiles, ANeighbourSetThatIsNoMaskIsDrawnAsItsMask) {
    // Corner bits without both sides beside them mean nothing.
    EXPECT_EQ(Tile(kNorthEast | kSouthWest, Look::TopDown), Tile(0, Look::TopDown));
    EXPECT_EQ(Tile(kNorth | kNorthEast, Look::ThreeQuarter), Tile(kNorth, Look::ThreeQuarter));
}

}  // namespace
}  // namespace tessarine
