/*
 * Sizes, fills and copies pixel images. Bitmap's rectangle fill and draw go through a PixelRows
 * view of its own buffer, which clips first and then works row by row; a whole-image fill needs no
 * clipping and runs over the buffer in one pass.
 */
#include "render/bitmap.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

// std::fill of 32-bit values stays a loop of single stores at -O2; tiles are filled row by
// row at every rendering.
void FillPixels(TColor* to, std::size_t count, TColor c) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(c));
    std::size_t i = 0;
    // Unaligned stores, since a row's fill can start at any pixel. A count of 10 takes two stores
    // of four, then two single ones.
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), four);
    for (; i < count; ++i)
        to[i] = c;
#else
    std::fill(to, to + count, c);
#endif
}

}  // namespace

ClippedRect ClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                     int32_t height) {
    // A width of 0 caps right at -1 while left is at least 0, so the result is empty.
    return {std::max(left, 0), std::max(top, 0), std::min(right, width - 1),
            std::min(bottom, height - 1)};
}

void Bitmap::SetSize(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Widened before multiplying, as 65536 x 65536 overflows int32_t.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void Bitmap::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor c) {
    Rows().FillRect(left, top, right, bottom, c);
}

void PixelRows::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor c) const {
    const ClippedRect r = ClipRect(left, top, right, bottom, width_, height_);
    if (r.Empty()) return;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        // Both edges are inclusive: 2..5 is four pixels, hence the + 1.
        FillPixels(Row(y) + r.left, static_cast<std::size_t>(r.right - r.left) + 1, c);
    }
}

void Bitmap::Fill(TColor c) {
    FillPixels(pixels_.data(), pixels_.size(), c);
}

void Bitmap::Draw(const Bitmap& src, int32_t x, int32_t y) {
    Rows().Draw(src, x, y);
}

void PixelRows::Draw(const Bitmap& src, int32_t x, int32_t y) const {
    // 64-bit so that a far-off position cannot overflow the far edge.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    // Right and bottom are exclusive here, unlike in FillRect. An 8-pixel-wide source at x = -3
    // gives columns 0..4, read from source column 3 on.
    const int64_t right = std::min<int64_t>(int64_t{x} + src.Width(), width_);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + src.Height(), height_);
    if (right <= left || bottom <= top) return;
    const std::size_t count = static_cast<std::size_t>(right - left) * sizeof(TColor);
    for (int64_t ty = top; ty < bottom; ++ty) {
        const TColor* from = src.Row(static_cast<int32_t>(ty - y)) + (left - x);
        std::memcpy(Row(static_cast<int32_t>(ty)) + left, from, count);
    }
}

}  // namespace tessarine
