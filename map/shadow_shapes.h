#pragma once

// The walls' shadow on the floor: which shadow tile a floor cell shows. A wall casts its
// shadow away from the light, at most one tile far, so a floor cell's shadow depends only on
// its neighbours that stand toward the light (its casters: for light from the upper left N,
// NW and W; for light straight from one side that side alone). Its shadow mask is the set of
// its casters that are wall (outside the grid counts as wall), every corner kept: a pillar
// diagonally toward the light throws a corner of shadow on its own. The shadow shapes are the
// masks that are not empty, in ascending order; a format's rules place shape i where a floor
// cell's casters are wall exactly as its mask says, and nothing where none is.
//
// This is the one table of the shadow: the tile images (render/shadow_tiles.h), the shadow
// block of the tileset image and every format's rules and maps take the shapes from here.

#include <cstdint>
#include <vector>

#include "map/placement.h"
#include "model/neighbour_mask.h"

namespace tessarine {

// The layer of every format that holds the shadow, above the ground and below the walls.
inline constexpr char kShadowLayerName[] = "Shadows";

// At most three casters, so at most seven shapes.
inline constexpr int32_t kMaxShadowShapes = 7;

// The casters of a light from `degrees` clockwise from the top of the map (any whole number;
// taken modulo 360): the neighbours a step toward the light, each of its axes either way it
// leans (none across an axis the light lies on).
uint8_t ShadowCasters(int32_t degrees);

// The shadow shapes of those casters, ascending: every set of them but the empty one.
std::vector<uint8_t> ShadowMasks(uint8_t casters);

// The wall neighbours of any cell among `casters`, corners kept.
uint8_t CasterMask(const PaintedGrid& painted, int32_t column, int32_t row, uint8_t casters);

// The shape of every cell: the index in ShadowMasks(casters) of a floor cell's caster mask,
// -1 for a floor cell without shadow and for every wall cell.
using ShadowGrid = CellGrid<int32_t>;
ShadowGrid PlaceShadows(const PaintedGrid& painted, uint8_t casters);

}  // namespace tessarine
