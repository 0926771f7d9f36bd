#pragma once

// Rows of pixels that live elsewhere: a Bitmap's, or a part of a screen's image. What draws
// into them writes straight where the pixels are shown, without a copy in between.

#include <cstddef>
#include <cstdint>

#include "render/color_math.h"

namespace tessarine {

class Bitmap;

class PixelRows {
  public:
    PixelRows() = default;
    // `stride` is the distance from one row to the next, in pixels.
    PixelRows(TColor* first_row, std::ptrdiff_t stride, int32_t width, int32_t height)
        : first_(first_row), stride_(stride), width_(width), height_(height) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }

    // Row y, Width() pixels, y in 0..Height()-1.
    TColor* Row(int32_t y) const { return first_ + y * stride_; }

    // As Bitmap's: clipped to the rows, the rectangle inclusive.
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor c) const;
    void Draw(const Bitmap& src, int32_t x, int32_t y) const;

  private:
    TColor* first_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace tessarine
