#pragma once

// The kinds of tile a map places and the id of a tile: every map format, the tileset image and
// the map window name a tile by kind and variant through these, so a tile's id means the same
// in every file of an export.

#include <cstdint>

#include "render/bitmap.h"
#include "render/tile_images.h"

namespace tessarine {

// Rows of the tileset, top to bottom; a tile's id is row * variants + (variant - 1).
enum class TileKind { Wall, WallTop, Floor };
inline constexpr int32_t kTileKinds = 3;

constexpr int32_t TileId(TileKind kind, int32_t variant, int32_t variants) {
    return static_cast<int32_t>(kind) * variants + (variant - 1);
}
constexpr TileKind KindOfTileId(int32_t id, int32_t variants) {
    return static_cast<TileKind>(id / variants);
}
constexpr int32_t VariantOfTileId(int32_t id, int32_t variants) {
    return id % variants + 1;
}

// The tile of that kind among `tiles`.
inline const Bitmap& TileOf(const TileImages& tiles, TileKind kind) {
    const Bitmap* const kinds[kTileKinds] = {&tiles.Wall, &tiles.WallTop, &tiles.Floor};
    return *kinds[static_cast<int>(kind)];
}

}  // namespace tessarine
