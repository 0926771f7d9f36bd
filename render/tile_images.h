#pragma once

#include "render/bitmap.h"
#include "render/shading_marks.h"

namespace tessarine {

// The three tiles of one rendering. The wall-top tile is a shaded copy of the wall tile, so
// both always carry the same noise.
struct TileImages {
    Bitmap Wall;
    Bitmap WallTop;
    Bitmap Floor;
};

// What a palette needs of the three tiles besides their pixels (render/shading_marks.h).
struct TileMarks {
    ShadingMarks Wall;
    ShadingMarks WallTop;
    ShadingMarks Floor;
};

}  // namespace tessarine
