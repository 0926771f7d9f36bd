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

// Where the k-th of `count` things lies: the border's anywhere near the border, from their own
// seed; the variant's anywhere inside. Not drawn when it falls outside its part.
struct Place {
    int32_t X = 0, Y = 0;
    bool Drawn = false;
};
// How many of `count` over the whole tile lie inside the margin, at least two while there are
// any: a small tile's variants need something of their own.
int32_t InnerCount(int32_t count, int32_t margin, int32_t size) {
    if (count <= 0) return 0;
    const int32_t room = std::max(size - 2 * margin, 0);
    return std::max(2, count * room * room / std::max(size * size, 1));
}

Place PlaceOf(LayoutNumbers& numbers, bool inner, int32_t margin, int32_t size) {
    Place place;
    if (!inner) {
        place.X = numbers.Below(size);
        place.Y = numbers.Below(size);
        place.Drawn = NearBorder(place.X, place.Y, margin, size);
        return place;
    }
    const int32_t room = size - 2 * margin;
    place.Drawn = room > 0;
    place.X = margin + numbers.Below(std::max(room, 1));
    place.Y = margin + numbers.Below(std::max(room, 1));
    return place;
}

// Whether any piece lies within `reach` pixels of (x, y).
bool Touches(const MaterialSheet& sheet, int32_t x, int32_t y, int32_t reach) {
    for (int32_t dy = -reach; dy <= reach; ++dy) {
        for (int32_t dx = -reach; dx <= reach; ++dx) {
            if (!sheet.IsGround(x + dx, y + dy)) return true;
        }
    }
    return false;
}

void Pebbles(MaterialSheet& sheet, const MaterialParameters& m, const PatternSeeds& seeds) {
    const int32_t size = sheet.Size();
    const int32_t count = m.DirtPebbles * size * size / 3000;
    const float radius = std::max(1.0f, static_cast<float>(size) / 20.0f);
    const int32_t margin = static_cast<int32_t>(std::ceil(radius * 1.4f)) + 1;
    for (const bool inner : {false, true}) {
        LayoutNumbers numbers(inner ? seeds.Inner : seeds.Border);
        for (int32_t k = 0; k < (inner ? InnerCount(count, margin, size) : count); ++k) {
            const Place at = PlaceOf(numbers, inner, margin, size);
            const int32_t cx = at.X, cy = at.Y;
            const float rx = radius * (0.8f + 0.6f * numbers.Unit());
            const float ry = rx * (0.65f + 0.3f * numbers.Unit());
            if (!at.Drawn) continue;
            const int32_t reach = static_cast<int32_t>(std::ceil(rx));
            // A pebble of the variant's own touching one that runs on across the border would
            // make them one piece, toned unlike the one in the next tile.
            if (inner && Touches(sheet, cx, cy, reach + 1)) continue;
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
    const int32_t count = (m.DirtTufts * size * size + 5999) / 6000;
    const int32_t blade = std::max(2, size / 16);
    for (const bool inner : {false, true}) {
        LayoutNumbers numbers(SplitMix64::Mix((inner ? seeds.Inner : seeds.Border) ^ kTuftSalt));
        for (int32_t k = 0; k < (inner ? InnerCount(count, blade + 1, size) : count); ++k) {
            const Place at = PlaceOf(numbers, inner, blade + 1, size);
            const int32_t x = at.X, y = at.Y;
            if (!at.Drawn) continue;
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
