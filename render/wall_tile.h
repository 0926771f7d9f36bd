#pragma once

// The wall tile: brick courses with mortar joints and bed lines, a speckle of noise, and a
// bevel on every brick (lit top and left edges, dark bottom and right edges) with rounded
// corners blended towards the mortar.

#include "model/brick_layout.h"
#include "model/tile_parameters.h"
#include "model/tile_variation.h"
#include "render/bitmap.h"
#include "render/random_source.h"
#include "render/shading_marks.h"

namespace tessarine {

// Redraws all of `wall` at TileSize x TileSize from the parameters and the brick rectangles
// (which BuildRects must have brought up to date). Draws the wall noise from `random`.
// A variant's `touches` tone its bricks and chip their corners; `marks`, when given, receives
// each pixel's body and shade for a palette.
void RenderWallTile(const TileParameters& params, const BrickLayout& bricks, Bitmap& wall,
                    RandomSource& random, const TileVariation* touches = nullptr,
                    ShadingMarks* marks = nullptr);

// Fills the chipped corners of `r`, `size` pixels deep, with `fill`, and marks them plain.
void ChipCorners(const Rect& r, uint8_t chips, int32_t size, TColor fill, Bitmap& image,
                 ShadingMarks* marks);

}  // namespace tessarine
