#pragma once

// The tiles' pixels in the layout screens and image libraries use: 0xAARRGGBB in one 32-bit
// word, opaque. Our colours keep red in the low byte, so every pixel shown needs its red and
// blue swapped; the window does this for the room at every change.

#include <cstddef>
#include <cstdint>
#include <span>

#include "render/bitmap.h"

namespace tessarine {

// to[i] = 0xFF000000 | red << 16 | green << 8 | blue of from[i], for i = 0..count-1.
void ToScreenPixels(const TColor* from, uint32_t* to, std::size_t count);

// The background a map or room on `palette` is drawn on (PaletteBackground: black, or the
// palette colour nearest to it), in the screen's layout.
uint32_t ScreenBackground(std::span<const TColor> palette);

// Every row of `image` into the rows of a buffer whose rows start `stride` bytes apart; the
// buffer holds at least image.Height() such rows of image.Width() pixels.
void ToScreenPixels(const Bitmap& image, unsigned char* to, std::ptrdiff_t stride);

// `screen` becomes image's size, with its pixels in the screen's layout.
void ToScreenPixels(const Bitmap& image, Bitmap& screen);

// The same with every pixel enlarged to a block of scale x scale (scale >= 1): the buffer
// holds image.Height() * scale rows of image.Width() * scale pixels. The zoomed views are
// whole multiples of the common tile sizes, and a block copy is far cheaper than a general
// stretch that looks up every screen pixel's source.
void ToScreenPixelsEnlarged(const Bitmap& image, int32_t scale, unsigned char* to,
                            std::ptrdiff_t stride);

}  // namespace tessarine
