#pragma once

// Where the bricks of the wall tile lie.
//
// The tile is cut into courses (rows of bricks) separated by bed lines of mortar, and every
// course into bricks separated by vertical joints. Each course has its own joints, so courses
// can be staggered, and the user moves them with the mouse.
//
// Courses are numbered 1..4 from the top, joints and bricks 1..5 from the left. Joint k of
// course c covers columns Grid(c, k) .. Grid(c, k) + MortarSize - 1. When the last joint
// ends left of the tile's right edge, the columns after it form one more brick, the
// remainder brick, which continues across the edge into brick 1 of the next tile.
//
// Every 1-based index is checked: one outside the tables throws RangeError.

#include <array>
#include <cstdint>

#include "model/range_error.h"
#include "model/rect.h"
#include "model/tile_parameters.h"

namespace tessarine {

struct BrickLayout {
    static constexpr int32_t kCourses = 4;
    static constexpr int32_t kJoints = 5;
    static constexpr int32_t kRects = 5;

    // Joints in use per course; the edits keep it within 2..4.
    int32_t& BrickCount(int32_t course) { return brick_count_[CheckedIndex(course, kCourses)]; }
    int32_t BrickCount(int32_t course) const {
        return brick_count_[CheckedIndex(course, kCourses)];
    }

    // First mortar column of a joint. Only joints 1..BrickCount take part; the others keep
    // whatever they last held.
    int32_t& Grid(int32_t course, int32_t joint) {
        return grid_[CheckedIndex(course, kCourses)][CheckedIndex(joint, kJoints)];
    }
    int32_t Grid(int32_t course, int32_t joint) const {
        return grid_[CheckedIndex(course, kCourses)][CheckedIndex(joint, kJoints)];
    }

    // Brick rectangles per course, computed by BuildRects: BrickCount, plus the remainder.
    int32_t RectCount(int32_t course) const { return rect_count_[CheckedIndex(course, kCourses)]; }
    const Rect& BrickRect(int32_t course, int32_t brick) const {
        return rects_[CheckedIndex(course, kCourses)][CheckedIndex(brick, kRects)];
    }

    // Height in rows of every course, computed by BuildRects.
    int32_t CourseHeight = 0;

    friend bool operator==(const BrickLayout&, const BrickLayout&) = default;

  private:
    friend void BuildBrickRects(const TileParameters&, BrickLayout&);

    std::array<int32_t, kCourses> brick_count_{};
    std::array<std::array<int32_t, kJoints>, kCourses> grid_{};
    std::array<int32_t, kCourses> rect_count_{};
    std::array<std::array<Rect, kRects>, kCourses> rects_{};
};

// The course and brick that contain a tile pixel; both 0 when no brick does.
struct BrickHit {
    int32_t Course = 0;
    int32_t Brick = 0;

    friend bool operator==(const BrickHit&, const BrickHit&) = default;
};

// Joints for BrickCount(course) bricks of equal width; what is left over at the right edge
// becomes the remainder brick.
void SplitCourseEvenly(const TileParameters& params, BrickLayout& layout, int32_t course);

// The default layout for the tile size: two joints per course, courses 1 and 3 staggered.
void ResetBrickLayout(const TileParameters& params, BrickLayout& layout);

// CourseHeight, RectCount and the brick rectangles from the joints. Courses 1..Layers; with
// Layers 0 nothing is computed.
void BuildBrickRects(const TileParameters& params, BrickLayout& layout);

// Courses top to bottom, bricks left to right: the first rectangle that contains (x, y).
BrickHit HitTestBrick(const TileParameters& params, const BrickLayout& layout, int32_t x,
                      int32_t y);

// The mouse edits. Each returns whether it changed the layout; BuildRects must follow one
// that did.
//
// A width edit moves the joint right of the brick one column: Decrease narrows the brick and
// widens its right neighbour, Increase the opposite. The remainder brick has no joint of its
// own, so for it the course's last joint moves the other way: Decrease moves it right, and
// the remainder narrows.
bool DecreaseBrickWidth(BrickLayout& layout, int32_t course, int32_t brick);
bool IncreaseBrickWidth(BrickLayout& layout, int32_t course, int32_t brick);

// A count edit keeps 2..4 joints and splits the course evenly, dropping its moved joints.
bool DecreaseBrickCount(const TileParameters& params, BrickLayout& layout, int32_t course);
bool IncreaseBrickCount(const TileParameters& params, BrickLayout& layout, int32_t course);

}  // namespace tessarine
