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
#include "map/terrain_layout.h"
#include "map/tile_id.h"
#include "model/kit_parameters.h"
#include "render/bitmap.h"
#include "render/kit_tiles.h"
#include "render/terrain_tiles.h"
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
    // A kit's image holds the kinds' blocks below the walls' (map/terrain_layout.h): water's
    // and lava's frames, each shown this long, and one block each of chasm, grass and sand.
    // 0 frames: no such blocks.
    int32_t TerrainFrames = 0;
    int32_t FrameMilliseconds = 0;

    bool IsKit() const { return TileLook != Look::Classic; }
    bool HasTerrain() const { return IsKit() && TerrainFrames > 0; }
    // The parameters the kinds' layout follows.
    TerrainParameters TerrainLayout() const {
        TerrainParameters params;
        params.FrameCount = static_cast<int16_t>(TerrainFrames);
        params.FrameMilliseconds = static_cast<int16_t>(FrameMilliseconds);
        return params;
    }
    int32_t TerrainBlockRowCount() const {
        return HasTerrain() ? TerrainBlockRows(TerrainLayout(), Columns) : 0;
    }
    // The image in tiles.
    int32_t ImageColumns() const { return IsKit() ? KitImageColumns(Columns) : Columns; }
    int32_t ImageRows() const {
        return IsKit() ? kKitImageRows * (1 + TerrainBlockRowCount()) : kTileKinds;
    }
    int32_t Pitch() const { return TileSize + 2 * Extrude; }
    int32_t Width() const { return ImageColumns() * Pitch(); }
    int32_t Height() const { return ImageRows() * Pitch(); }
    int32_t Margin() const { return Extrude; }
    int32_t Spacing() const { return 2 * Extrude; }
    int32_t TileCount() const { return ImageRows() * ImageColumns(); }
};

// `geometry` with the kinds' blocks of a document with `terrain`, when it is a kit's.
inline TilesetGeometry WithTerrain(TilesetGeometry geometry,
                                   const TerrainParameters& terrain = {}) {
    if (geometry.IsKit()) {
        geometry.TerrainFrames = terrain.FrameCount;
        geometry.FrameMilliseconds = terrain.FrameMilliseconds;
    }
    return geometry;
}
// How Tileset.png lays out the tiles in `look`, one sentence for the user (the tileset
// dialog; the usage text and the man page say the same at length).
const char* TilesetLayoutSentence(Look look);

// variants[k] holds the tiles of variant k + 1; every tile is the same size, and square.
// Row y of the tileset image, written into `row` (the image's width in pixels).
void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row);

// The kit's image, kits[k] holding variant k + 1: its 7 x 7 layout per variant, side by side,
// each tile framed as above, then the kinds' `blocks` (map/terrain_layout.h, laid out by
// `layout`) in rows of as many; the empty cells, frame and all, are `empty`: for the colours
// kTransparentPixel (export/png_encoder.h), so an editor shows no tile there and a palette's
// image gets a transparent index; for a normal map the flat normal.
void KitTilesetRow(const std::vector<KitImages>& kits, int32_t extrude, int32_t y, TColor* row,
                   TColor empty, std::span<const ShapeBlock> blocks = {},
                   const TerrainParameters& layout = {});
QByteArray EncodeKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                               std::span<const TColor> palette, TColor empty,
                               std::span<const ShapeBlock> blocks = {},
                               const TerrainParameters& layout = {});
// The same bytes written into `out` as they are encoded, row by row: memory holds a few rows
// and the tiles, never the picture nor its file.
void WriteKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                        std::span<const TColor> palette, TColor empty, ByteSink& out,
                        std::span<const ShapeBlock> blocks = {},
                        const TerrainParameters& layout = {});

// The image as a PNG file, row by row without building it whole; indexed with the palette
// as EncodePng (export/png_encoder.h) says.
QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette = {});
void WriteTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                     std::span<const TColor> palette, ByteSink& out);

}  // namespace tessarine
