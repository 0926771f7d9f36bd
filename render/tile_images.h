#pragma once

#include "render/bitmap.h"

namespace tessarine {

// The three tiles of one rendering. The wall-top tile is a shaded copy of the wall tile, so
// both always carry the same noise.
struct TileImages {
    Bitmap Wall;
    Bitmap WallTop;
    Bitmap Floor;
};

}  // namespace tessarine
