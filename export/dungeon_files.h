#pragma once

// The sample dungeon (map/dungeon.h) as files: Dungeon.tmx and Dungeon.tmj hold the
// painting on the layer "Painted" (the tiles of Paint.tsx) and, above it, the placed tiles on
// the layer "Tiles" (the tiles of Tileset.tsx), exactly as Tiled's AutoMap with our rules
// would place them, so a designer can repaint the dungeon and run AutoMap again. Dungeon.png
// is the placed map as one picture.

#include <QByteArray>
#include <cstdint>
#include <span>
#include <vector>

#include "export/image_bounds.h"
#include "export/tileset_image.h"
#include "io/byte_sink.h"
#include "map/kit_map.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "render/kit_tiles.h"
#include "render/parallel_work.h"
#include "render/tile_images.h"

namespace tessarine {

// Dungeon.tmx is PaintedMapTmx with the placed tiles (export/automap_files.h).
// Dungeon.tmj: the same two layers, with both tilesets embedded.
QByteArray DungeonTmj(const TilesetGeometry& geometry, const PaintedGrid& painted,
                      const RoomMap& tiles);

// The most pixels Dungeon.png may have: 16384 x 16384, the picture of the largest dungeon
// (256 x 256 tiles) at 64 px, within the bounds of every picture (export/image_bounds.h),
// which also bound each side.
inline constexpr int64_t kMaxDungeonImagePixels = kMaxImagePixels;

// The placed map drawn tile by tile, tiles.Columns x tiles.Rows tiles of the tile size, with
// variants[k] holding the tiles of variant k + 1, written into `out` row by row as it is
// encoded: the picture is never built whole, nor its file held, so memory holds a few rows
// whatever the map's size. Indexed with the palette as EncodePng (export/png_encoder.h) says.
void WriteDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                     std::span<const TColor> palette, ByteSink& out, const WorkOptions& work = {});

// The same file in memory.
QByteArray EncodeDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                            std::span<const TColor> palette = {});
// The same for a map of kit tile ids (map/kit_map.h), kits[k] holding variant k + 1.
void WriteKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                        std::span<const TColor> palette, ByteSink& out,
                        const WorkOptions& work = {});
QByteArray EncodeKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                               std::span<const TColor> palette = {});

}  // namespace tessarine
