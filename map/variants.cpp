#include "map/variants.h"

#include "map/shadow_shapes.h"
#include "map/variation.h"

#include "render/palette_mapping.h"
#include "render/random_source.h"
#include "render/render_tiles.h"
#include "render/shadow_tiles.h"

namespace tessarine {

uint64_t VariantSeed(uint64_t seed, int32_t variant) {
    if (variant <= 1) return seed;
    return SplitMix64::Mix(seed + static_cast<uint64_t>(variant) * SplitMix64::kGamma);
}

void RenderVariant(const Document& document, uint64_t seed, int32_t variant, TileImages& tiles) {
    RandomSource random(VariantSeed(seed, variant));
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
    RenderKitShadows(document, variant, kit);
    if (document.Palette.empty()) {
        RenderKit(tile, parameters, kit, random);
        return;
    }
    KitMarks marks;
    RenderKit(tile, parameters, kit, random, &marks);
    MapToPalette(kit, document.Palette, document.Dither, &marks);
}

void RenderKitShadows(const Document& document, int32_t variant, KitImages& kit) {
    if (variant != 1 || !CastsShadows(document.Kit)) {
        kit.Shadows.clear();
        return;
    }
    const std::vector<uint8_t> masks = ShadowMasks(ShadowCasters(document.Kit.LightDirection));
    // On a palette the shadow is its colour nearest to black, so the layer adds no colour.
    const TColor colour = PaletteBackground(document.Palette);
    RenderShadowTiles(masks, ShadowLightOf(document.Kit, document.Tile.Params.TileSize), colour,
                      kit.Shadows);
}

uint64_t RoomScatterSeed(uint64_t seed) {
    return SplitMix64::Mix(seed);
}

}  // namespace tessarine
