#pragma once

// Where a kind other than wall and floor places its shapes: the kit's rule and shape table
// (map/kit_shapes.h) on the cell's own mask, whose bits are its neighbours of the same kind
// (outside the map counting as the same kind, map/terrain_kinds.h), a corner kept only when
// both sides beside it are set. So every format's rules for a kind come from the one table
// the walls use, read with the kind in place of the wall.

#include <cstdint>

#include <optional>
#include <vector>

#include "map/kit_shapes.h"
#include "map/placement.h"
#include "map/terrain_kinds.h"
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

// The tile ids of one of the kinds' layers (map/terrain_kinds.h: kKindLayers) in a kit image
// of `variants` variants (map/terrain_layout.h): each cell of a kind on that layer its shape
// in the kind's first frame, -1 in every other cell.
std::vector<int32_t> KindLayerIds(const PaintedGrid& painted, TerrainLayer layer, int32_t variants,
                                  const TerrainParameters& layout);
// Whether any cell of the painting is of a kind on that layer.
bool HoldsLayer(const PaintedGrid& painted, TerrainLayer layer);

}  // namespace tessarine
