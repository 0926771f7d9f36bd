// Rough cave rock: a pattern of cells around the tile, each a boulder rounded where three meet,
// packed with dark cracks between them, no courses. Each boulder is lighter at its heart and
// domed over several pixels. Its top: the same rock, coarser and flatter.

#include <algorithm>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kRockSalt = 0x50C4C0A1B0D1E5ull;
constexpr uint64_t kRockTopSalt = 0x50C470B5E7A1ull;
constexpr float kCrackTone = 0.7f;
constexpr int32_t kBoulderTonePercent = 9;
// How much darker a boulder's rim is than its heart.
constexpr float kHeartLight = 0.16f;
// One in this many pairs of neighbouring cells is one boulder, where one of the two lies
// inside: boulders of varying size, and other ones in every variant.
constexpr uint64_t kMergeOneIn = 4;

// Near the border a pair with a cell along it merges alike in every variant, from the border's
// seed; further in, a crack between them may end where the variant merges them.
bool Merged(const CellDistances& d, int32_t cells, const PatternSeeds& seeds, bool near_border) {
    if (d.FirstCell == d.SecondCell) return false;
    const bool first = CellAtBorder(d.FirstCell, cells), second = CellAtBorder(d.SecondCell, cells);
    if (first && second) return false;
    const uint64_t seed = (first || second) && near_border ? seeds.Border : seeds.Inner;
    const uint64_t a = static_cast<uint64_t>(std::min(d.FirstCell, d.SecondCell));
    const uint64_t b = static_cast<uint64_t>(std::max(d.FirstCell, d.SecondCell));
    return SplitMix64::Mix(seed ^ (a * 1031 + b)) % kMergeOneIn == 0;
}

// `size_scale` widens the boulders, `rise` the dome's height in pixels of a 32 px tile.
MaterialSheet Boulders(const TileState& state, uint64_t salt, float size_scale, int32_t rise) {
    const MaterialParameters& m = state.Params.Materials;
    const int32_t size = std::max(state.Params.TileSize, 0);
    MaterialSheet sheet(size);
    sheet.Rise = MaterialPixels(rise, size);
    if (size < 4) return sheet;
    const float boulder =
        std::max(2.0f, static_cast<float>(MaterialPixels(m.RockSize, size)) * size_scale);
    const int32_t cells =
        std::max(1, static_cast<int32_t>(static_cast<float>(size) / boulder + 0.5f));
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const float crack = static_cast<float>(MaterialPixels(m.RockCrack, size));
    const PatternSeeds seeds = SeedsOf(state, salt);
    // Deep enough that the bevels and corners along the border are drawn alike in every variant.
    const int32_t band = sheet.Rise + 3;
    const std::vector<CellDistances> pattern =
        CellPattern(size, cells, m.RockIrregularity, seeds, band);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const CellDistances& d = pattern[static_cast<std::size_t>(y * size + x)];
            const int32_t edge = std::min({x, y, size - 1 - x, size - 1 - y});
            const bool near_border =
                static_cast<float>(edge) < static_cast<float>(band) + 0.5f * cell;
            // Between two boulders a crack as wide as asked; where three meet, a wider gap
            // that rounds their corners.
            const bool ground = (SecondWithin(d, crack) && !Merged(d, cells, seeds, near_border)) ||
                                ThirdWithin(d, 2.2f * crack);
            sheet.SetGround(x, y, ground);
            sheet.ToneAt(x, y) =
                ground ? kCrackTone : 1.0f + kHeartLight * (0.5f - std::min(d.First / cell, 1.0f));
        }
    }
    sheet.TonePieces(kBoulderTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

}  // namespace

MaterialSheet RockWallSheet(const TileState& state) {
    return Boulders(state, kRockSalt, 1.0f, 3);
}

MaterialSheet RockTopSheet(const TileState& state) {
    return Boulders(state, kRockTopSalt, 1.0f, 1);
}

}  // namespace tessarine
