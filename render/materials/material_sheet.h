#pragma once

// A material drawn as pieces on a ground: every pixel is either ground (mortar, a crack, the
// gap between planks, the earth) or part of a piece (a block, a boulder, a plank, a pebble).
// The materials of render/materials/ only say which pixel is which and how each is toned; the
// sheet draws them all the same way, so each gets the same bevels as a brick from the same
// factors, the same noise, the marks a palette keeps, and the height field its normal map is
// drawn from.
//
// Everything wraps around the tile: a pixel's neighbours across the border are the pixels on
// the opposite side, so a piece cut by the border is one piece and its bevel, height and tone
// run on into the next tile. A material whose layout wraps tiles without a seam.
//
// A piece's edge rises over `Rise` pixels from the ground's level: its pixel next to the
// ground is lit where it faces up or left and darkened where it faces down or right, as a
// brick's bevel; a deeper pixel of the slope is shaded half as much. A pixel with ground
// beside it both across and along is a corner, blended towards the ground's colour as a
// brick's corner is towards the mortar.

#include <cstdint>
#include <vector>

#include "model/color.h"
#include "render/bitmap.h"
#include "render/height_field.h"
#include "render/random_source.h"
#include "render/shading_marks.h"

namespace tessarine {

class MaterialSheet {
  public:
    explicit MaterialSheet(int32_t size);

    int32_t Size() const { return size_; }
    // Any x and y: taken around the tile.
    std::size_t Index(int32_t x, int32_t y) const {
        // Most pixels asked for lie inside: only the others take the divisions.
        if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(size_)) x = Wrap(x);
        if (static_cast<uint32_t>(y) >= static_cast<uint32_t>(size_)) y = Wrap(y);
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }
    bool IsGroundAt(std::size_t index) const { return ground_[index] != 0; }
    bool IsGround(int32_t x, int32_t y) const { return ground_[Index(x, y)] != 0; }
    void SetGround(int32_t x, int32_t y, bool ground) { ground_[Index(x, y)] = ground ? 1 : 0; }
    // The pixel's colour in parts of its body's or ground's colour; 1 unless a material tones it.
    float& ToneAt(int32_t x, int32_t y) { return tone_[Index(x, y)]; }
    float ToneAt(int32_t x, int32_t y) const { return tone_[Index(x, y)]; }
    // Every piece with a tone of its own, up to `percent` percent lighter or darker, drawn from
    // the piece's first pixel and `inner_seed`; a piece that runs on across the tile's border
    // from `border_seed`, so it keeps its tone in every variant it runs on into.
    void TonePieces(int32_t percent, uint64_t border_seed, uint64_t inner_seed);
    // The pieces: each pixel's piece as the index of the piece's first pixel (row by row), or -1
    // for ground.
    std::vector<int32_t> Pieces() const;

    // How many pixels a piece's edge rises over the ground, at least 1.
    int32_t Rise = 1;

  private:
    int32_t Wrap(int32_t v) const {
        const int32_t s = size_ > 0 ? size_ : 1;
        return ((v % s) + s) % s;
    }

    int32_t size_ = 0;
    std::vector<uint8_t> ground_;
    std::vector<float> tone_;
};

// The colours and factors a sheet is drawn with: a material's share of the tile parameters.
struct SheetLook {
    TColor Body = 0;
    TColor Ground = 0;
    int NoiseChance = 0;
    int NoiseFactor = 0;
    int LightPercent = 100;
    int DarkPercent = 100;
    int CornerPercent = 100;
};

// Draws the sheet into `image` (made Size() square), the noise drawn from `random` as the
// brick wall draws it; `marks`, when given, receives each pixel's body and shade.
void PaintSheet(const MaterialSheet& sheet, const SheetLook& look, Bitmap& image,
                RandomSource& random, ShadingMarks* marks = nullptr);

// The sheet's relief: the ground at 0, each piece rising over its edge to Rise.
HeightField SheetHeights(const MaterialSheet& sheet);

}  // namespace tessarine
