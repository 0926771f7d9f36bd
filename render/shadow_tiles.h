#pragma once

// The tiles of the walls' shadow: for each shadow mask (the wall neighbours of a floor cell
// that stand toward the light, map/shadow_shapes.h), the part of the floor cell those walls
// darken, drawn to lie over the floor on a layer of its own. A pixel is in shadow when the
// way from its centre toward the light, `length` pixels long, passes over a wall cell of the
// mask; a shadowed pixel is the shadow's colour at the strength's alpha, every other pixel
// that colour wholly transparent (model/color.h), so on a palette every pixel keeps to it. The
// shadow is hard-edged, as a pixel artist draws one: one colour at one alpha, so a tool may tint or
// fade the whole layer at once.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/color.h"
#include "model/kit_parameters.h"
#include "render/bitmap.h"

namespace tessarine {

// The shadow's lengths at one tile size.
struct ShadowLight {
    int32_t Size = 0;
    int32_t Degrees = 0;  // where the light comes from, clockwise from the top
    int32_t Length = 0;   // in pixels of this tile size, at most the tile
    int32_t Alpha = 0;    // 0..255
};
ShadowLight ShadowLightOf(const KitParameters& kit, int32_t tile_size);

// Whether the pixel (x, y) of a floor cell lies in the shadow of the wall cells of `mask`.
bool InShadow(uint8_t mask, int32_t x, int32_t y, const ShadowLight& light);

// One tile per mask, in the order given, each light.Size square.
void RenderShadowTiles(std::span<const uint8_t> masks, const ShadowLight& light, TColor colour,
                       std::vector<Bitmap>& tiles);

// A shadow pixel laid over an opaque one: the shadow's colour mixed in by its alpha.
TColor OverOpaque(TColor shadow, TColor under);

// The shadow laid over a picture's rows, as a map editor draws the layer over the floor; on a
// palette each mix takes the palette's nearest colour darker than the pixel under it (none
// darker: the pixel stays), so the picture keeps to the palette and the shadow still shows.
class ShadowOverlay {
  public:
    explicit ShadowOverlay(std::span<const TColor> palette);
    ~ShadowOverlay();
    ShadowOverlay(const ShadowOverlay&) = delete;
    ShadowOverlay& operator=(const ShadowOverlay&) = delete;

    // `count` pixels of a shadow tile's row over `row`, in place.
    void Lay(const TColor* shadow, int32_t count, TColor* row);

  private:
    struct Mapper;
    std::unique_ptr<Mapper> mapper_;
};

}  // namespace tessarine
