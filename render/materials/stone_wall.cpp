// Dressed stone: the brick layout's courses and joints, each joint moved a little and each bed
// line raised or lowered, so the blocks are of irregular widths and the courses of different
// heights; corners chipped, the mortar deep. The joints and bed lines follow the mouse's edits
// of the brick layout. Its top: cut slabs, four to a tile.

#include <algorithm>
#include <vector>

#include "render/materials/material_patterns.h"
#include "render/materials/material_sheets.h"

namespace tessarine {

namespace {

constexpr uint64_t kStoneSalt = 0x57011E0B10C4A5E1ull;
constexpr uint64_t kSlabSalt = 0x51AB5C07A11EDull;
// The mortar is darker than the bricks' to read as deeper.
constexpr float kDeepMortarTone = 0.8f;
constexpr int32_t kBlockTonePercent = 6;

void MortarRows(MaterialSheet& sheet, int32_t from, int32_t to) {
    for (int32_t y = from; y <= to; ++y) {
        for (int32_t x = 0; x < sheet.Size(); ++x)
            sheet.SetGround(x, y, true);
    }
}

// Chips the corner at (x, y) of a block that lies towards (dx, dy): a triangle `depth` deep.
void Chip(MaterialSheet& sheet, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t depth) {
    for (int32_t i = 0; i < depth; ++i) {
        for (int32_t j = 0; i + j < depth; ++j)
            sheet.SetGround(x + dx * i, y + dy * j, true);
    }
}

// A course of blocks between rows top and bottom, the joints' first columns given.
void LayCourse(MaterialSheet& sheet, int32_t top, int32_t bottom,
               const std::vector<int32_t>& joints, int32_t mortar, int32_t chip,
               const PatternSeeds& seeds) {
    const int32_t size = sheet.Size();
    for (const int32_t joint : joints) {
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = joint; x < joint + mortar; ++x)
                sheet.SetGround(x, y, true);
        }
    }
    if (chip <= 0 || joints.empty() || bottom - top + 1 <= 2 * chip) return;
    for (std::size_t k = 0; k < joints.size(); ++k) {
        // The block from this joint's end to the next joint, around the tile.
        const int32_t left = joints[k] + mortar;
        const int32_t next = k + 1 < joints.size() ? joints[k + 1] : joints[0] + size;
        const int32_t right = next - 1;
        if (right - left + 1 <= 2 * chip) continue;
        const struct {
            int32_t X, Y, Dx, Dy;
        } corners[] = {
            {left, top, 1, 1}, {right, top, -1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}};
        for (const auto& c : corners) {
            // A corner near any side of the tile is chipped alike in every variant.
            const int32_t wx = ((c.X % size) + size) % size;
            const int32_t near = 2 * chip + sheet.Rise + 1;
            const bool at_border =
                wx < near || wx >= size - near || c.Y < near || c.Y >= size - near;
            const uint64_t seed = at_border ? seeds.Border : seeds.Inner;
            if (SplitMix64::Mix(seed ^ static_cast<uint64_t>(wx * 131 + c.Y)) % 3 != 0) continue;
            Chip(sheet, c.X, c.Y, c.Dx, c.Dy, chip);
        }
    }
}

}  // namespace

