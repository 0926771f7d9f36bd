#pragma once

// The PNG encoder's table from colours to palette indices, shared by its whole-image and
// banded encodings.

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/bitmap.h"

namespace tessarine {

inline constexpr int kMaxPalette = 256;

// Colours to palette indices: open addressing in a table four times the largest palette, so
// a probe rarely goes past its first slot.
class ColourIndex {
  public:
    // The index of c, or -1.
    int Find(TColor c) const {
        for (std::size_t slot = Home(c);; slot = (slot + 1) % kSlots) {
            if (index_[slot] < 0) return -1;
            if (colour_[slot] == c) return index_[slot];
        }
    }

    // Gives c the index `index` unless it has one already (the first entry of a colour wins).
    void Add(TColor c, int index) {
        std::size_t slot = Home(c);
        while (index_[slot] >= 0) {
            if (colour_[slot] == c) return;
            slot = (slot + 1) % kSlots;
        }
        colour_[slot] = c;
        index_[slot] = static_cast<int16_t>(index);
    }

  private:
    static constexpr std::size_t kSlots = 4 * kMaxPalette;
    static std::size_t Home(TColor c) { return (c * 0x9E3779B1u) >> 22; }  // top 10 bits

    std::array<TColor, kSlots> colour_{};
    std::array<int16_t, kSlots> index_ = [] {
        std::array<int16_t, kSlots> empty{};
        empty.fill(-1);
        return empty;
    }();
};
static_assert(4 * kMaxPalette == 1 << 10, "Home() yields 10 bits");

}  // namespace tessarine
