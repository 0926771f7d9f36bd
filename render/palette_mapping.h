#pragma once

// Tiles on a game's palette: every pixel becomes the palette colour nearest to it in OKLab, a
// colour space in which equal distances look about equally different, so a dark brown is
// not matched to a dark green only because their RGB numbers are close. Distances are
// Euclidean; of two colours at the same distance the one earlier in the palette wins, so a
// palette with a colour twice always gives its first place.
//
// With ordered dithering the colour is first moved by the Bayer matrix's threshold at the
// pixel's place in the image. The window and the export map each tile on its own, so the
// place is the pixel's place in its tile and a tile stays seamless beside itself.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/palette.h"
#include "render/bitmap.h"
#include "render/kit_tiles.h"
#include "render/tile_images.h"

namespace tessarine {

struct OkLab {
    double L = 0, A = 0, B = 0;
};

OkLab ToOkLab(TColor color);

// Each channel is moved by spread x (threshold - 1/2), the threshold in 0..1 from the matrix:
// about a third of the way between the colours of a typical 16 to 32 colour game palette.
inline constexpr int32_t kDitherSpread = 48;

// The threshold matrix of side 4 or 8, entries 0 .. side^2 - 1, row by row.
std::vector<int32_t> BayerMatrix(int32_t side);

class PaletteMapper {
  public:
    // 1 to kMaxPaletteColors colours.
    explicit PaletteMapper(std::span<const TColor> palette);

    // The index of the nearest colour. Answers are remembered, as a tile repeats few colours.
    int32_t NearestIndex(TColor color);
    TColor Nearest(TColor color) { return palette_[static_cast<std::size_t>(NearestIndex(color))]; }

    // Every pixel of `image` mapped, the threshold taken at its place in the image.
    void MapImage(Bitmap& image, DitherMode dither);

  private:
    std::vector<TColor> palette_;
    std::vector<OkLab> lab_;
    std::unordered_map<TColor, int32_t> known_;
};

// The three tiles mapped, each on its own; nothing happens for an empty palette.
void MapToPalette(TileImages& tiles, std::span<const TColor> palette, DitherMode dither);
// The kit's shapes and floor mapped the same way.
void MapToPalette(KitImages& kit, std::span<const TColor> palette, DitherMode dither);

// The colour the room preview's background takes: black, or its nearest palette colour.
TColor PaletteBackground(std::span<const TColor> palette);

}  // namespace tessarine
