#pragma once

// The room preview: the three tiles laid out as one square room on a black background.
// Walls run down both sides with wall tiles at the top corners, wall-top tiles fill the rest
// of the top edge and the whole bottom edge, and the floor fills the inside.

#include <cstdint>

#include "render/bitmap.h"
#include "render/tile_images.h"

namespace tessarine {

inline constexpr int32_t kPreviewSize = 384;

// Tiles per side of the room in a preview `width` pixels wide: at least 32 pixels of
// background are left on either side. The height does not enter.
constexpr int64_t RoomSide(int64_t width, int64_t tile_size) {
    return (width - 64) / tile_size;
}

// Redraws every pixel of `preview` (whatever its size; the window's is 384 x 384). The room
// is n x n tiles with n = (width - 64) div tile_size, centred; tiles past the edge are
// clipped. A tile size of 0 or less leaves the preview all background. Pixels are only
// copied, so tiles already in a screen's pixel layout give the room in that layout, given the
// background in it too (black is 0 here, 0xFF000000 on an opaque screen).
void ComposePreview(int32_t tile_size, const TileImages& tiles, Bitmap& preview,
                    TColor background = 0);

// The same into rows that live elsewhere, such as the part of a screen's image the preview
// is shown in.
void ComposePreview(int32_t tile_size, const TileImages& tiles, PixelRows preview,
                    TColor background);

}  // namespace tessarine
