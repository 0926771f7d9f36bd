/*
 * Renders wall, wall-top and floor tiles and checks chosen pixels, sizes and layout. Each test
 * takes the default state, changes parameters where it needs to, and calls ResetLayout after such
 * changes so that bricks and plates match them; RenderTiles then draws all three images from one
 * random source. Scripted answers pin the order of the draws, while tests of plain colours set
 * both noise chances to 0. The last test shows that the source's position, and not just its seed,
 * decides the noise.
 */
#include "render/render_tiles.h"

#include <gtest/gtest.h>

#include "support/default_tile_state.h"
#include "support/scripted_random.h"

namespace tessarine {
namespace {

using testing::InstallScript;

// Answers that choose no pixel (d1 = 100) for `count` pixels.
void Skip(std::deque<int32_t>& answers, int count) {
    // One answer per pixel is enough, because a pixel that is not chosen asks for nothing more; a
    // chosen one takes three.
    answers.insert(answers.end(), count, 99);
}

TEST(RenderTiles, DrawsTheWallNoiseFirstThenTheFloorNoise) {
    TileState s = DefaultTileState();  // 32 px, chance 40 and strength 10 on both
    std::deque<int32_t> answers;
    // Wall: the pixel visited 40th, x outer and y inner, is (1, 7): lighter by m = 9.
    Skip(answers, 39);
    // The first 0 makes d1 = 1, within the chance of 40, the second picks lighter, and 9 is the
    // largest answer below the bound of 10. Counting from 0 the pixel is number 39 = 1 x 32 + 7,
    // hence (1, 7).
    answers.insert(answers.end(), {0, 0, 9});
    Skip(answers, 1024 - 40);
    // Floor: the 3rd pixel, (0, 2): darker by m = 9.
    Skip(answers, 2);
    // Same as on the wall, except that 99 as the second answer picks darker.
    answers.insert(answers.end(), {0, 99, 9});
    Skip(answers, 1024 - 3);
    RandomSource random;
    auto script = InstallScript(random, answers);

    TileImages images;
    RenderTiles(s, images, random);

    // Each of the 2 x 1024 pixels asks once and the two chosen ones ask twice more, which makes
    // 2052. The wall-top therefore draws no numbers of its own.
    EXPECT_EQ(script->asked.size(), 2u * 1024 + 4);
    EXPECT_TRUE(script->answers.empty());
    EXPECT_EQ(script->asked[40], 100);  // d2 of the chosen wall pixel
    EXPECT_EQ(script->asked[41], 10);   // then m, bounded by the wall's noise factor

    // (1, 7) lies on the bed line under course 1: mortar 45, 38, 32 x 1.09.
    EXPECT_EQ(images.Wall.Pixel(1, 7), MakeColor(49, 41, 35));
    // The dark edge is 0.75 of the brick's 112, 96, 80. Noisy channels are rounded to the nearest
    // number: above, 32 x 1.09 = 34.88 became 35 and 38 x 1.09 = 41.42 became 41.
    EXPECT_EQ(images.Wall.Pixel(1, 6), MakeColor(84, 72, 60));  // its neighbour: plain dark edge
    // The wall-top repeats the wall's pixel here, noise included.
    EXPECT_EQ(images.WallTop.Pixel(1, 7), images.Wall.Pixel(1, 7));
    // (0, 2) is seam 42, 36, 30 x 0.91.
    EXPECT_EQ(images.Floor.Pixel(0, 2), MakeColor(38, 33, 27));
}

TEST(RenderTiles, SizesFollowTheTileSize) {
    for (int size : {16, 24, 32, 48, 64, 40, 1}) {
        SCOPED_TRACE(size);
        TileState s = DefaultTileState();
        s.Params.TileSize = size;
        // The layout still belongs to the default size until it is built again.
        ResetLayout(s);
        TileImages images;
        RandomSource random(5);
        RenderTiles(s, images, random);
        for (const Bitmap* b : {&images.Wall, &images.WallTop, &images.Floor}) {
            EXPECT_EQ(b->Width(), size);
            EXPECT_EQ(b->Height(), size);
        }
    }
}

// The smallest sizes the window offers, at the ends of the mortar and seam ranges and with
// every plate count: each joint and bed line is mortar and each plate keeps its colour inside
// its bevel, all within the tile.
TEST(RenderTiles, SixteenAndTwentyFourDrawEveryPartOfTheirLayout) {
    for (int size : {16, 24}) {
        for (int mortar : {0, 2}) {
            for (int seam : {0, 2}) {
                for (int plates : {0, 1, 4}) {
                    SCOPED_TRACE(::testing::Message()
                                 << size << " px, mortar " << mortar << ", seam " << seam << ", "
                                 << plates << " plates");
                    TileState s = DefaultTileState();
                    s.Params.TileSize = size;
                    s.Params.MortarSize = mortar;
                    s.Params.SeamSize = seam;
                    s.Params.Plates = plates;
                    // Without noise the colours below can be compared exactly.
                    s.Params.NoiseChance = 0;
                    s.Params.FloorNoiseChance = 0;
                    ResetLayout(s);
                    TileImages images;
                    RandomSource random(3);
                    RenderTiles(s, images, random);
                    for (const Bitmap* b : {&images.Wall, &images.WallTop, &images.Floor}) {
                        ASSERT_EQ(b->Width(), size);
                        ASSERT_EQ(b->Height(), size);
                    }
                    const BrickLayout& bricks = s.Bricks;
                    // With a mortar size of 0 there are no joints or bed lines to look for, so the
                    // loop does not run.
                    for (int c = 1; c <= 4 && mortar > 0; ++c) {
                        const Rect& first = bricks.BrickRect(c, 1);
                        // Halfway down the course, away from the bed lines above and below, so
                        // mortar found here belongs to the joint.
                        const int middle = (first.Top + first.Bottom) / 2;
                        for (int k = 1; k <= bricks.BrickCount(c); ++k) {
                            const int joint = bricks.Grid(c, k);
                            // The joint covers columns joint to joint + mortar - 1, so its end may
                            // equal the tile size. Asserted first, so that the pixel read next
                            // lies in the tile.
                            ASSERT_LE(joint + mortar, size) << "course " << c << " joint " << k;
                            EXPECT_EQ(images.Wall.Pixel(joint, middle), s.Params.MortarColor)
                                << "course " << c << " joint " << k;
                        }
                        // Bottom is the last row of the brick itself, so the bed line takes the
                        // rows Bottom + 1 to Bottom + mortar and the last of them may be size - 1
                        // at most.
                        ASSERT_LE(first.Bottom + mortar, size - 1) << "course " << c;
                        EXPECT_EQ(images.Wall.Pixel(size / 2, first.Bottom + 1),
                                  s.Params.MortarColor)
                            << "bed line under course " << c;
                    }
                    if (plates == 0) {
                        EXPECT_EQ(images.Floor.Pixel(size / 2, size / 2), s.Params.PlateColor);
                    }
                    for (int p = 1; p <= plates; ++p) {
                        const Rect& r = s.PlateRects.PlateRect(p);
                        ASSERT_GE(r.Left, 0);
                        ASSERT_LE(r.Right, size - 1);
                        ASSERT_LE(r.Bottom, size - 1);
                        // Both edges belong to the plate, so a difference of 2 means three
                        // columns: one of bevel on each side and one between them, where the
                        // middle pixel read below falls.
                        ASSERT_GE(r.Right - r.Left, 2) << "no inside left within the bevel";
                        EXPECT_EQ(
                            images.Floor.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
                            s.Params.PlateColor)
                            << "plate " << p;
                        if (seam > 0) {
                            EXPECT_EQ(images.Floor.Pixel(r.Left - 1, r.Top - 1), s.Params.SeamColor)
                                << "the seam before plate " << p;
                        }
                    }
                }
            }
        }
    }
}

TEST(RenderTiles, ValuesOnlyAPresetCanBringGiveDefinedTiles) {
    struct Case {
        const char* what;
        int layers, plates;
        TColor wall_at_0_7, floor_at_10_10;
    };
    // The default state's colours, written out so that the table does not depend on the code under
    // test.
    const TColor brick = MakeColor(112, 96, 80), mortar = MakeColor(45, 38, 32);
    const TColor plate = MakeColor(56, 48, 40), seam = MakeColor(42, 36, 30);
    // With four courses in 32 pixels each is 8 high and row 7 is the first bed line, hence mortar.
    // Two courses are 16 high, so row 7 falls inside a brick. Negative plates leave bare seam,
    // unlike 0 plates, which fill the floor with the plate colour.
    const Case cases[] = {
        {"no courses: plain brick", 0, 1, brick, plate},
        {"negative courses: plain brick", -1, 1, brick, plate},
        {"one course: its bed line is the last row", 1, 1, brick, plate},
        {"two courses", 2, 1, brick, plate},
        {"three plates draw one", 4, 3, mortar, plate},
        {"negative plates draw none", 4, -4, mortar, seam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileState s = DefaultTileState();
        s.Params.NoiseChance = 0;
        s.Params.FloorNoiseChance = 0;
        s.Params.Layers = c.layers;
        s.Params.Plates = c.plates;
        ResetLayout(s);
        TileImages images;
        RandomSource random(1);
        RenderTiles(s, images, random);
        EXPECT_EQ(images.Wall.Pixel(0, 7), c.wall_at_0_7);
        EXPECT_EQ(images.Floor.Pixel(10, 10), c.floor_at_10_10);
    }
}

TEST(RenderTiles, SameSeedSameTilesNewDrawsNewNoise) {
    const TileState s = DefaultTileState();
    TileImages a, b, c;
    // Two sources rather than one, since the first rendering moves its source on and the second
    // has to start from the same place.
    RandomSource first(11), second(11);
    RenderTiles(s, a, first);
    RenderTiles(s, b, second);
    EXPECT_EQ(a.Wall, b.Wall);
    EXPECT_EQ(a.Floor, b.Floor);
    RenderTiles(s, c, first);  // the sequence goes on
    EXPECT_NE(a.Wall, c.Wall);
}

}  // namespace
}  // namespace tessarine
