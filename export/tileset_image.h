#pragma once

// The tileset image: one row per kind of tile (wall, wall-top, floor), one column per
// variant, each tile framed by copies of its own edge pixels.
//
// With extrusion P the image has a margin of P pixels and 2P pixels between tiles, so a tile
// of size T at column c, row r has its top-left pixel at (P + c (T + 2P), P + r (T + 2P)), and
// the P pixels around it repeat its nearest edge pixel (a corner pixel fills its corner).
// Engines that filter textures or sample a hair outside a tile then still see that tile's own
// colour, and no seam of black or of the neighbour bleeds in.

#include <QByteArray>
#include <cstdint>
#include <span>
#include <vector>

#include "map/tile_id.h"
#include "render/bitmap.h"
#include "render/tile_images.h"

namespace tessarine {

struct TilesetGeometry {
    int32_t TileSize = 0;
    int32_t Columns = 0;  // the number of variants
    int32_t Extrude = 0;

    int32_t Pitch() const { return TileSize + 2 * Extrude; }
    int32_t Width() const { return Columns * Pitch(); }
    int32_t Height() const { return kTileKinds * Pitch(); }
    int32_t Margin() const { return Extrude; }
    int32_t Spacing() const { return 2 * Extrude; }
    int32_t TileCount() const { return kTileKinds * Columns; }
};

// variants[k] holds the tiles of variant k + 1; every tile is the same size, and square.
// Row y of the tileset image, written into `row` (the image's width in pixels).
void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row);

// The image as a PNG file, row by row without building it whole; indexed with the palette
// as EncodePng (export/png_encoder.h) says.
QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette = {});

}  // namespace tessarine
