#pragma once

// The floor tile: one plain surface, or one or four square plates framed by seams, each plate
// bevelled like a brick with all four corners blended towards the seam colour.

#include "model/plate_layout.h"
#include "model/tile_parameters.h"
#include "model/tile_variation.h"
#include "render/bitmap.h"
#include "render/random_source.h"
#include "render/shading_marks.h"

namespace tessarine {

// Redraws all of `floor` at TileSize x TileSize. Draws the floor noise from `random`. A
// variant's `touches` tone its plates and chip their corners; `marks`, when given, receives
// each pixel's body and shade for a palette.
void RenderFloorTile(const TileParameters& params, const PlateLayout& plates, Bitmap& floor,
                     RandomSource& random, const TileVariation* touches = nullptr,
                     ShadingMarks* marks = nullptr);

}  // namespace tessarine
