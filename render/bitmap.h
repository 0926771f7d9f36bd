#pragma once

// An image of TColor pixels, stored row by row from the top.
//
// Every access is clipped: a read outside the image gives 0, a write there is dropped, and
// fills and draws touch only the part that overlaps the image. Clipping happens before any
// loop, so a rectangle reaching two billion pixels past the edge costs no more than the
// image itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/color_math.h"
#include "render/pixel_rows.h"

namespace tessarine {

class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int32_t width, int32_t height) { SetSize(width, height); }

    // Resizes and clears to black. A negative size counts as 0.
    void SetSize(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    TColor Pixel(int32_t x, int32_t y) const { return Contains(x, y) ? At(x, y) : 0; }
    void SetPixel(int32_t x, int32_t y, TColor c) {
        if (Contains(x, y)) At(x, y) = c;
    }

    // Fills the inclusive rectangle left..right x top..bottom.
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor c);
    void Fill(TColor c);

    // Copies src unscaled with its top-left pixel at (x, y).
    void Draw(const Bitmap& src, int32_t x, int32_t y);

    // Row y, Width() pixels, y in 0..Height()-1.
    const TColor* Row(int32_t y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    TColor* Row(int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // The pixels as rows to draw into; valid until the next SetSize.
    PixelRows Rows() { return PixelRows(pixels_.data(), width_, width_, height_); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

  private:
    TColor& At(int32_t x, int32_t y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const TColor& At(int32_t x, int32_t y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<TColor> pixels_;
};

// The part of an inclusive rectangle that lies inside a width x height image. Empty when
// nothing overlaps.
struct ClippedRect {
    int32_t left, top, right, bottom;
    bool Empty() const { return right < left || bottom < top; }
};
ClippedRect ClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                     int32_t height);

}  // namespace tessarine
