#pragma once

// The kinds' tiles of a document as a tileset holds them: every kind's frames
// (map/terrain_layout.h), each drawn against the floor of variant 1 and, when the document
// has a palette, each pixel its nearest palette colour, its alpha kept.

#include <vector>

#include "editor/document.h"
#include "render/bitmap.h"
#include "render/terrain_tiles.h"

namespace tessarine {

// On a palette a pixel is covered or not, and one colour stands for every uncovered pixel, the
// fully transparent black a PNG gives an index of its own after the palette's colours.
inline constexpr TColor kUncovered = WithAlpha(0, 0);

// blocks[b] is block b of the layout: for water and lava one a frame.
std::vector<ShapeBlock> RenderTerrainBlocks(const Document& document, const Bitmap& floor);

// The same blocks flat for the normal map: every kind lies level, lava's crust too, so a light
// shades none of them; opaque, as a normal map's pixels are directions, never colours.
std::vector<ShapeBlock> FlatTerrainNormals(const std::vector<ShapeBlock>& blocks);

}  // namespace tessarine
