#pragma once

// Where a kind other than wall and floor places its shapes: the kit's rule and shape table
// (map/kit_shapes.h) on the cell's own mask, whose bits are its neighbours of the same kind
// (outside the map counting as the same kind, map/terrain_kinds.h), a corner kept only when
// both sides beside it are set. So every format's rules for a kind come from the one table
// the walls use, read with the kind in place of the wall.

#include <cstdint>

#include <optional>

#include "map/kit_shapes.h"
#include "map/placement.h"
#include "model/terrain_parameters.h"

namespace tessarine {

// The renderers' kind of a painted kind beyond wall and floor, and back.
std::optional<Terrain> TerrainOf(PaintedCell cell);
PaintedCell PaintedCellOf(Terrain kind);

uint8_t KindMask(const PaintedGrid& painted, PaintedCell kind, int32_t column, int32_t row);

// The kit index (0..46) of the kind's shape in that cell, or -1 where the cell is of
// another kind.
int32_t KindIndexAt(const PaintedGrid& painted, PaintedCell kind, int32_t column, int32_t row);
KitGrid PlaceKind(const PaintedGrid& painted, PaintedCell kind);

}  // namespace tessarine
