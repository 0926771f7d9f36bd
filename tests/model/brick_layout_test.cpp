/*
 * Checks the arithmetic that turns tile parameters into courses, joints and brick rectangles.
 * Parameters feed ResetLayout, which sets the joints and builds the rectangles; edits then move
 * joints or change a course's count, and BuildRects has to run before columns are compared or
 * pixels are hit-tested. Courses and bricks count from 1, and spans include both ends. A course
 * whose last joint stops short of the right edge has one more rectangle than its count, the
 * remainder brick.
 */
#include "model/brick_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "model/tile_state.h"

namespace tessarine {
namespace {

using Span = std::pair<int, int>;  // first..last, inclusive

// The layout is derived from the parameters, so ResetLayout has to come after the size and mortar
// are set. The other parameters keep their defaults, among them the four layers the tests below
// count on.
TileState StateAt(int tile_size, int mortar) {
    TileState s;
    s.Params = DefaultTileParameters();
    s.Params.TileSize = tile_size;
    s.Params.MortarSize = mortar;
    ResetLayout(s);
    return s;
}

std::vector<int> JointsOf(const BrickLayout& l, int course) {
    std::vector<int> v;
    for (int k = 1; k <= l.BrickCount(course); ++k) v.push_back(l.Grid(course, k));
    return v;
}

// Goes by RectCount, not BrickCount, so a remainder brick is listed too: joints 7 and 23 in 32
// columns give three spans.
std::vector<Span> ColumnsOf(const BrickLayout& l, int course) {
    std::vector<Span> v;
    for (int b = 1; b <= l.RectCount(course); ++b)
        v.push_back({l.BrickRect(course, b).Left, l.BrickRect(course, b).Right});
    return v;
}

TEST(ResetBrickLayout, GivesTheDefaultLayoutForEverySizeAndMortar) {
    struct Case {
        // Course height is (size - layers x mortar) div layers: (48 - 4 x 1) div 4 = 11, so with
        // the mortar a new course starts every 12 rows.
        int size, mortar, course_height;
        std::vector<Span> rows;  // courses 1..4
        // Odd courses use 7 and 23 scaled from 32 columns to the tile's size, whatever the mortar.
        // For 48 that is 10.5 and 34.5, listed as 10 and 34, while 3.5 and 11.5 become 4 and 12: a
        // half goes to the even neighbour.
        std::vector<int> odd_joints;
        std::vector<Span> odd_columns;  // courses 1 and 3
        // Even courses are split evenly into two: for 32 with mortar 2 the width is (32 - 4) div 2
        // = 14, giving joints at 14 and 14 + 2 + 14 = 30.
        std::vector<int> even_joints;
        std::vector<Span> even_columns;  // courses 2 and 4
    };
    // clang-format off
    const Case cases[] = {
        {32, 1, 7, {{0, 6}, {8, 14}, {16, 22}, {24, 30}},
         {7, 23}, {{0, 6}, {8, 22}, {24, 31}}, {15, 31}, {{0, 14}, {16, 30}}},
        {48, 1, 11, {{0, 10}, {12, 22}, {24, 34}, {36, 46}},
         {10, 34}, {{0, 9}, {11, 33}, {35, 47}}, {23, 47}, {{0, 22}, {24, 46}}},
        {64, 1, 15, {{0, 14}, {16, 30}, {32, 46}, {48, 62}},
         {14, 46}, {{0, 13}, {15, 45}, {47, 63}}, {31, 63}, {{0, 30}, {32, 62}}},
        {32, 0, 8, {{0, 7}, {8, 15}, {16, 23}, {24, 31}},
         {7, 23}, {{0, 6}, {7, 22}, {23, 31}}, {16, 32}, {{0, 15}, {16, 31}}},
        {48, 0, 12, {{0, 11}, {12, 23}, {24, 35}, {36, 47}},
         {10, 34}, {{0, 9}, {10, 33}, {34, 47}}, {24, 48}, {{0, 23}, {24, 47}}},
        {64, 0, 16, {{0, 15}, {16, 31}, {32, 47}, {48, 63}},
         {14, 46}, {{0, 13}, {14, 45}, {46, 63}}, {32, 64}, {{0, 31}, {32, 63}}},
        {32, 2, 6, {{0, 5}, {8, 13}, {16, 21}, {24, 29}},
         {7, 23}, {{0, 6}, {9, 22}, {25, 31}}, {14, 30}, {{0, 13}, {16, 29}}},
        {48, 2, 10, {{0, 9}, {12, 21}, {24, 33}, {36, 45}},
         {10, 34}, {{0, 9}, {12, 33}, {36, 47}}, {22, 46}, {{0, 21}, {24, 45}}},
        {64, 2, 14, {{0, 13}, {16, 29}, {32, 45}, {48, 61}},
         {14, 46}, {{0, 13}, {16, 45}, {48, 63}}, {30, 62}, {{0, 29}, {32, 61}}},
        // 16 and 24 stagger by 7 and 23 scaled as 48 does: 3.5 and 11.5 go to 4 and 12.
        {16, 1, 3, {{0, 2}, {4, 6}, {8, 10}, {12, 14}},
         {4, 12}, {{0, 3}, {5, 11}, {13, 15}}, {7, 15}, {{0, 6}, {8, 14}}},
        {24, 1, 5, {{0, 4}, {6, 10}, {12, 16}, {18, 22}},
         {5, 17}, {{0, 4}, {6, 16}, {18, 23}}, {11, 23}, {{0, 10}, {12, 22}}},
        {16, 0, 4, {{0, 3}, {4, 7}, {8, 11}, {12, 15}},
         {4, 12}, {{0, 3}, {4, 11}, {12, 15}}, {8, 16}, {{0, 7}, {8, 15}}},
        {24, 0, 6, {{0, 5}, {6, 11}, {12, 17}, {18, 23}},
         {5, 17}, {{0, 4}, {5, 16}, {17, 23}}, {12, 24}, {{0, 11}, {12, 23}}},
        {16, 2, 2, {{0, 1}, {4, 5}, {8, 9}, {12, 13}},
         {4, 12}, {{0, 3}, {6, 11}, {14, 15}}, {6, 14}, {{0, 5}, {8, 13}}},
        {24, 2, 4, {{0, 3}, {6, 9}, {12, 15}, {18, 21}},
         {5, 17}, {{0, 4}, {7, 16}, {19, 23}}, {10, 22}, {{0, 9}, {12, 21}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " mortar " + std::to_string(c.mortar));
        const BrickLayout l = StateAt(c.size, c.mortar).Bricks;
        EXPECT_EQ(l.CourseHeight, c.course_height);
        for (int course = 1; course <= 4; ++course) {
            SCOPED_TRACE("course " + std::to_string(course));
            const bool odd = course % 2 == 1;
            EXPECT_EQ(l.BrickCount(course), 2);
            EXPECT_EQ(JointsOf(l, course), odd ? c.odd_joints : c.even_joints);
            EXPECT_EQ(ColumnsOf(l, course), odd ? c.odd_columns : c.even_columns);
            for (int b = 1; b <= l.RectCount(course); ++b) {
                EXPECT_EQ(l.BrickRect(course, b).Top, c.rows[course - 1].first);
                EXPECT_EQ(l.BrickRect(course, b).Bottom, c.rows[course - 1].second);
            }
        }
    }
}

// The width is (size - count x mortar) div count, and each joint lies one width and one mortar
// after the one before. For 32 and 3 that is 29 div 3 = 9, so joints at 9, 19 and 29; the columns
// 30..31 left by the division form a remainder brick.
TEST(SplitCourseEvenly, GivesEqualBricksAndLeavesTheRestAsRemainder) {
    struct Case {
        int size, count;
        std::vector<int> joints;
        std::vector<Span> columns;
    };
    // clang-format off
    const Case cases[] = {
        {32, 2, {15, 31}, {{0, 14}, {16, 30}}},
        {32, 3, {9, 19, 29}, {{0, 8}, {10, 18}, {20, 28}, {30, 31}}},
        {32, 4, {7, 15, 23, 31}, {{0, 6}, {8, 14}, {16, 22}, {24, 30}}},
        {48, 2, {23, 47}, {{0, 22}, {24, 46}}},
        {48, 3, {15, 31, 47}, {{0, 14}, {16, 30}, {32, 46}}},
        {48, 4, {11, 23, 35, 47}, {{0, 10}, {12, 22}, {24, 34}, {36, 46}}},
        {64, 2, {31, 63}, {{0, 30}, {32, 62}}},
        {64, 3, {20, 41, 62}, {{0, 19}, {21, 40}, {42, 61}, {63, 63}}},
        {64, 4, {15, 31, 47, 63}, {{0, 14}, {16, 30}, {32, 46}, {48, 62}}},
        {16, 2, {7, 15}, {{0, 6}, {8, 14}}},
        {16, 3, {4, 9, 14}, {{0, 3}, {5, 8}, {10, 13}, {15, 15}}},
        {16, 4, {3, 7, 11, 15}, {{0, 2}, {4, 6}, {8, 10}, {12, 14}}},
        {24, 2, {11, 23}, {{0, 10}, {12, 22}}},
        {24, 3, {7, 15, 23}, {{0, 6}, {8, 14}, {16, 22}}},
        {24, 4, {5, 11, 17, 23}, {{0, 4}, {6, 10}, {12, 16}, {18, 22}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " count " + std::to_string(c.count));
        TileState s = StateAt(c.size, 1);
        s.Bricks.BrickCount(2) = c.count;
        SplitCourseEvenly(s.Params, s.Bricks, 2);
        BuildRects(s);
        EXPECT_EQ(JointsOf(s.Bricks, 2), c.joints);
        EXPECT_EQ(ColumnsOf(s.Bricks, 2), c.columns);
    }
}

TEST(SplitCourseEvenly, KeepsJointsThatWouldRunPastTheEdgeFlushWithIt) {
    // Three 2-pixel joints do not fit in 4 columns: the even width is (4 - 6) div 3 = 0, and
    // the joints after the first are pulled back to the edge.
    TileState s = StateAt(32, 1);
    s.Params.TileSize = 4;
    s.Params.MortarSize = 2;
    s.Bricks.BrickCount(1) = 3;
    SplitCourseEvenly(s.Params, s.Bricks, 1);
    // Without the limit the joints would be 0, 2 and 4. A 2-pixel joint can start at column 4 - 2
    // = 2 at the latest, so the third shares the place of the second.
    EXPECT_EQ(JointsOf(s.Bricks, 1), (std::vector<int>{0, 2, 2}));
}

TEST(BrickEdits, CountEditsSplitTheCourseAndStopAtTheirLimits) {
    TileState s = StateAt(32, 1);
    EXPECT_TRUE(IncreaseBrickCount(s.Params, s.Bricks, 1));
    EXPECT_EQ(JointsOf(s.Bricks, 1), (std::vector<int>{9, 19, 29}));
    EXPECT_EQ(JointsOf(s.Bricks, 3), (std::vector<int>{7, 23}));  // other courses untouched

    EXPECT_TRUE(IncreaseBrickCount(s.Params, s.Bricks, 1));
    const BrickLayout at_four = s.Bricks;
    EXPECT_FALSE(IncreaseBrickCount(s.Params, s.Bricks, 1));
    EXPECT_EQ(s.Bricks, at_four);

    EXPECT_TRUE(DecreaseBrickCount(s.Params, s.Bricks, 1));
    EXPECT_TRUE(DecreaseBrickCount(s.Params, s.Bricks, 1));
    EXPECT_EQ(JointsOf(s.Bricks, 1), (std::vector<int>{15, 31}));  // the stagger is gone
    const BrickLayout at_two = s.Bricks;
    EXPECT_FALSE(DecreaseBrickCount(s.Params, s.Bricks, 1));
    EXPECT_EQ(s.Bricks, at_two);
}

// Widening or narrowing moves one joint by a column, and the brick on the other side takes up the
// difference. A remainder brick has no joint on its right, so the joint on its left moves instead:
// narrowing it takes 23 to 24.
TEST(BrickEdits, WidthEditsMoveTheJointRightOfTheBrick) {
    struct Case {
        const char* what;
        bool decrease;
        int course, brick, times;
        std::vector<int> joints;      // course's joints afterwards
        std::vector<Span> columns;    // course's bricks afterwards
    };
    const Case cases[] = {
        {"narrowing the last brick opens a remainder brick", true, 2, 2, 1, {15, 30},
         {{0, 14}, {16, 29}, {31, 31}}},
        {"widening brick 1 narrows brick 2", false, 2, 1, 1, {16, 31}, {{0, 15}, {17, 30}}},
        // Brick 2 ends up as (16, 15): empty, no longer hit; the remainder spans 17..31.
        {"fifteen narrowings empty the brick", true, 2, 2, 15, {15, 16},
         {{0, 14}, {16, 15}, {17, 31}}},
        {"narrowing a remainder brick moves the last joint right", true, 1, 3, 1, {7, 24},
         {{0, 6}, {8, 23}, {25, 31}}},
        {"widening a remainder brick moves the last joint left", false, 1, 3, 2, {7, 21},
         {{0, 6}, {8, 20}, {22, 31}}},
        {"a remainder narrowed to nothing disappears", true, 1, 3, 8, {7, 31},
         {{0, 6}, {8, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileState s = StateAt(32, 1);
        for (int i = 0; i < c.times; ++i) {
            const bool changed = c.decrease ? DecreaseBrickWidth(s.Bricks, c.course, c.brick)
                                            : IncreaseBrickWidth(s.Bricks, c.course, c.brick);
            EXPECT_TRUE(changed);
            // Rebuilt after each step so that joints and rectangles agree before the next edit. In
            // the last row eight narrowings take the joint from 23 to 31, where no column is left
            // beyond it.
            BuildRects(s);
        }
        EXPECT_EQ(JointsOf(s.Bricks, c.course), c.joints);
        EXPECT_EQ(ColumnsOf(s.Bricks, c.course), c.columns);
    }
}

TEST(BrickEdits, WidthEditOnAnUnusedSlotChangesNothing) {
    TileState s = StateAt(32, 1);
    const BrickLayout before = s.Bricks;
    // Course 2 ends at the right edge: slot 3 is not a brick.
    EXPECT_FALSE(DecreaseBrickWidth(s.Bricks, 2, 3));
    // Slot 5 is inside the joint table, so the answer is false; slot 6 would raise the range error
    // tested further down.
    EXPECT_FALSE(IncreaseBrickWidth(s.Bricks, 2, 5));
    EXPECT_EQ(s.Bricks, before);
}

TEST(HitTestBrick, FindsTheBrickUnderAPixelAndNothingOnMortar) {
    const TileState s = StateAt(32, 1);
    struct Case {
        int x, y;
        BrickHit hit;
    };
    // A hit of {0, 0} means no brick. Course 1 covers rows 0..6 with joints at columns 7 and 23,
    // so (7, 3) falls on a joint, (5, 7) on the mortar row below and (31, 6) in the remainder
    // brick. Points outside the tile miss too, even at the ends of the int range.
    const Case cases[] = {
        {0, 0, {1, 1}},   {6, 6, {1, 1}},   {7, 3, {0, 0}},   {8, 0, {1, 2}},
        {31, 6, {1, 3}},  {5, 7, {0, 0}},   {0, 8, {2, 1}},   {30, 10, {2, 2}},
        {31, 10, {0, 0}}, {24, 16, {3, 3}}, {16, 30, {4, 2}}, {0, 31, {0, 0}},
        {-1, 0, {0, 0}},  {32, 0, {0, 0}},  {INT_MIN, INT_MAX, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(HitTestBrick(s.Params, s.Bricks, c.x, c.y), c.hit);
    }
}

TEST(HitTestBrick, EmptiedBrickIsNeverHitAndOverlapsGoToTheLowerNumber) {
    TileState s = StateAt(32, 1);
    for (int i = 0; i < 15; ++i) DecreaseBrickWidth(s.Bricks, 2, 2);
    BuildRects(s);
    EXPECT_EQ(HitTestBrick(s.Params, s.Bricks, 16, 10), (BrickHit{0, 0}));  // the joint
    EXPECT_EQ(HitTestBrick(s.Params, s.Bricks, 17, 10), (BrickHit{2, 3}));

    // Joint 1 moved right of joint 2: brick 1 covers 0..39 and overlaps the remainder 21..31.
    s = StateAt(32, 1);
    s.Bricks.Grid(2, 1) = 40;
    s.Bricks.Grid(2, 2) = 20;
    BuildRects(s);
    EXPECT_EQ(ColumnsOf(s.Bricks, 2), (std::vector<Span>{{0, 39}, {41, 19}, {21, 31}}));
    EXPECT_EQ(HitTestBrick(s.Params, s.Bricks, 25, 10), (BrickHit{2, 1}));
}

TEST(BuildRects, FollowsLayersAndCoursesOtherThanFour) {
    struct Case {
        int layers, course_height, last_bottom;
    };
    // For three layers the height is (32 - 3) div 3 = 9 and the last course starts at 2 x 10 = 20,
    // so it ends at 28. The rows below that belong to no course.
    const Case cases[] = {{1, 31, 30}, {2, 15, 30}, {3, 9, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        TileState s = StateAt(32, 1);
        s.Params.Layers = c.layers;
        ResetLayout(s);
        EXPECT_EQ(s.Bricks.CourseHeight, c.course_height);
        EXPECT_EQ(s.Bricks.BrickRect(c.layers, 1).Bottom, c.last_bottom);
    }
}

TEST(BuildRects, LayersZeroOrNegativeComputesNoCoursesButStillLaysOutThePlates) {
    for (int layers : {0, -3}) {
        SCOPED_TRACE(layers);
        TileState s = StateAt(32, 1);
        const BrickLayout bricks = s.Bricks;
        s.Params.Layers = layers;
        s.Params.Plates = 4;
        EXPECT_NO_THROW(ResetLayout(s));
        EXPECT_EQ(s.PlateRects.PlateSize, 15);
        // Equality is asked for zero layers only. A negative count still yields a new course
        // height, as the last test shows for -1, so that layout may differ from the old one.
        if (layers == 0) {
            EXPECT_EQ(s.Bricks, bricks);
        }
        // The old rectangles may still be in the layout, so the hit test has to go by the layer
        // count to find nothing at (0, 0).
        EXPECT_EQ(HitTestBrick(s.Params, s.Bricks, 0, 0), (BrickHit{0, 0}));
    }
}

// Runs the action and returns the text of its exception, or "no error". The text is copied into a
// string because the pointer from what() dies with the exception.
std::string MessageOf(auto&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The tables hold 4 courses, 5 joints and 5 rectangles per course, and 4 plates. An index beyond
// them throws at the moment it is used, so values written earlier in the same call stay.
TEST(LayoutRangeErrors, StopAtTheFirstIndexOutsideTheTables) {
    constexpr const char* kRange = "Range check error";
    {
        SCOPED_TRACE("five layers: reset stops at course 5 after writing courses 1..4");
        TileState s = StateAt(32, 1);
        s.Params.Layers = 5;
        // A size other than 32 makes the new values differ from the old: course 4 goes from joints
        // 15 and 31 to 23 and 47, which proves it was written before the throw.
        s.Params.TileSize = 48;
        EXPECT_EQ(MessageOf([&] { ResetBrickLayout(s.Params, s.Bricks); }), kRange);
        EXPECT_EQ(JointsOf(s.Bricks, 4), (std::vector<int>{23, 47}));
        EXPECT_EQ(MessageOf([&] { BuildBrickRects(s.Params, s.Bricks); }), kRange);
        EXPECT_EQ(s.Bricks.BrickRect(4, 1).Top, 27);  // courses of (48 - 5) div 5 = 8 rows
    }
    {
        SCOPED_TRACE("six joints: split stops at joint 6 after writing 1..5");
        TileState s = StateAt(32, 1);
        s.Bricks.BrickCount(1) = 6;
        EXPECT_EQ(MessageOf([&] { SplitCourseEvenly(s.Params, s.Bricks, 1); }), kRange);
        EXPECT_EQ(s.Bricks.Grid(1, 5), 24);  // w = (32 - 6) div 6 = 4: 4, 9, 14, 19, 24
        EXPECT_EQ(MessageOf([&] { BuildRects(s); }), kRange);
    }
    {
        SCOPED_TRACE("five joints need a sixth rectangle for a remainder brick");
        TileState s = StateAt(32, 1);
        s.Bricks.BrickCount(1) = 5;
        SplitCourseEvenly(s.Params, s.Bricks, 1);  // 5, 11, 17, 23, 29: remainder 30..31
        EXPECT_EQ(MessageOf([&] { BuildRects(s); }), kRange);
        s.Bricks.Grid(1, 5) = 31;  // no remainder: five rectangles fit
        EXPECT_EQ(MessageOf([&] { BuildRects(s); }), "no error");
        EXPECT_EQ(s.Bricks.RectCount(1), 5);
    }
    {
        SCOPED_TRACE("a negative count would need rectangle 0");
        TileState s = StateAt(32, 1);
        // The rectangle after the counted bricks has number count + 1, here -1 + 1 = 0, and the
        // table starts at 1.
        s.Bricks.BrickCount(2) = -1;
        EXPECT_EQ(MessageOf([&] { BuildRects(s); }), kRange);
    }
    {
        SCOPED_TRACE("direct indexes");
        TileState s = StateAt(32, 1);
        EXPECT_EQ(MessageOf([&] { (void)s.Bricks.BrickCount(0); }), kRange);
        EXPECT_EQ(MessageOf([&] { (void)s.Bricks.Grid(1, 6); }), kRange);
        EXPECT_EQ(MessageOf([&] { (void)s.Bricks.BrickRect(5, 1); }), kRange);
        EXPECT_EQ(MessageOf([&] { DecreaseBrickWidth(s.Bricks, 1, 6); }), kRange);
        EXPECT_EQ(MessageOf([&] { IncreaseBrickCount(s.Params, s.Bricks, 5); }), kRange);
        EXPECT_EQ(MessageOf([&] { (void)s.PlateRects.PlateRect(5); }), kRange);
    }
}

TEST(BrickLayout, ExtremeJointsAndSizesWrapInsteadOfOverflowing) {
    TileState s = StateAt(32, 2);
    // One step beyond INT_MAX must give INT_MIN. Plain signed addition would be undefined
    // behaviour here, so the arithmetic has to wrap explicitly.
    s.Bricks.Grid(1, 1) = INT_MAX;
    EXPECT_TRUE(IncreaseBrickWidth(s.Bricks, 1, 1));
    EXPECT_EQ(s.Bricks.Grid(1, 1), INT_MIN);
    s.Bricks.Grid(1, 1) = INT_MAX - 1;
    BuildRects(s);  // brick 2 starts at INT_MAX - 1 + 2, which wraps
    EXPECT_EQ(s.Bricks.BrickRect(1, 1).Right, INT_MAX - 2);
    EXPECT_EQ(s.Bricks.BrickRect(1, 2).Left, INT_MIN);

    // (size - layers x mortar) div layers at the far ends of the range.
    s.Params.TileSize = INT_MAX;
    s.Params.Layers = -1;
    s.Params.MortarSize = 1;
    EXPECT_NO_THROW(BuildRects(s));
    EXPECT_EQ(s.Bricks.CourseHeight, INT_MIN);  // INT_MIN div -1 wraps
}

}  // namespace
}  // namespace tessarine
