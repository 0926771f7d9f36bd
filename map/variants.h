#pragma once

// The variants of a document's tiles and the seeds they and a map's scattering are drawn
// from. The window's map, every tileset and every map format take their variants from here,
// so a seed gives the same variants wherever they are shown or written.

#include <cstdint>

#include "editor/document.h"
#include "model/kit_parameters.h"
#include "render/kit_tiles.h"
#include "render/tile_images.h"

namespace tessarine {

// The seed variant k (1-based) of a tileset is rendered from. Variant 1 is `seed` itself, so
// it is exactly the tiles the window shows and "Export tiles" writes for that seed. Variant
// k >= 2 is the k-th number of the SplitMix64 sequence that starts at `seed` (the sequence a
// RandomSource seeded with `seed` draws from): Mix(seed + k * 0x9E3779B97F4A7C15), Mix being
// SplitMix64's output function. Each variant thus gets noise of its own, and the same seed
// always gives the same variants.
uint64_t VariantSeed(uint64_t seed, int32_t variant);

// Variant k (1-based) of the document's tiles for `seed`: rendered from VariantSeed(seed, k)
// with the document's variation (map/variation.h) and mapped onto the document's palette,
// its shading kept in its direction, as the tileset holds it.
void RenderVariant(const Document& document, uint64_t seed, int32_t variant, TileImages& tiles);

// Variant k of the document's terrain kit in `look` (three-quarter or top-down): the 47
// shapes and the floor drawn from the same seed as RenderVariant's tiles (so its floor is that
// variant's floor) and mapped onto the palette the same way.
// Variant 1 also holds the walls' shadow tiles (KitImages::Shadows, RenderKitShadows).
void RenderKitVariant(const Document& document, Look look, uint64_t seed, int32_t variant,
                      KitImages& kit);
// The shadow tiles of the document's kit into variant 1 (the shapes of
// map/shadow_shapes.h for its light); emptied for another variant or a kit without shadow.
void RenderKitShadows(const Document& document, int32_t variant, KitImages& kit);

// The seed a room of a chosen size scatters its variants with: number 0 of that same
// sequence, Mix(seed), which no variant uses. See ScatteredRoom (map/room_map.h).
uint64_t RoomScatterSeed(uint64_t seed);

}  // namespace tessarine
