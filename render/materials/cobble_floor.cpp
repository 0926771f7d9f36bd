// Cobblestones: a pattern of cells around the tile, each a rounded stone packed in mortar (the
// seam colour), domed over two pixels of a 32 px tile.

#include <algorithm>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kCobbleSalt = 0xC0BB1E5701E5ull;
constexpr int32_t kCobbleTonePercent = 10;
constexpr float kHeartLight = 0.12f;

}  // namespace

MaterialSheet CobbleFloorSheet(const TileState& state) {
    const MaterialParameters& m = state.Params.Materials;
    const int32_t size = std::max(state.Params.TileSize, 0);
    MaterialSheet sheet(size);
    sheet.Rise = MaterialPixels(2, size);
    if (size < 4) return sheet;
    const float stone = std::max(2.0f, static_cast<float>(MaterialPixels(m.CobbleSize, size)));
    const int32_t cells =
        std::max(1, static_cast<int32_t>(static_cast<float>(size) / stone + 0.5f));
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const float gap = static_cast<float>(MaterialPixels(m.CobbleGap, size));
    const PatternSeeds seeds = SeedsOf(state, kCobbleSalt);
    const std::vector<CellDistances> pattern =
        CellPattern(size, cells, m.CobbleIrregularity, seeds, sheet.Rise + 3);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const CellDistances& d = pattern[static_cast<std::size_t>(y * size + x)];
            // Rounder than rock: the mortar widens well before three stones meet.
            const bool ground =
                SecondWithin(d, 1.1f * gap) || ThirdWithin(d, std::min(2.8f * gap, 0.3f * cell));
            sheet.SetGround(x, y, ground);
            if (!ground)
                sheet.ToneAt(x, y) = 1.0f + kHeartLight * (0.5f - std::min(d.First / cell, 1.0f));
        }
    }
    sheet.TonePieces(kCobbleTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

}  // namespace tessarine
