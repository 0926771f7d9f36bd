#pragma once

// The wall tile: brick courses with mortar joints and bed lines, a speckle of noise, and a
// bevel on every brick (lit top and left edges, dark bottom and right edges) with rounded
// corners blended towards the mortar.

#include "model/brick_layout.h"
#include "model/tile_parameters.h"
#include "render/bitmap.h"
#include "render/random_source.h"

namespace tessarine {

// Redraws all of `wall` at TileSize x TileSize from the parameters and the brick rectangles
// (which BuildRects must have brought up to date). Draws the wall noise from `random`.
void RenderWallTile(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall,
                    RandomSource& random);

}  // namespace tessarine