MaterialSheet StoneWallSheet(const TileState& state) {
    const TileParameters& p = state.Params;
    const MaterialParameters& m = p.Materials;
    const int32_t size = std::max(p.TileSize, 0);
    MaterialSheet sheet(size);
    sheet.Rise = MaterialPixels(m.StoneDepth, size);
    if (p.Layers <= 0 || size < 4) return sheet;
    const int32_t mortar = std::max(p.MortarSize, 1);
    const int32_t chip = MaterialPixels(m.StoneChip, size);
    const PatternSeeds seeds = SeedsOf(state, kStoneSalt);
    const int32_t course = state.Bricks.CourseHeight;
    // Bed lines move along the whole row, so they are the same in every variant: a course
    // meets its neighbour at the tile's side on one line.
    LayoutNumbers beds(seeds.Border);
    const int32_t bed_reach = course * m.StoneIrregularity / 300;
    std::vector<int32_t> bed_top(static_cast<std::size_t>(p.Layers) + 1);
    bed_top[0] = 0;  // the first course starts at the top; the last bed line is the tile's own
    for (int32_t c = 1; c <= p.Layers; ++c) {
        const int32_t bottom = state.Bricks.BrickRect(c, 1).Bottom;
        const int32_t move =
            c < p.Layers && bed_reach > 0 ? beds.Below(2 * bed_reach + 1) - bed_reach : 0;
        bed_top[static_cast<std::size_t>(c)] = bottom + 1 + move;
    }
    LayoutNumbers moves(seeds.Inner);
    int32_t top = 0;
    for (int32_t c = 1; c <= p.Layers; ++c) {
        const int32_t bed = bed_top[static_cast<std::size_t>(c)];
        const int32_t bed_end = c < p.Layers ? bed + mortar - 1 : size - 1;
        MortarRows(sheet, bed, bed_end);
        // Each joint moved by up to the irregularity's share of a third of its block.
        std::vector<int32_t> joints;
        const int32_t count = state.Bricks.BrickCount(c);
        const int32_t block = count > 0 ? size / count : size;
        const int32_t reach = block * m.StoneIrregularity / 300;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t joint = state.Bricks.Grid(c, k);
            const int32_t drawn = reach > 0 ? moves.Below(2 * reach + 1) - reach : 0;
            // A joint near the border stays where the layout puts it in every variant, and no
            // moved one comes near enough to change the bevels along the border.
            const int32_t clear = reach + mortar + 2 * chip + sheet.Rise + 2;
            const bool near = joint < clear || joint > size - mortar - clear;
            joints.push_back(std::clamp(joint + (near ? 0 : drawn), 1, size - mortar - 1));
        }
        std::sort(joints.begin(), joints.end());
        LayCourse(sheet, top, bed - 1, joints, mortar, chip, seeds);
        top = bed_end + 1;
    }
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            if (sheet.IsGround(x, y)) sheet.ToneAt(x, y) = kDeepMortarTone;
        }
    }
    sheet.TonePieces(kBlockTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

MaterialSheet StoneTopSheet(const TileState& state) {
    const TileParameters& p = state.Params;
    const int32_t size = std::max(p.TileSize, 0);
    MaterialSheet sheet(size);
    if (size < 4) return sheet;
    const int32_t mortar = std::max(p.MortarSize, 1);
    const PatternSeeds seeds = SeedsOf(state, kSlabSalt);
    const int32_t half = size / 2;
    // Two rows of two slabs, the lower row's joint shifted by a quarter as a course's would be.
    MortarRows(sheet, 0, mortar - 1);
    MortarRows(sheet, half, half + mortar - 1);
    const int32_t chip = MaterialPixels(p.Materials.StoneChip, size) / 2;
    // The joints inside the tile move in every variant; the one on the border stays.
    LayoutNumbers moves(seeds.Inner);
    const int32_t reach = std::max(size / 8, 1);
    // Never near enough to the border to change the bevels along it.
    const int32_t clear = sheet.Rise + 2;
    const auto moved = [&](int32_t at) {
        return std::clamp(at + moves.Below(2 * reach + 1) - reach, clear,
                          std::max(clear, size - mortar - clear));
    };
    LayCourse(sheet, mortar, half - 1, {0, moved(half)}, mortar, chip, seeds);
    const int32_t first = moved(size / 4);
    LayCourse(sheet, half + mortar, size - 1, {first, moved(first + half)}, mortar, chip, seeds);
    sheet.TonePieces(kBlockTonePercent, seeds.Border, seeds.Inner);
    return sheet;
}

}  // namespace tessarine
