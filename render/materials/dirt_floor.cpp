// Packed earth: the plate colour mottled in broad patches, pebbles lying in it (small rounded
// pieces, lighter than the earth) and small tufts (a few lit pixels over a dark root), no grid.
// The earth is the sheet's ground, so only the pebbles are bevelled and rise in the normal map.
// A pebble or tuft near the border is the same in every variant; the others are the variant's.

#include <algorithm>
#include <cmath>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kDirtSalt = 0xD1A7F100Bull;
constexpr uint64_t kTuftSalt = 0x70F75D1A7ull;
constexpr float kPebbleTone = 1.4f;
constexpr float kMottleStrength = 0.22f;
constexpr float kBladeTone = 1.3f;
constexpr float kRootTone = 0.78f;
constexpr int32_t kPebbleTonePercent = 12;

bool NearBorder(int32_t x, int32_t y, int32_t margin, int32_t size) {
    return x < margin || y < margin || x >= size - margin || y >= size - margin;
}

void Pebbles(MaterialSheet& sheet, const MaterialParameters& m, const PatternSeeds& seeds) {
    const int32_t size = sheet.Size();
    const int32_t count = m.DirtPebbles * size * size / 3000;
    const float radius = std::max(1.0f, static_cast<float>(size) / 20.0f);
    const int32_t margin = static_cast<int32_t>(std::ceil(radius * 1.4f)) + 1;
    for (const bool inner : {false, true}) {
        LayoutNumbers numbers(inner ? seeds.Inner : seeds.Border);
        for (int32_t k = 0; k < count; ++k) {
            const int32_t cx = numbers.Below(size), cy = numbers.Below(size);
            const float rx = radius * (0.8f + 0.6f * numbers.Unit());
            const float ry = rx * (0.65f + 0.3f * numbers.Unit());
            if (NearBorder(cx, cy, margin, size) == inner) continue;
            const int32_t reach = static_cast<int32_t>(std::ceil(rx));
            for (int32_t dy = -reach; dy <= reach; ++dy) {
                for (int32_t dx = -reach; dx <= reach; ++dx) {
                    const float ex = (static_cast<float>(dx) + 0.5f) / (rx + 0.5f);
                    const float ey = (static_cast<float>(dy) + 0.5f) / (ry + 0.5f);
                    if (ex * ex + ey * ey > 1.0f) continue;
                    sheet.SetGround(cx + dx, cy + dy, false);
                    sheet.ToneAt(cx + dx, cy + dy) = kPebbleTone;
                }
            }
        }
    }
}

void Tufts(MaterialSheet& sheet, const MaterialParameters& m, const PatternSeeds& seeds) {
    const int32_t size = sheet.Size();
    const int32_t count = m.DirtTufts * size * size / 6000;
    const int32_t blade = std::max(2, size / 16);
    for (const bool inner : {false, true}) {
        LayoutNumbers numbers(SplitMix64::Mix((inner ? seeds.Inner : seeds.Border) ^ kTuftSalt));
        for (int32_t k = 0; k < count; ++k) {
            const int32_t x = numbers.Below(size), y = numbers.Below(size);
            if (NearBorder(x, y, blade + 1, size) == inner) continue;
            if (!sheet.IsGround(x, y)) continue;
            sheet.ToneAt(x, y) = kRootTone;
            // A small fan of blades: straight up, and leaning out to both sides, the outer
            // ones a pixel further apart with every row.
            for (int32_t j = 1; j <= blade; ++j) {
                for (const int32_t bx : {x - j, x, x + j}) {
                    if (sheet.IsGround(bx, y - j)) sheet.ToneAt(bx, y - j) = kBladeTone;
                }
            }
        }
    }
}

}  // namespace

MaterialSheet DirtFloorSheet(const TileState& state) {
    const MaterialParameters& m = state.Params.Materials;
    const int32_t size = std::max(state.Params.TileSize, 0);
    MaterialSheet sheet(size);
    if (size < 4) return sheet;
    const PatternSeeds seeds = SeedsOf(state, kDirtSalt);
    const std::vector<float> mottle = Mottle(size, seeds.Border);
    const float strength = kMottleStrength * static_cast<float>(m.DirtMottle) / 100.0f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            sheet.SetGround(x, y, true);
            sheet.ToneAt(x, y) = 1.0f + strength * mottle[static_cast<std::size_t>(y * size + x)];
        }
    }
    Pebbles(sheet, m, seeds);
    sheet.TonePieces(kPebbleTonePercent, seeds.Border, seeds.Inner);
    Tufts(sheet, m, seeds);
    return sheet;
}

}  // namespace tessarine
