/*
 * Checks the plate rectangles computed for a square tile against coordinates worked out by hand.
 * The tests turn a tile size, seam width and plate count into parameters, hand them to
 * BuildPlateRects together with a PlateLayout, and compare the plate size and the rectangles left
 * in it. Both corners belong to a rectangle, so 1 to 31 covers 31 pixels. The layout is filled in
 * place, and entries a call does not write keep the values of the call before.
 */
#include "model/plate_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tile_state.h"

namespace tessarine {
namespace {

// Starts from the defaults, so only the three values under test can differ from them.
TileParameters WithPlates(int size, int seam, int plates) {
    TileParameters p = DefaultTileParameters();
    p.TileSize = size;
    p.SeamSize = seam;
    p.Plates = plates;
    return p;
}

// With four plates the side is size / 2 - seam: 32 and 2 give 14, so plate 1 covers 2..15, the
// seam 16..17 and plate 2 18..31. Seams lie left of and above a plate; the last plate ends on the
// tile's final pixel.
TEST(BuildPlateRects, LaysOutOneOrFourPlatesFramedBySeams) {
    struct Case {
        int size, seam;
        Rect one;
        int four_size;
        std::vector<Rect> four;
    };
    // clang-format off
    const Case cases[] = {
        {32, 1, {1, 1, 31, 31}, 15, {{1, 1, 15, 15}, {17, 1, 31, 15}, {1, 17, 15, 31}, {17, 17, 31, 31}}},
        {48, 1, {1, 1, 47, 47}, 23, {{1, 1, 23, 23}, {25, 1, 47, 23}, {1, 25, 23, 47}, {25, 25, 47, 47}}},
        {64, 1, {1, 1, 63, 63}, 31, {{1, 1, 31, 31}, {33, 1, 63, 31}, {1, 33, 31, 63}, {33, 33, 63, 63}}},
        {32, 0, {0, 0, 31, 31}, 16, {{0, 0, 15, 15}, {16, 0, 31, 15}, {0, 16, 15, 31}, {16, 16, 31, 31}}},
        {48, 0, {0, 0, 47, 47}, 24, {{0, 0, 23, 23}, {24, 0, 47, 23}, {0, 24, 23, 47}, {24, 24, 47, 47}}},
        {64, 0, {0, 0, 63, 63}, 32, {{0, 0, 31, 31}, {32, 0, 63, 31}, {0, 32, 31, 63}, {32, 32, 63, 63}}},
        {32, 2, {2, 2, 31, 31}, 14, {{2, 2, 15, 15}, {18, 2, 31, 15}, {2, 18, 15, 31}, {18, 18, 31, 31}}},
        {48, 2, {2, 2, 47, 47}, 22, {{2, 2, 23, 23}, {26, 2, 47, 23}, {2, 26, 23, 47}, {26, 26, 47, 47}}},
        {64, 2, {2, 2, 63, 63}, 30, {{2, 2, 31, 31}, {34, 2, 63, 31}, {2, 34, 31, 63}, {34, 34, 63, 63}}},
        {16, 1, {1, 1, 15, 15}, 7, {{1, 1, 7, 7}, {9, 1, 15, 7}, {1, 9, 7, 15}, {9, 9, 15, 15}}},
        {24, 1, {1, 1, 23, 23}, 11, {{1, 1, 11, 11}, {13, 1, 23, 11}, {1, 13, 11, 23}, {13, 13, 23, 23}}},
        {16, 0, {0, 0, 15, 15}, 8, {{0, 0, 7, 7}, {8, 0, 15, 7}, {0, 8, 7, 15}, {8, 8, 15, 15}}},
        {24, 0, {0, 0, 23, 23}, 12, {{0, 0, 11, 11}, {12, 0, 23, 11}, {0, 12, 11, 23}, {12, 12, 23, 23}}},
        {16, 2, {2, 2, 15, 15}, 6, {{2, 2, 7, 7}, {10, 2, 15, 7}, {2, 10, 7, 15}, {10, 10, 15, 15}}},
        {24, 2, {2, 2, 23, 23}, 10, {{2, 2, 11, 11}, {14, 2, 23, 11}, {2, 14, 11, 23}, {14, 14, 23, 23}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " seam " + std::to_string(c.seam));
        PlateLayout one;
        BuildPlateRects(WithPlates(c.size, c.seam, 1), one);
        EXPECT_EQ(one.PlateSize, c.size - c.seam);
        EXPECT_EQ(one.PlateRect(1), c.one);

        PlateLayout four;
        BuildPlateRects(WithPlates(c.size, c.seam, 4), four);
        EXPECT_EQ(four.PlateSize, c.four_size);
        // PlateRect counts from 1, the vector from 0. The order is top left, top right, bottom
        // left, bottom right.
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(four.PlateRect(p), c.four[p - 1]) << "plate " << p;
    }
}

TEST(BuildPlateRects, OnePlateRewritesOnlyPlateOneAndNoPlatesRewritesNothing) {
    PlateLayout l;
    BuildPlateRects(WithPlates(32, 1, 4), l);
    const PlateLayout four = l;
    BuildPlateRects(WithPlates(32, 1, 0), l);
    EXPECT_EQ(l, four);
    // The new seam makes a fresh plate 1 differ from the old {1, 1, 15, 15}. Plates 2 to 4 still
    // hold seam-1 values, so the plate count, not the layout, tells which rectangles are current.
    BuildPlateRects(WithPlates(32, 2, 1), l);
    EXPECT_EQ(l.PlateRect(1), (Rect{2, 2, 31, 31}));
    for (int p = 2; p <= 4; ++p) EXPECT_EQ(l.PlateRect(p), four.PlateRect(p));
}

TEST(BuildPlateRects, OtherCountsGetOneInsetPlateAndDrawAtMostOne) {
    struct Case {
        int plates, drawn;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {2, 1}, {3, 1}, {5, 1}, {1000000, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plates);
        EXPECT_EQ(DrawnPlateCount(c.plates), c.drawn);
        // These three have layouts of their own, tested above. -1 goes on: its rectangle is built
        // although none is drawn.
        if (c.plates == 0 || c.plates == 1 || c.plates == 4) continue;
        PlateLayout l;
        BuildPlateRects(WithPlates(48, 2, c.plates), l);
        // The seam of 2 has no effect here: the inset is 1 and PlateSize is the full 48, where one
        // plate would give 46.
        EXPECT_EQ(l.PlateSize, 48);
        EXPECT_EQ(l.PlateRect(1), (Rect{1, 1, 47, 47}));
    }
}

TEST(BuildPlateRects, SeamsOutsideTheControlRangeGiveEmptyOrOutsidePlates) {
    PlateLayout l;
    BuildPlateRects(WithPlates(32, 20, 4), l);
    // 32 / 2 - 20 = -4, and the right edge is 20 - 4 - 1 = 15.
    EXPECT_EQ(l.PlateSize, -4);
    EXPECT_EQ(l.PlateRect(1), (Rect{20, 20, 15, 15}));  // Right < Left: draws nothing
    BuildPlateRects(WithPlates(32, -1000000, 4), l);
    // 16 + 1000000; plate 4 starts at 16 - 1000000 = -999984.
    EXPECT_EQ(l.PlateSize, 1000016);
    // Reaches a million pixels past the top-left of the tile; renderers clip it.
    EXPECT_EQ(l.PlateRect(4), (Rect{-999984, -999984, 31, 31}));
}

}  // namespace
}  // namespace tessarine
