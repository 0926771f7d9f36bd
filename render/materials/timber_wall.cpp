// Timber: vertical planks of varying width, a tile tall, with the grain running along them, a
// dark gap (the mortar's colour and width) between them and below them, nail heads near their
// top and bottom, and a horizontal beam nailed across. A gap runs along the tile's left side
// and its bottom in every variant, so variants of other plank widths meet without a seam. Its
// top: broad boards running down the tile.

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kTimberSalt = 0x71BE5B0A5D5ull;
constexpr uint64_t kTimberTopSalt = 0x71BE5B0A4D5ull;
constexpr uint64_t kGrainSalt = 0x6A1A5A17ull;
constexpr int32_t kPlankTonePercent = 7;
constexpr float kBeamTone = 0.88f;
constexpr float kNailTone = 0.45f;
// How far the widths of the planks stray from their mean.
constexpr float kWidthSpread = 0.3f;

// The first columns of `count` pieces across `length`, the first at 0, the others moved from
// even spacing by the spread drawn from `numbers`.
std::vector<int32_t> Splits(int32_t length, int32_t count, LayoutNumbers& numbers) {
    std::vector<int32_t> at{0};
    const float step = static_cast<float>(length) / static_cast<float>(count);
    for (int32_t i = 1; i < count; ++i) {
        const float moved = step * (static_cast<float>(i) + kWidthSpread * numbers.Signed());
        at.push_back(
            std::clamp(static_cast<int32_t>(std::lround(moved)), at.back() + 2, length - 2));
    }
    return at;
}

// The grain of wood along one direction of a tile: a tone for each pixel of a line, the lines
// wandering a little sideways as they go. Made once per sheet, the waves and streaks looked up.
class Grain {
  public:
    Grain(int32_t size, float strength, uint64_t seed) : size_(std::max(size, 1)) {
        shift_.resize(static_cast<std::size_t>(size_));
        for (int32_t along = 0; along < size_; ++along) {
            const float wave =
                std::sin(6.2831853f * 2.0f * static_cast<float>(along) / static_cast<float>(size_) +
                         static_cast<float>(seed % 97));
            shift_[static_cast<std::size_t>(along)] =
                static_cast<int32_t>(std::lround(wave * 0.8f));
        }
        // One streak for every line a pixel can fall on: one pixel beyond each side.
        streak_.resize(static_cast<std::size_t>(size_) + 2);
        for (int32_t line = -1; line <= size_; ++line) {
            const uint64_t draw = SplitMix64::Mix(seed ^ static_cast<uint64_t>(line + 4096));
            streak_[static_cast<std::size_t>(line + 1)] =
                1.0f + strength * 0.2f * (static_cast<float>(draw % 1000) / 500.0f - 1.0f);
        }
    }

    float At(int32_t along, int32_t across) const {
        const int32_t line = across + shift_[static_cast<std::size_t>(along)];
        return streak_[static_cast<std::size_t>(line + 1)];
    }

  private:
    int32_t size_;
    std::vector<int32_t> shift_;
    std::vector<float> streak_;
};

// Which columns are a gap: `gap` columns from each first column of a piece.
std::vector<uint8_t> GapColumns(int32_t size, const std::vector<int32_t>& firsts, int32_t gap) {
    std::vector<uint8_t> gaps(static_cast<std::size_t>(std::max(size, 0)), 0);
    for (const int32_t at : firsts) {
        for (int32_t x = at; x < at + gap && x < size; ++x)
            gaps[static_cast<std::size_t>(x)] = 1;
    }
    return gaps;
}

void Nail(MaterialSheet& sheet, int32_t x, int32_t y, int32_t size) {
    for (int32_t j = 0; j < size; ++j) {
        for (int32_t i = 0; i < size; ++i) {
            if (!sheet.IsGround(x + i, y + j)) sheet.ToneAt(x + i, y + j) = kNailTone;
        }
    }
}

}  // namespace

