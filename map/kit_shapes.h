#pragma once

// The shapes of the terrain kit: one tile for each of the 47 masks a wall cell can have
// (model/neighbour_mask.h), and where each lies in the kit's layout. Every format that lists
// or places the kit (the tileset image, Tiled's rules and Wang set, Godot's autotile, LDtk's
// rules, the map window) takes the shapes from this one table.
//
// The layout is the 7 x 7 blob arrangement: the 47 masks in ascending order, row by row from
// the top left, then the floor; the last cell stays empty. Index i is at column i mod 7, row
// i div 7 (the numbers are the masks):
//
//        0    1    2    3    4    5    6
//   0    0    1    4    5    7   16   17
//   1   20   21   23   28   29   31   64
//   2   65   68   69   71   80   81   84
//   3   85   87   92   93   95  112  113
//   4  116  117  119  124  125  127  193
//   5  197  199  209  213  215  221  223
//   6  241  245  247  253  255  floor  -
//
// A shape is a top or a face. In the three-quarter look a wall cell whose south neighbour is
// floor (S bit clear, 13 masks) shows its face, every other one (34 masks) its top; in the
// top-down look every shape is a top. The kind changes how a shape is drawn, never which
// shape a cell gets: the placement below is the same in every look.

#include <cstdint>

#include "map/placement.h"
#include "model/kit_parameters.h"
#include "model/neighbour_mask.h"

namespace tessarine {

inline constexpr int32_t kKitLayoutColumns = 7;
inline constexpr int32_t kKitLayoutRows = 7;
// The floor's index, right after the 47 shapes.
inline constexpr int32_t kKitFloorIndex = kBlobMaskCount;

enum class KitKind { Top, Face, Floor };

struct LayoutCell {
    int32_t Column;
    int32_t Row;

    friend bool operator==(const LayoutCell&, const LayoutCell&) = default;
};

// The index of a mask among the shapes (0..46), or -1 for a set of neighbours that is no mask.
int32_t KitIndexOf(uint8_t mask);
// The mask of a shape; index 0..46.
uint8_t KitMaskAt(int32_t index);
// Where a shape (0..46) or the floor (kKitFloorIndex) lies in the layout.
LayoutCell KitCellOf(int32_t index);

// How a shape is drawn in a look: a face when the look shows faces and the S bit is clear,
// else a top. The classic look places no shapes; asked anyway, it answers as three-quarter.
KitKind KitKindOf(uint8_t mask, Look look);
inline constexpr int32_t kKitFaceCount = 13;
inline constexpr int32_t kKitTopCount = kBlobMaskCount - kKitFaceCount;

// The kit's index of every cell of a painting: the shape of a wall cell's mask (WallMask),
// kKitFloorIndex for a floor cell.
using KitGrid = CellGrid<int32_t>;
int32_t KitIndexAt(const PaintedGrid& painted, int32_t column, int32_t row);
KitGrid PlaceKit(const PaintedGrid& painted);

}  // namespace tessarine
