#pragma once

// What the materials of render/materials/ lay their pieces out with: their seeds, a source of
// numbers, a pattern of cells around the tile and a mottle.
//
// A material draws what touches the tile's border from its own seed, the same in every
// variant, and what lies inside from the variant's pattern (TileVariation::Pattern), so that
// the variants differ in their pieces and yet any two meet without a seam.

#include <cstdint>
#include <vector>

#include "model/tile_state.h"
#include "render/random_source.h"

namespace tessarine {

// The seeds of one material's layout in one tile: Border for what touches the border, Inner
// for the rest (Border itself in the document's own tiles).
struct PatternSeeds {
    uint64_t Border = 0;
    uint64_t Inner = 0;
};
PatternSeeds SeedsOf(const TileState& state, uint64_t salt);

// Numbers for a layout, never drawn from the noise's source: a layout is the same whatever
// the noise.
class LayoutNumbers {
  public:
    explicit LayoutNumbers(uint64_t seed) : numbers_{seed} {}
    // 0 <= Unit() < 1.
    float Unit() { return static_cast<float>(numbers_.Next64() >> 40) / 16777216.0f; }
    // -1 < Signed() < 1.
    float Signed() { return 2.0f * Unit() - 1.0f; }
    int32_t Below(int32_t n) { return numbers_.Below(n); }

  private:
    SplitMix64 numbers_;
};

// A length given in pixels of a 32-pixel tile, at `size` (KitPixels).
int32_t MaterialPixels(int32_t value, int32_t size);

// How many pieces `width` (pixels of a 32-pixel tile) wide fit across a tile of `size`, at
// least one: boards and planks share the rounding so they fill the tile alike.
int32_t PiecesAcross(int32_t width, int32_t size);

// A pattern of n x n cells over the tile, one point in each, moved from the cell's centre by up
// to `irregularity` percent of half a cell; the cells along the border take their points from
// seeds.Border, the others from seeds.Inner. Within `band` pixels of the border every point
// stands where seeds.Border puts it, so all variants agree there; beyond, the inner points ease
// to their own places over half a cell. For each pixel the distances to its nearest
// three points, around the tile: the nearest's, and the squares of the next two (a test
// against them needs no root: Second - First < w is SecondSquared < (First + w)^2).
struct CellDistances {
    float First = 0.0f;
    float SecondSquared = 0.0f;
    float ThirdSquared = 0.0f;
    // The cells of the nearest two points, row by row from 0.
    int32_t FirstCell = 0;
    int32_t SecondCell = 0;
};
// Whether the second or third nearest point is less than `w` further away than the nearest.
inline bool SecondWithin(const CellDistances& d, float w) {
    return d.SecondSquared < (d.First + w) * (d.First + w);
}
inline bool ThirdWithin(const CellDistances& d, float w) {
    return d.ThirdSquared < (d.First + w) * (d.First + w);
}

// Whether the cell lies along the border of an n x n pattern.
bool CellAtBorder(int32_t cell, int32_t cells);
std::vector<CellDistances> CellPattern(int32_t size, int32_t cells, int32_t irregularity,
                                       const PatternSeeds& seeds, int32_t band = 0);

// A smooth mottle in -1..1 for each pixel, row by row, wrapping around the tile: two octaves of
// values on lattices of 4 and 8 cells.
std::vector<float> Mottle(int32_t size, uint64_t seed);

}  // namespace tessarine
