#pragma once

// Draws the part of a tile map that a view shows: each cell one of a few square tiles, every
// tile pixel a block of zoom x zoom view pixels. A map of 256 x 256 cells of 64 px tiles is
// 131072 px a side at 8x, far too large to exist as one image, so only the rows and columns
// of the view are ever written, straight into its pixels.
//
// The function copies pixels and never looks into them: tiles, background and grid colour
// must all be in the layout the target wants (the screen's, for a view).

#include <cstdint>
#include <span>

#include "render/bitmap.h"
#include "render/pixel_rows.h"

namespace tessarine {

struct TileMapPicture {
    int32_t Columns = 0;
    int32_t Rows = 0;
    // Row by row from the top left: the index into Tiles of each cell's tile. A cell whose
    // index names no tile shows the background.
    std::span<const int32_t> Cells;
    // Each TileSize x TileSize.
    std::span<const Bitmap> Tiles;
    int32_t TileSize = 0;
};

struct TileMapFrame {
    int32_t Zoom = 1;  // 1 or more
    // The map pixel, counted at the zoom, that lands on the target's top-left pixel; negative
    // where the map starts inside the target (a map smaller than the view, centred in it).
    int32_t Left = 0;
    int32_t Top = 0;
    // One-pixel lines between the cells, over the first pixel column and row of every cell
    // but those of the map's left and top edges.
    bool Grid = false;
    TColor GridColor = 0;
    TColor Background = 0;  // every target pixel outside the map
};

// Fills every pixel of `target`.
void DrawTileMap(const TileMapPicture& map, const TileMapFrame& frame, const PixelRows& target);

}  // namespace tessarine
