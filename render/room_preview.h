#pragma once

// The room preview: the three tiles laid out as one square room on a black background.
// Walls run down both sides with wall tiles at the top corners, wall-top tiles fill the rest
// of the top edge and the whole bottom edge, and the floor fills the inside.

#include <cstdint>

#include "render/bitmap.h"
#include "render/tile_images.h"

namespace tessarine {

inline constexpr int32_t kPreviewSize = 384;

// Redraws every pixel of `preview` (whatever its size; the window's is 384 x 384). The room
// is n x n tiles with n = (width - 64) div tile_size, centred; tiles past the edge are
// clipped. A tile size of 0 or less leaves the preview black.
void ComposePreview(int32_t tile_size, const TileImages& tiles, Bitmap& preview);

}  // namespace tessarine
