#include "map/variants.h"

#include "render/palette_mapping.h"
#include "render/random_source.h"
#include "render/render_tiles.h"

namespace tessarine {

uint64_t VariantSeed(uint64_t seed, int32_t variant) {
    if (variant <= 1) return seed;
    return SplitMix64::Mix(seed + static_cast<uint64_t>(variant) * SplitMix64::kGamma);
}

void RenderVariant(const Document& document, uint64_t seed, int32_t variant, TileImages& tiles) {
    RandomSource random(VariantSeed(seed, variant));
    RenderTiles(document.Tile, tiles, random);
    MapToPalette(tiles, document.Palette, document.Dither);
}

void RenderKitVariant(const Document& document, Look look, uint64_t seed, int32_t variant,
                      KitImages& kit) {
    KitParameters parameters = document.Kit;
    parameters.KitLook = look;
    RandomSource random(VariantSeed(seed, variant));
    RenderKit(document.Tile, parameters, kit, random);
    MapToPalette(kit, document.Palette, document.Dither);
}

uint64_t RoomScatterSeed(uint64_t seed) {
    return SplitMix64::Mix(seed);
}

}  // namespace tessarine
