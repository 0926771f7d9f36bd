#include "map/variation.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "map/variants.h"
#include "model/int32_math.h"
#include "render/random_source.h"

namespace tessarine {

namespace {

// Salts that keep the numbers drawn here apart from the noise the same seeds draw.
constexpr uint64_t kCourseOrderSalt = 0xC0B5E5A17E0F0A11ull;
constexpr uint64_t kPlateOrderSalt = 0x9A7E5C41B0C0DE21ull;
constexpr uint64_t kTouchSalt = 0x70C4E5D1A2B3C4E5ull;
constexpr uint64_t kPatternSalt = 0x5EED0F9A77E2B1C3ull;

using Joints = std::vector<int32_t>;

// The layouts a course offers: its own first, then its joints moved by -1, +1, -2, ... up to
// `reach` pixels, around the tile as the course continues across its border, each layout
// once. A move is left out when a joint would lie across the border or at its first column,
// or when the course would need more rectangles than the layout holds.
std::vector<Joints> CourseLayouts(const TileParameters& params, const BrickLayout& bricks,
                                  int32_t course, int32_t reach) {
    const int32_t size = params.TileSize;
    const int32_t mortar = params.MortarSize;
    const int32_t count = bricks.BrickCount(course);
    Joints own;
    for (int32_t k = 1; k <= count; ++k)
        own.push_back(bricks.Grid(course, k));
    std::vector<Joints> layouts{own};
    // Only an ordered course of whole bricks inside the tile is moved.
    if (count < 1 || mortar < 1 || size < 2) return layouts;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const int32_t before = i == 0 ? 0 : own[i - 1] + mortar;
        if (own[i] <= before || own[i] + mortar > size) return layouts;
    }
    for (int32_t step = 1; step <= reach; ++step) {
        for (const int32_t move : {-step, step}) {
            Joints moved;
            bool fits = true;
            for (const int32_t joint : own) {
                const int32_t at = ((joint + move) % size + size) % size;
                fits = fits && at >= 1 && at + mortar <= size;
                moved.push_back(at);
            }
            std::sort(moved.begin(), moved.end());
            const bool remainder = fits && moved.back() + mortar < size;
            fits = fits && count + (remainder ? 1 : 0) <= BrickLayout::kRects;
            if (fits && std::find(layouts.begin(), layouts.end(), moved) == layouts.end())
                layouts.push_back(moved);
        }
    }
    return layouts;
}

// Code 1 .. count - 1 for variant 2, 3, ...: a step through them drawn from the seed, one
// that takes every code once before any again. 0, the document's own, is never taken.
uint64_t CodeOf(uint64_t count, uint64_t seed, uint64_t salt, int32_t variant) {
    const uint64_t codes = count - 1;
    uint64_t step = 1 + SplitMix64::Mix(seed ^ salt) % codes;
    while (std::gcd(step, codes) != 1)
        step = step % codes + 1;
    const uint64_t start = SplitMix64::Mix(seed ^ salt ^ SplitMix64::kGamma) % codes;
    const uint64_t k = static_cast<uint64_t>(variant - 2) % codes;
    // step, k < codes <= 9^4 * 16^4: the product fits 64 bits.
    return 1 + (k * step + start) % codes;
}

void MoveJoints(TileState& tile, int32_t variation, uint64_t seed, int32_t variant) {
    const TileParameters& params = tile.Params;
    std::vector<std::vector<Joints>> layouts;
    uint64_t combinations = 1;
    for (int32_t c = 1; c <= params.Layers; ++c) {
        layouts.push_back(CourseLayouts(params, tile.Bricks, c, variation));
        combinations *= layouts.back().size();
    }
    if (combinations < 2) return;
    uint64_t code = CodeOf(combinations, seed, kCourseOrderSalt, variant);
    for (int32_t c = 1; c <= params.Layers; ++c) {
        const std::vector<Joints>& course = layouts[static_cast<std::size_t>(c - 1)];
        const Joints& chosen = course[code % course.size()];
        code /= course.size();
        for (std::size_t k = 0; k < chosen.size(); ++k)
            tile.Bricks.Grid(c, static_cast<int32_t>(k) + 1) = chosen[k];
    }
    BuildBrickRects(tile.Params, tile.Bricks);
}

void ChipPlates(TileState& tile, uint64_t seed, int32_t variant) {
    const int32_t plates = DrawnPlateCount(tile.Params.Plates);
    if (plates < 1 || tile.PlateRects.PlateSize < 2) return;
    const uint64_t combinations = uint64_t{1} << (4 * plates);
    const uint64_t code = CodeOf(combinations, seed, kPlateOrderSalt, variant);
    for (int32_t p = 1; p <= plates; ++p)
        tile.Touches.Plate(p).Chips = static_cast<uint8_t>((code >> (4 * (p - 1))) & 0xFu);
}

int16_t DrawTone(int32_t variation, SplitMix64& numbers) {
    const int32_t change = 1 + numbers.Below(kTonePercentPerStep * variation);
    return static_cast<int16_t>(numbers.Below(2) == 0 ? 100 - change : 100 + change);
}

// One brick toned, a brick that continues across the border as a whole, and one brick
// corner chipped; corners at the border, where the brick continues, are no corners.
void TouchBricks(TileState& tile, int32_t variation, SplitMix64& numbers) {
    const TileParameters& params = tile.Params;
    const BrickLayout& bricks = tile.Bricks;
    if (params.Layers < 1) return;
    struct Brick {
        int32_t Course, Rect;
    };
    struct Corner {
        int32_t Course, Rect;
        uint8_t Bit;
    };
    std::vector<Brick> whole;
    std::vector<Corner> corners;
    const int32_t last_column = Sub32(params.TileSize, 1);
    for (int32_t c = 1; c <= params.Layers; ++c) {
        const bool wraps = bricks.RectCount(c) > bricks.BrickCount(c);
        for (int32_t r = 1; r <= bricks.RectCount(c); ++r) {
            if (r <= bricks.BrickCount(c)) whole.push_back({c, r});
            const Rect& b = bricks.BrickRect(c, r);
            if (b.Right - b.Left < 1 || b.Bottom - b.Top < 1) continue;
            if (!(r == 1 && wraps)) {
                corners.push_back({c, r, kTopLeftCorner});
                corners.push_back({c, r, kBottomLeftCorner});
            }
            if (b.Right < last_column) {
                corners.push_back({c, r, kTopRightCorner});
                corners.push_back({c, r, kBottomRightCorner});
            }
        }
    }
    if (!whole.empty()) {
        const Brick b =
            whole[static_cast<std::size_t>(numbers.Below(static_cast<int32_t>(whole.size())))];
        const int16_t tone = DrawTone(variation, numbers);
        tile.Touches.Brick(b.Course, b.Rect).TonePercent = tone;
        const int32_t remainder = bricks.RectCount(b.Course);
        if (b.Rect == 1 && remainder > bricks.BrickCount(b.Course))
            tile.Touches.Brick(b.Course, remainder).TonePercent = tone;
    }
    if (params.MortarSize > 0 && !corners.empty()) {
        const Corner c =
            corners[static_cast<std::size_t>(numbers.Below(static_cast<int32_t>(corners.size())))];
        tile.Touches.Brick(c.Course, c.Rect).Chips |= c.Bit;
    }
}

void TonePlate(TileState& tile, int32_t variation, SplitMix64& numbers) {
    const int32_t plates = DrawnPlateCount(tile.Params.Plates);
    if (plates < 1) return;
    const int32_t p = 1 + numbers.Below(plates);
    tile.Touches.Plate(p).TonePercent = DrawTone(variation, numbers);
}

}  // namespace

TileState VariedTileState(const TileState& tile, int32_t variation, uint64_t seed,
                          int32_t variant) {
    if (variation <= 0 || variant <= 1) return tile;
    const int32_t v = kVariation.Range.Clamp(variation);
    TileState varied = tile;
    varied.Touches = TileVariation{};
    varied.Touches.ChipSize = ChipSizeFor(v);
    // Never 0, which is the document's own pattern; bricks and plates have none.
    const MaterialParameters& materials = tile.Params.Materials;
    if (materials.Wall != WallMaterial::Brick || materials.Floor != FloorMaterial::Plates)
        varied.Touches.Pattern = SplitMix64::Mix(VariantSeed(seed, variant) ^ kPatternSalt) | 1u;
    MoveJoints(varied, v, seed, variant);
    ChipPlates(varied, seed, variant);
    SplitMix64 numbers{VariantSeed(seed, variant) ^ kTouchSalt};
    TouchBricks(varied, v, numbers);
    TonePlate(varied, v, numbers);
    return varied;
}

}  // namespace tessarine
