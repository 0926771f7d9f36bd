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

#include "io/byte_sink.h"
#include "map/kit_map.h"
#include "map/tile_id.h"
#include "model/kit_parameters.h"
#include "render/bitmap.h"
#include "render/kit_tiles.h"
#include "render/parallel_work.h"
#include "render/tile_images.h"

namespace tessarine {

struct TilesetGeometry {
    int32_t TileSize = 0;
    int32_t Columns = 0;  // the number of variants
    int32_t Extrude = 0;
    // Classic: one row per kind, one column per variant. Three-quarter and top-down: the
    // kit's 7 x 7 layout once per variant, side by side (map/kit_map.h).
    Look TileLook = Look::Classic;
    // Tileset_n.png, the normals in this same layout, is written beside the image, and the
    // descriptions of the tileset name it.
    bool NormalMap = false;

    bool IsKit() const { return TileLook != Look::Classic; }
    // The image in tiles.
    int32_t ImageColumns() const { return IsKit() ? KitImageColumns(Columns) : Columns; }
    int32_t ImageRows() const { return IsKit() ? kKitImageRows : kTileKinds; }
    int32_t Pitch() const { return TileSize + 2 * Extrude; }
    int32_t Width() const { return ImageColumns() * Pitch(); }
    int32_t Height() const { return ImageRows() * Pitch(); }
    int32_t Margin() const { return Extrude; }
    int32_t Spacing() const { return 2 * Extrude; }
    int32_t TileCount() const { return ImageRows() * ImageColumns(); }
};

// How Tileset.png lays out the tiles in `look`, one sentence for the user (the tileset
// dialog; the usage text and the man page say the same at length).
const char* TilesetLayoutSentence(Look look);

// variants[k] holds the tiles of variant k + 1; every tile is the same size, and square.
// Row y of the tileset image, written into `row` (the image's width in pixels).
void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row);

// The kit's image, kits[k] holding variant k + 1: its 7 x 7 layout per variant, side by side,
// each tile framed as above; the empty cell of each layout, frame and all, is `empty`: for the
// colours kTransparentPixel (export/png_encoder.h), so an editor shows no tile there and a
// palette's image gets a transparent index; for a normal map the flat normal.
void KitTilesetRow(const std::vector<KitImages>& kits, int32_t extrude, int32_t y, TColor* row,
                   TColor empty);
QByteArray EncodeKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                               std::span<const TColor> palette, TColor empty,
                               const WorkOptions& work = {});
// The same bytes written into `out` as they are encoded, row by row: memory holds a few rows
// and the tiles, never the picture nor its file.
void WriteKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                        std::span<const TColor> palette, TColor empty, ByteSink& out,
                        const WorkOptions& work = {});

// The image as a PNG file, row by row without building it whole; indexed with the palette
// as EncodePng (export/png_encoder.h) says.
QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette = {}, const WorkOptions& work = {});
void WriteTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                     std::span<const TColor> palette, ByteSink& out, const WorkOptions& work = {});

}  // namespace tessarine
