/*
 * Keeps the joints of each course and derives the brick rectangles from them. ResetBrickLayout and
 * the count edits place joints through SplitCourseEvenly, while the width edits move a single
 * joint. None of them touches the rectangles, so BuildBrickRects has to run before HitTestBrick,
 * or a width edit of the remainder brick, sees the change.
 */
#include "model/brick_layout.h"

#include <cmath>

#include "model/int32_math.h"

namespace tessarine {

void SplitCourseEvenly(const TileParameters& params, BrickLayout& layout, int32_t course) {
    const int32_t n = layout.BrickCount(course);
    // The count is the divisor below.
    if (n == 0) return;
    const int32_t size = params.TileSize;
    const int32_t mortar = params.MortarSize;
    // Each brick is counted with one joint: size 32, mortar 2 and 3 bricks give (32 - 6) / 3 = 8,
    // so the joints start at 8, 18 and 28, and columns 30..31 are left for the remainder brick.
    const int32_t width = Div32(Sub32(size, Mul32(n, mortar)), n);
    int32_t x = width;
    for (int32_t k = 1; k <= n; ++k) {
        layout.Grid(course, k) = x;
        x = Add32(x, Add32(width, mortar));
        // Keeps a joint that would run past the right edge flush with it.
        if (Sub32(Add32(x, mortar), 1) > size) x = Sub32(size, mortar);
    }
}

namespace {

struct StaggeredJoints {
    int32_t first, second;
};

// The joints 7 and 23 of 32 px, scaled to the other sizes the window offers with ties to
// even (48: 10 and 34; 16: 4 and 12). Any other size keeps 7 and 23.
StaggeredJoints StaggeredJointsFor(int32_t tile_size) {
    switch (tile_size) {
        case 16:
        case 24:
        case 48:
        case 64: {
            const double scale = tile_size / 32.0;
            return {static_cast<int32_t>(std::lrint(7 * scale)),
                    static_cast<int32_t>(std::lrint(23 * scale))};
        }
        default:
            return {7, 23};
    }
}

}  // namespace

void ResetBrickLayout(const TileParameters& params, BrickLayout& layout) {
    const StaggeredJoints staggered = StaggeredJointsFor(params.TileSize);
    for (int32_t c = 1; c <= params.Layers; ++c) {
        // Set before the split, which reads the count from the layout. In courses 1 and 3 the two
        // even joints are then overwritten.
        layout.BrickCount(c) = 2;
        SplitCourseEvenly(params, layout, c);
        if (c == 1 || c == 3) {
            layout.Grid(c, 1) = staggered.first;
            layout.Grid(c, 2) = staggered.second;
        }
    }
}

void BuildBrickRects(const TileParameters& params, BrickLayout& layout) {
    const int32_t layers = params.Layers;
    if (layers == 0) return;
    const int32_t size = params.TileSize;
    const int32_t mortar = params.MortarSize;
    // For size 32, mortar 2 and 4 layers the height is (32 - 8) / 4 = 6, and the courses cover
    // rows 0..5, 8..13, 16..21 and 24..29.
    layout.CourseHeight = Div32(Sub32(size, Mul32(layers, mortar)), layers);
    int32_t top = 0;
    int32_t bottom = Sub32(layout.CourseHeight, 1);
    for (int32_t c = 1; c <= layers; ++c) {
        const int32_t ci = CheckedIndex(c, BrickLayout::kCourses);
        const int32_t count = layout.brick_count_[ci];
        layout.rect_count_[ci] = count;
        int32_t x = 0;
        for (int32_t b = 1; b <= count; ++b) {
            const int32_t joint = layout.Grid(c, b);
            layout.rects_[ci][CheckedIndex(b, BrickLayout::kRects)] =
                Rect{x, top, Sub32(joint, 1), bottom};
            x = Add32(joint, mortar);
        }
        // With size 32, mortar 2 and joints at 7 and 23 the bricks cover columns 0..6 and 9..22, x
        // ends at 25, and the remainder is 25..31. A count of 4 puts the remainder in rectangle 5,
        // the last the table holds.
        if (x < size) {
            const int32_t remainder = Add32(count, 1);
            layout.rects_[ci][CheckedIndex(remainder, BrickLayout::kRects)] =
                Rect{x, top, Sub32(size, 1), bottom};
            layout.rect_count_[ci] = remainder;
        }
        // The new top is taken from the old bottom, so it must be computed before bottom moves on.
        top = Add32(Add32(bottom, 1), mortar);
        bottom = Add32(bottom, Add32(layout.CourseHeight, mortar));
    }
}

BrickHit HitTestBrick(const TileParameters& params, const BrickLayout& layout, int32_t x,
                      int32_t y) {
    for (int32_t c = 1; c <= params.Layers; ++c) {
        const int32_t count = layout.RectCount(c);
        for (int32_t b = 1; b <= count; ++b) {
            const Rect& r = layout.BrickRect(c, b);
            // Both ends are inclusive. A pixel on mortar lies in no rectangle and falls through to
            // the empty hit, course 0 and brick 0.
            if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom) return {c, b};
        }
    }
    return {};
}

namespace {

// Moves the joint that bounds a brick on the right by `step` columns, or, for the remainder
// brick, the course's last joint the opposite way, so that the brick's width changes as
// asked in both cases.
bool MoveJointOfBrick(BrickLayout& layout, int32_t course, int32_t brick, int32_t step) {
    // Throws for a brick outside 1..5 before anything is changed.
    CheckedIndex(brick, BrickLayout::kRects);
    const int32_t count = layout.BrickCount(course);
    if (brick <= count) {
        int32_t& joint = layout.Grid(course, brick);
        joint = Add32(joint, step);
        return true;
    }
    // RectCount dates from the last BuildBrickRects, so a remainder counts only if it was built
    // then. With the last joint at 23 and mortar 2, widening the remainder moves the joint to 22,
    // and its left edge goes from 25 to 24.
    const bool is_remainder = brick == Add32(count, 1) && layout.RectCount(course) == brick;
    if (!is_remainder || count < 1) return false;
    int32_t& last = layout.Grid(course, count);
    last = Sub32(last, step);
    return true;
}

}  // namespace

bool DecreaseBrickWidth(BrickLayout& layout, int32_t course, int32_t brick) {
    return MoveJointOfBrick(layout, course, brick, -1);
}

bool IncreaseBrickWidth(BrickLayout& layout, int32_t course, int32_t brick) {
    return MoveJointOfBrick(layout, course, brick, +1);
}

bool DecreaseBrickCount(const TileParameters& params, BrickLayout& layout, int32_t course) {
    int32_t& count = layout.BrickCount(course);
    // A count of 2 is refused, so it never drops below that here. The count is a reference into
    // the layout, so the split below already sees the new value.
    if (count < 3) return false;
    --count;
    SplitCourseEvenly(params, layout, course);
    return true;
}

bool IncreaseBrickCount(const TileParameters& params, BrickLayout& layout, int32_t course) {
    int32_t& count = layout.BrickCount(course);
    // A count of 3 may still grow to 4, which leaves the fifth rectangle free for a remainder.
    if (count > 3) return false;
    ++count;
    SplitCourseEvenly(params, layout, course);
    return true;
}

}  // namespace tessarine
