#pragma once

// One rendering of the three tiles, always in the order wall, wall-top, floor, so the random
// numbers are drawn for the wall first and then for the floor.

#include "model/tile_state.h"
#include "render/random_source.h"
#include "render/tile_images.h"

namespace tessarine {

// The rectangles of `state` must be current (BuildRects after every change). Its touches (a
// variant's) are drawn; `marks`, when given, receives what a palette needs.
void RenderTiles(const TileState& state, TileImages& images, RandomSource& random,
                 TileMarks* marks = nullptr);

}  // namespace tessarine
