#pragma once

// The floor's edge seen from the side where the floor ends above a lowered cell (water, lava,
// a chasm): the floor's own material, its top row the lit lip, each row below darker as it
// drops away. One function, so any floor material shows its own edge here.

#include <cstdint>

#include "model/color.h"
#include "render/bitmap.h"

namespace tessarine {

// Row `depth` (0 at the lip) of a drop `height` rows tall, in column x of the floor tile.
TColor FloorEdgePixel(const Bitmap& floor, int32_t x, int32_t depth, int32_t height);

}  // namespace tessarine