MaterialSheet TimberWallSheet(const TileState& state) {
    const TileParameters& p = state.Params;
    const MaterialParameters& m = p.Materials;
    const int32_t size = std::max(p.TileSize, 0);
    MaterialSheet sheet(size);
    if (size < 6) return sheet;
    const int32_t gap = std::max(p.MortarSize, 1);
    const PatternSeeds seeds = SeedsOf(state, kTimberSalt);
    LayoutNumbers numbers(seeds.Inner);
    const int32_t count = PiecesAcross(m.TimberPlank, size);
    const std::vector<int32_t> planks = Splits(size, count, numbers);
    const float grain = static_cast<float>(m.TimberGrain) / 100.0f;
    const uint64_t grain_seed = SplitMix64::Mix(seeds.Border ^ kGrainSalt);
    const Grain planks_grain(size, grain, grain_seed);
    const Grain beam_grain(size, grain, ~grain_seed);
    const std::vector<uint8_t> gaps = GapColumns(size, planks, gap);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const bool in_gap = y >= size - gap || gaps[static_cast<std::size_t>(x)] != 0;
            sheet.SetGround(x, y, in_gap);
            if (!in_gap) sheet.ToneAt(x, y) = planks_grain.At(y, x);
        }
    }
    const int32_t beam = MaterialPixels(m.TimberBeam, size);
    const int32_t nail = MaterialPixels(1, size);
    const int32_t beam_top = std::min(size * 9 / 16, size - gap - beam - gap);
    if (beam > 0 && beam_top > gap) {
        for (int32_t y = beam_top - gap; y < beam_top + beam + gap; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                const bool edge = y < beam_top || y >= beam_top + beam;
                sheet.SetGround(x, y, edge);
                sheet.ToneAt(x, y) = edge ? 1.0f : kBeamTone * beam_grain.At(x, y);
            }
        }
    }
    sheet.TonePieces(kPlankTonePercent, seeds.Border, seeds.Inner);
    // Nail heads on every plank near its top and bottom, and where the beam crosses it.
    for (std::size_t i = 0; i < planks.size(); ++i) {
        const int32_t left = planks[i] + gap;
        const int32_t right = i + 1 < planks.size() ? planks[i + 1] - 1 : size - 1;
        const int32_t x = (left + right - nail + 1) / 2;
        Nail(sheet, x, MaterialPixels(3, size), nail);
        Nail(sheet, x, size - gap - MaterialPixels(3, size) - nail + 1, nail);
        if (beam > 2 * nail) Nail(sheet, x, beam_top + (beam - nail) / 2, nail);
    }
    return sheet;
}

MaterialSheet TimberTopSheet(const TileState& state) {
    const TileParameters& p = state.Params;
    const MaterialParameters& m = p.Materials;
    const int32_t size = std::max(p.TileSize, 0);
    MaterialSheet sheet(size);
    if (size < 6) return sheet;
    const int32_t gap = std::max(p.MortarSize, 1);
    const PatternSeeds seeds = SeedsOf(state, kTimberTopSalt);
    // The boards run across the top and bottom of the tile, so every variant lays them alike.
    LayoutNumbers board_numbers(seeds.Border);
    LayoutNumbers numbers(seeds.Inner);
    // Boards twice as broad as the planks, running down the tile, with the grain along them
    // and a knot in each where the variant puts it.
    const int32_t count = PiecesAcross(2 * m.TimberPlank, size);
    const std::vector<int32_t> boards = Splits(size, count, board_numbers);
    const float grain = static_cast<float>(m.TimberGrain) / 100.0f;
    const Grain boards_grain(size, grain,
                             SplitMix64::Mix(seeds.Border ^ kGrainSalt ^ kTimberTopSalt));
    const std::vector<uint8_t> gaps = GapColumns(size, boards, gap);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const bool in_gap = gaps[static_cast<std::size_t>(x)] != 0;
            sheet.SetGround(x, y, in_gap);
            if (!in_gap) sheet.ToneAt(x, y) = boards_grain.At(y, x);
        }
    }
    const int32_t knot = MaterialPixels(1, size);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const int32_t left = boards[i] + gap;
        const int32_t right = i + 1 < boards.size() ? boards[i + 1] - 1 : size - 1;
        if (right - left < 2 * knot + 2) continue;
        const int32_t x = left + 1 + numbers.Below(right - left - 2 * knot);
        const int32_t y = 2 + numbers.Below(std::max(size - 4 - 2 * knot, 1));
        Nail(sheet, x, y, 2 * knot);
    }
    sheet.TonePieces(kPlankTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

}  // namespace tessarine
