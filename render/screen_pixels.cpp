/*
 * Converts pixels by swapping their red and blue bytes and forcing the top byte to 0xFF. The
 * pointer version does the work for single rows; the image versions call it row by row, into a raw
 * buffer with a stride or into another bitmap. Enlarging converts each row once, widens it, then
 * repeats it downwards.
 */
#include "render/screen_pixels.h"

#include <algorithm>
#include <cstring>

#include "render/palette_mapping.h"
#include "render/vector_level.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

void ToScreenPixels(const TColor* from, uint32_t* to, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // A byte shuffle would need SSSE3, which not every x86-64 has; shifts and masks do it
    // with SSE2, four pixels at a time.
    const __m128i red_blue = _mm_set1_epi32(0x00FF00FF);
    const __m128i green = _mm_set1_epi32(0x0000FF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i rb = _mm_and_si128(c, red_blue);
        // Red 0x11, green 0x22, blue 0x33 arrive as 0x00332211: rb is 0x00330011, swapped is
        // 0x00110033, and green and alpha make it 0xFF112233.
        const __m128i swapped =
            _mm_and_si128(_mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)), red_blue);
        const __m128i out = _mm_or_si128(_mm_or_si128(swapped, _mm_and_si128(c, green)), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    // Takes the last 0 to 3 pixels, or all of them without SSE2.
    for (; i < count; ++i) {
        const TColor c = from[i];
        to[i] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
}

void ToScreenPixels(const Bitmap& image, unsigned char* to, std::ptrdiff_t stride) {
    ClearUpperVectorState();
    for (int32_t y = 0; y < image.Height(); ++y) {
        ToScreenPixels(image.Row(y), reinterpret_cast<uint32_t*>(to + y * stride),
                       static_cast<std::size_t>(image.Width()));
    }
}

void ToScreenPixels(const Bitmap& image, Bitmap& screen) {
    ClearUpperVectorState();
    if (screen.Width() != image.Width() || screen.Height() != image.Height())
        screen.SetSize(image.Width(), image.Height());
    for (int32_t y = 0; y < image.Height(); ++y) {
        ToScreenPixels(image.Row(y), screen.Row(y), static_cast<std::size_t>(image.Width()));
    }
}

void ToScreenPixelsEnlarged(const Bitmap& image, int32_t scale, unsigned char* to,
                            std::ptrdiff_t stride) {
    // Past this point scale is at least 2, so scale - 1 below cannot wrap when cast to an unsigned
    // size.
    if (scale <= 1) {
        ToScreenPixels(image, to, stride);
        return;
    }
    ClearUpperVectorState();
    const std::size_t width = static_cast<std::size_t>(image.Width());
    const std::size_t row_bytes = width * static_cast<std::size_t>(scale) * sizeof(uint32_t);
    for (int32_t y = 0; y < image.Height(); ++y) {
        unsigned char* first = to + static_cast<std::ptrdiff_t>(y) * scale * stride;
        auto* out = reinterpret_cast<uint32_t*>(first);
        // Converted in place at the row's end, then spread from the left: each pixel's block
        // lies at or left of where the pixel itself was, so nothing is overwritten unread.
        uint32_t* converted = out + width * static_cast<std::size_t>(scale - 1);
        ToScreenPixels(image.Row(y), converted, width);
        for (std::size_t x = 0; x < width; ++x) {
            // Copied out before its block is written, because the last block covers its own
            // source. With width 3 and scale 4 the converted pixels sit at 9 to 11, and block 2
            // fills 8 to 11.
            const uint32_t pixel = converted[x];
            uint32_t* block = out + x * static_cast<std::size_t>(scale);
#if defined(__SSE2__)
            if (scale >= 4) {
                // Four at a time, the last four ending exactly at the block's end.
                const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
                for (int32_t k = 0; k + 4 <= scale; k += 4)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(block + k), four);
                // May overlap the stores above: at scale 6 they cover 0 to 3 and this one 2 to 5.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(block + scale - 4), four);
                continue;
            }
#endif
            std::fill_n(block, scale, pixel);
        }
        // Copies only the row's pixels, leaving any padding up to the stride untouched. Rows must
        // not overlap, as memcpy requires.
        for (int32_t copy = 1; copy < scale; ++copy)
            std::memcpy(first + copy * stride, first, row_bytes);
    }
}

uint32_t ScreenBackground(std::span<const TColor> palette) {
    const TColor background = PaletteBackground(palette);
    uint32_t screen = 0;
    // Going through the same conversion keeps the background equal to converted pixels of that
    // colour; black gives 0xFF000000.
    ToScreenPixels(&background, &screen, 1);
    return screen;
}

}  // namespace tessarine
