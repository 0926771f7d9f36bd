#pragma once

// Where the square plates of the floor tile lie.
//
// With one plate the seam runs along the top and left edges only; with four it also runs
// between them. On a floor of repeated tiles the next tiles' seams close every frame.

#include <array>
#include <cstdint>

#include "model/range_error.h"
#include "model/rect.h"
#include "model/tile_parameters.h"

namespace tessarine {

struct PlateLayout {
    static constexpr int32_t kPlates = 4;

    // Edge length of every plate.
    int32_t PlateSize = 0;

    // Plates 1..4. Only plates 1..Plates take part in the floor; the others keep whatever
    // they last held.
    Rect& PlateRect(int32_t plate) { return rects_[CheckedIndex(plate, kPlates)]; }
    const Rect& PlateRect(int32_t plate) const { return rects_[CheckedIndex(plate, kPlates)]; }

    friend bool operator==(const PlateLayout&, const PlateLayout&) = default;

  private:
    std::array<Rect, kPlates> rects_{};
};

// PlateSize and the plate rectangles for 0, 1 or 4 plates. Any other count defines no plate
// layout; it then gets a single plate inset by one pixel at the top and left.
void BuildPlateRects(const TileParameters& params, PlateLayout& layout);

// The number of plate rectangles the floor draws for a plate count: the count itself for 0, 1
// and 4, and at most the capacity of the table for anything else.
int32_t DrawnPlateCount(int32_t plates);

}  // namespace tessarine
