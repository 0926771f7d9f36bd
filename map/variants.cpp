/*
 * Draws a variant in one pass: a random source and a varied copy of the tile feed the renderer,
 * which also fills marks for the palette mapping when the document has a palette.
 */
#include "map/variants.h"

#include "map/variation.h"

#include "render/palette_mapping.h"
#include "render/random_source.h"
#include "render/render_tiles.h"

namespace tessarine {

uint64_t VariantSeed(uint64_t seed, int32_t variant) {
    // Zero and negative variants count as variant 1, so the cast below never sees a negative
    // number.
    if (variant <= 1) return seed;
    return SplitMix64::Mix(seed + static_cast<uint64_t>(variant) * SplitMix64::kGamma);
}

void RenderVariant(const Document& document, uint64_t seed, int32_t variant, TileImages& tiles) {
    RandomSource random(VariantSeed(seed, variant));
    // Takes the base seed, not the variant's: variants avoid repeating a layout only while they
    // share one order of combinations.
    const TileState tile = VariedTileState(document.Tile, document.Variation, seed, variant);
    if (document.Palette.empty()) {
        RenderTiles(tile, tiles, random);
        return;
    }
    TileMarks marks;
    RenderTiles(tile, tiles, random, &marks);
    MapToPalette(tiles, document.Palette, document.Dither, &marks);
}

void RenderKitVariant(const Document& document, Look look, uint64_t seed, int32_t variant,
                      KitImages& kit) {
    KitParameters parameters = document.Kit;
    parameters.WallLook = look;
    RandomSource random(VariantSeed(seed, variant));
    const TileState tile = VariedTileState(document.Tile, document.Variation, seed, variant);
    if (document.Palette.empty()) {
        RenderKit(tile, parameters, kit, random);
        return;
    }
    KitMarks marks;
    RenderKit(tile, parameters, kit, random, &marks);
    MapToPalette(kit, document.Palette, document.Dither, &marks);
}

uint64_t RoomScatterSeed(uint64_t seed) {
    // VariantSeed(seed, 0) would return the seed unmixed, so number 0 is computed directly.
    return SplitMix64::Mix(seed);
}

}  // namespace tessarine
