#pragma once

// What a renderer knows of each pixel that a palette needs to keep a tile's shape: the colour
// the pixel had before it was lit or darkened (its body), and which way it was shaded. On a
// palette a lit pixel must stay lighter than the colour its body maps to, and a darkened one
// darker, or the bevels and the noise fall back onto the body's colour and the bricks become
// flat fills (render/palette_mapping.h). Without a palette nothing asks for marks, and the
// renderers keep to their plain path.

#include <cstdint>
#include <vector>

#include "render/bitmap.h"

namespace tessarine {

// An edge (a bevel, a rim, a corner, the lit row) is lit or darkened; the noise only nudges a
// pixel, so on a palette it may stay on its body's colour but never goes the other way.
enum PixelShade : int8_t {
    kNoiseDarker = -2,
    kDarkened = -1,
    kUnshaded = 0,
    kLit = 1,
    kNoiseLighter = 2,
};

struct ShadingMarks {
    Bitmap Body;
    std::vector<int8_t> Shades;  // row by row, as Body

    int8_t ShadeAt(int32_t x, int32_t y) const {
        return Shades[static_cast<std::size_t>(y) * static_cast<std::size_t>(Body.Width()) +
                      static_cast<std::size_t>(x)];
    }
    int8_t* ShadeRow(int32_t y) {
        return Shades.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Body.Width());
    }
    const int8_t* ShadeRow(int32_t y) const {
        return Shades.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Body.Width());
    }

    friend bool operator==(const ShadingMarks&, const ShadingMarks&) = default;
};

// The unshaded image: every pixel its own body, none shaded.
void StartMarks(const Bitmap& image, ShadingMarks& marks);

// The inclusive rectangle, clipped to the image, marked as shaded by `factor`: lit above 1,
// darkened below it; a factor of 1 changes no pixel and no mark.
void MarkRegion(ShadingMarks& marks, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float factor);

// Marks each pixel of `image` that differs from its body by which way the noise took it, the
// way the eye takes it (lighter or darker luma); drawn on the unshaded image.
void MarkChangesFromBody(const Bitmap& image, ShadingMarks& marks);

// The pixel at (x, y) is now `shaded`: marked lit or darkened as it compares with its body, or
// left as it was marked when it looks as light. For corners blended towards the mortar.
void MarkAgainstBody(ShadingMarks& marks, int32_t x, int32_t y, TColor shaded);

// The pixel at (x, y) becomes unshaded `color`: a chip filled with mortar or seam.
void MarkPlain(ShadingMarks& marks, int32_t x, int32_t y, TColor color);

// The luma the comparisons take, Rec. 709 weights on the channels as they are stored.
int32_t LumaOf(TColor color);

}  // namespace tessarine
