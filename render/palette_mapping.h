#pragma once

// Tiles on a game's palette: every pixel becomes the palette colour nearest to it in OKLab, a
// colour space in which equal distances look about equally different, so a dark brown is
// not matched to a dark green only because their RGB numbers are close. Distances are
// Euclidean; of two colours at the same distance the one earlier in the palette wins, so a
// palette with a colour twice always gives its first place.
//
// Shading keeps its direction. Given the renderer's marks (render/shading_marks.h), a lit
// pixel maps to the colour nearest to it among those lighter (OKLab L) than every colour its
// body maps to at any threshold of the dithering, a darkened one among the darker ones; where
// none is, among those lighter (darker) than its body's undithered colour; only where the
// palette has no such colour either does it take its body's colour at its place. So a bevel stays
// lighter or darker than its brick on any palette that has a lighter and a darker neighbour, where
// the nearest colour would mostly be the brick's own. The noise keeps its sign more softly: a
// nudged pixel maps among its body's colour and the colours beyond it on the side it was nudged to,
// so it never turns into a speckle of another hue or the other way.
//
// A kit's shapes keep their ramps in the body's hue as well (PaletteMapper::UseRamps): a
// pixel artist lights and darkens a colour along a ramp of colours of about its hue, the
// lighter ones turning a little towards yellow, the darker ones towards blue and purple. So
// the colours a shaded pixel may take are first those of its body's ramp, set by the body's
// colour in the palette (OnRamp): the palette colours whose hue (in OKLab's a-b plane) lies
// within kRampTurnDegrees of the body's in the way the ramp turns and kRampBackDegrees the
// other way, with a chroma of at least kRampChromaShare of its own; for a grey body (chroma
// under kGreyChroma) the other greys. The noise keeps to the body's own hue alone, within
// kNoiseHueDegrees either way: where the palette holds no lighter (darker) colour of that
// hue, a nudged pixel stays its body's colour, and the palette speckles no other hue onto a
// top. An edge (a bevel, a rim) takes the colour of the ramp nearest to it, the chroma
// counting kRampChromaWeight times, beyond its body as above; only where the ramp has none does it
// take the nearest colour of any hue, so it keeps its direction.
//
// Ordered dithering is sized to the palette: a colour moves by the Bayer threshold times the
// step between its two nearest palette colours (in OKLab), taken at the pixel's place in its
// tile, so each tile stays seamless beside itself. A colour that lies on a palette colour
// stays flat, one between two colours mixes them in proportion, and the shaded pixels, edges
// one pixel wide and the noise, are never dithered.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/palette.h"
#include "render/bitmap.h"
#include "render/kit_tiles.h"
#include "render/shading_marks.h"
#include "render/tile_images.h"

namespace tessarine {

struct OkLab {
    double L = 0, A = 0, B = 0;
};

OkLab ToOkLab(TColor color);

// The ramp of a kit's body, see above.
inline constexpr double kRampTurnDegrees = 60.0;
inline constexpr double kRampBackDegrees = 15.0;
inline constexpr double kNoiseHueDegrees = 25.0;
inline constexpr double kRampChromaShare = 0.4;
inline constexpr double kGreyChroma = 0.04;
inline constexpr double kRampChromaWeight = 3.0;

// Which colours a shaded pixel of a body shown as `body` may take: of its ramp lighter or
// darker than it (an edge), or of its own hue (the noise).
enum class RampStep { Lighter, Darker, Noise };
bool OnRamp(const OkLab& candidate, const OkLab& body, RampStep step);

// The threshold matrix of side 4 or 8, entries 0 .. side^2 - 1, row by row.
std::vector<int32_t> BayerMatrix(int32_t side);

class PaletteMapper {
  public:
    // 1 to kMaxPaletteColors colours.
    explicit PaletteMapper(std::span<const TColor> palette);

    // The shaded pixels keep to their body's ramp (see above), and every colour is matched
    // with the hue and chroma counting kRampChromaWeight times, so a brick in a face's shadow keeps
    // its hue; the classic tiles keep to the lightness rule alone. Before any colour is mapped.
    void UseRamps() {
        ramps_ = true;
        known_.clear();
        dithered_.clear();
        bodies_.clear();
        shaded_.clear();
    }

    // The index of the nearest colour. Answers are remembered, as a tile repeats few colours.
    int32_t NearestIndex(TColor color);
    TColor Nearest(TColor color) { return palette_[static_cast<std::size_t>(NearestIndex(color))]; }

    // Every pixel of `image` mapped, the threshold taken at its place in the image. With
    // `marks` (of the same size) the shaded pixels keep their direction.
    void MapImage(Bitmap& image, DitherMode dither, const ShadingMarks* marks = nullptr);

  private:
    struct Colour {
        OkLab Lab;
        int32_t Nearest = 0;
        // What dithering moves the colour by at a threshold of 1: the nearest palette colour
        // to the second nearest distinct one; zero for a palette of one colour.
        OkLab Step;
    };
    // The lightness range of what a body maps to, over every threshold of the matrix.
    struct BodyRange {
        double Lightest = 0, Darkest = 0;
    };

    const Colour& Known(TColor color);
    int32_t NearestTo(const OkLab& lab) const;
    // The nearest colour at threshold t in -1/2 .. 1/2 (0: undithered).
    int32_t NearestAt(TColor color, double t);
    int32_t DitheredIndex(TColor color, int32_t cell);
    const BodyRange& RangeOf(TColor body);
    int32_t ShadedIndex(TColor color, TColor body, int8_t shade, int32_t cell);

    std::vector<TColor> palette_;
    std::vector<OkLab> lab_;
    std::unordered_map<TColor, Colour> known_;
    // The current dithering: its thresholds by cell, and its side (0 for none).
    std::vector<double> thresholds_{0.0};
    std::vector<double> sorted_thresholds_{0.0};
    int32_t side_ = 0;
    std::unordered_map<uint64_t, int32_t> dithered_;  // colour and cell
    std::unordered_map<uint64_t, BodyRange> bodies_;  // body and side
    std::unordered_map<uint64_t, int32_t> shaded_;    // colour, body, shade and side; -1: none
    bool ramps_ = false;
};

// The three tiles mapped, each on its own; nothing happens for an empty palette. With the
// marks the renderer made of them, their shading keeps its direction.
void MapToPalette(TileImages& tiles, std::span<const TColor> palette, DitherMode dither,
                  const TileMarks* marks = nullptr);
// The kit's shapes and floor mapped the same way, their shading kept on the bodies' ramps.
void MapToPalette(KitImages& kit, std::span<const TColor> palette, DitherMode dither,
                  const KitMarks* marks = nullptr);

// The colour the room preview's background takes: black, or its nearest palette colour.
TColor PaletteBackground(std::span<const TColor> palette);

}  // namespace tessarine
