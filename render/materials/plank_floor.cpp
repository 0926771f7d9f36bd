// Floorboards: horizontal boards across the tile with a gap (the seam's colour and width)
// between them, longer than a tile: some end in it, at a joint of their own staggered from the
// board above's, and
// the grain along it. The rows of the boards are the same in every variant, and so is the grain,
// so a board that runs on across the border into another variant runs on unbroken.

#include <algorithm>
#include <cmath>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kPlankSalt = 0xB0A4D5F1004ull;
constexpr uint64_t kGrainSalt = 0x6A1A5B0A4Dull;
constexpr int32_t kBoardTonePercent = 8;
constexpr int32_t kJointMargin = 3;

}  // namespace

MaterialSheet PlankFloorSheet(const TileState& state) {
    const TileParameters& p = state.Params;
    const MaterialParameters& m = p.Materials;
    const int32_t size = std::max(p.TileSize, 0);
    MaterialSheet sheet(size);
    if (size < 6) return sheet;
    const int32_t gap = std::max(p.SeamSize, 1);
    const PatternSeeds seeds = SeedsOf(state, kPlankSalt);
    LayoutNumbers joints(seeds.Inner);
    const int32_t boards = PiecesAcross(m.PlankWidth, size);
    // Boards longer than a tile: of every four, as many as asked end in this tile.
    const int32_t joints_in_four = std::clamp<int32_t>(m.PlankJoints, 0, 4);
    const float grain = static_cast<float>(m.PlankGrain) / 100.0f;
    const uint64_t grain_seed = SplitMix64::Mix(seeds.Border ^ kGrainSalt);
    // Each board's joints a third of a tile or more from the board above's.
    int32_t previous = joints.Below(size);
    for (int32_t b = 0; b < boards; ++b) {
        const int32_t top = b * size / boards;
        const int32_t bottom = (b + 1) * size / boards - 1;
        // A joint stays clear of the tile's border, so that the boards along it run on alike
        // into every variant.
        const int32_t first =
            std::clamp((previous + size / 3 + joints.Below(std::max(size / 3, 1))) % size,
                       kJointMargin, std::max(kJointMargin, size - kJointMargin - gap));
        const bool ends = joints.Below(4) < joints_in_four;
        if (ends) previous = first;
        for (int32_t y = top; y <= bottom; ++y) {
            // A grain line for every row of a board, a streak here and there along it.
            const uint64_t row_draw = SplitMix64::Mix(grain_seed ^ static_cast<uint64_t>(y));
            const float row_tone =
                1.0f + grain * 0.12f * (static_cast<float>(row_draw % 1000) / 500.0f - 1.0f);
            for (int32_t x = 0; x < size; ++x) {
                const bool ground =
                    y < top + gap || (ends && ((x - first) % size + size) % size < gap);
                sheet.SetGround(x, y, ground);
                if (ground) continue;
                const uint64_t draw =
                    SplitMix64::Mix(row_draw ^ static_cast<uint64_t>(x / std::max(size / 8, 2)));
                const float streak = draw % 4 == 0 ? -grain * 0.14f : 0.0f;
                sheet.ToneAt(x, y) = row_tone + streak;
            }
        }
    }
    sheet.TonePieces(kBoardTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

}  // namespace tessarine
