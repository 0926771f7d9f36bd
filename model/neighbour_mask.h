#pragma once

// A wall cell's neighbourhood as the map formats see it: one bit for each of its 8 neighbours
// that is wall (outside the grid counts as wall), a corner bit kept only when both sides
// beside it are wall too. That leaves the 47 masks every autotiling tool knows (the "blob"
// set): Godot 3's 3x3 minimal bitmask, Godot 4's corners-and-sides terrain, LDtk's and
// Tiled's 3x3 rules. The placement (map/) computes the masks of a painting, the kit's
// renderer (render/kit_tiles.h) draws one tile for each of them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarine {

enum NeighbourBit : uint8_t {
    kNorth = 1,
    kNorthEast = 2,
    kEast = 4,
    kSouthEast = 8,
    kSouth = 16,
    kSouthWest = 32,
    kWest = 64,
    kNorthWest = 128,
};

// Any set of wall neighbours reduced to its mask: each corner bit dropped unless both sides
// beside it are set.
constexpr uint8_t ReducedMask(uint8_t neighbours) {
    struct Corner {
        uint8_t Bit, Sides;
    };
    constexpr Corner corners[] = {{kNorthEast, kNorth | kEast},
                                  {kSouthEast, kSouth | kEast},
                                  {kSouthWest, kSouth | kWest},
                                  {kNorthWest, kNorth | kWest}};
    uint8_t mask = neighbours;
    for (const Corner& c : corners) {
        if ((neighbours & c.Sides) != c.Sides) mask = static_cast<uint8_t>(mask & ~c.Bit);
    }
    return mask;
}

constexpr bool IsBlobMask(uint8_t mask) {
    return ReducedMask(mask) == mask;
}

inline constexpr int32_t kBlobMaskCount = 47;

// The 47 masks in ascending order; a mask's place here is its index everywhere the kit's
// tiles are listed (the shape table, the rendered kit).
inline constexpr std::array<uint8_t, kBlobMaskCount> kBlobMasks = [] {
    std::array<uint8_t, kBlobMaskCount> masks{};
    int32_t count = 0;
    for (int32_t m = 0; m < 256; ++m) {
        if (IsBlobMask(static_cast<uint8_t>(m))) {
            // More than 47 would write past the table, which a constant expression refuses.
            masks[static_cast<std::size_t>(count++)] = static_cast<uint8_t>(m);
        }
    }
    return count == kBlobMaskCount ? masks : std::array<uint8_t, kBlobMaskCount>{};
}();
static_assert(kBlobMasks[kBlobMaskCount - 1] == 255, "the reduction leaves exactly 47 masks");

// The index of a mask in kBlobMasks, or -1 for a set of neighbours that is no mask.
constexpr int32_t BlobIndexOf(uint8_t mask) {
    for (int32_t i = 0; i < kBlobMaskCount; ++i) {
        if (kBlobMasks[static_cast<std::size_t>(i)] == mask) return i;
    }
    return -1;
}

}  // namespace tessarine
