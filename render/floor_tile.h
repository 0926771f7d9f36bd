#pragma once

// The floor tile: one plain surface, or one or four square plates framed by seams, each plate
// bevelled like a brick with all four corners blended towards the seam colour.

#include "model/plate_layout.h"
#include "model/tile_parameters.h"
#include "render/bitmap.h"
#include "render/random_source.h"

namespace tessarine {

// Redraws all of `floor` at TileSize x TileSize. Draws the floor noise from `random`.
void RenderFloorTile(const TileParameters& params, const PlateLayout& plates, Bitmap& floor,
                     RandomSource& random);

}  // namespace tessarine
