/*
 * Edits a document in place, keeping the parameters, the selector items and the brick layout in
 * step. Colours, factors and material numbers are reached through pointers to members, so one
 * function serves a whole family of fields. Out-of-range input is either limited to the range or
 * refused with RangeError before the first write, so a refused edit leaves the document as it was.
 * Operations that change a size finish with ResetLayout, which has to come after the new parameter
 * is stored because the layout is made from it.
 */
#include "editor/document_operations.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/range_error.h"

namespace tessarine {

namespace {

// In the order of ColorGroup, whose numbers start at 1: Brick is entry 0 and Seam, number 4, is
// entry 3.
constexpr TColor TileParameters::*kGroupColors[] = {
    &TileParameters::BrickColor,
    &TileParameters::MortarColor,
    &TileParameters::PlateColor,
    &TileParameters::SeamColor,
};

TColor TileParameters::*GroupField(ColorGroup group) {
    return kGroupColors[CheckedIndex(static_cast<int32_t>(group), 4)];
}

// Red is the lowest byte, so 0x030201 has red 1, green 2 and blue 3.
int32_t ChannelOf(TColor color, Channel channel) {
    return static_cast<int32_t>((color >> (8 * static_cast<int>(channel))) & 0xFFu);
}

// Both references point into the document itself; the position and the size get the same limited
// value, so a value of 5 in a range of 0..2 stores 2 in both.
void SetSize(Document& document, int32_t& position, int32_t& size, IntRange range, int32_t value) {
    position = size = range.Clamp(value);
    ResetLayout(document.Tile);
}

}  // namespace

TColor& GroupColor(TileParameters& params, ColorGroup group) {
    return params.*GroupField(group);
}

TColor GroupColor(const TileParameters& params, ColorGroup group) {
    return params.*GroupField(group);
}

void SetChannel(Document& document, ColorGroup group, Channel channel, int32_t value) {
    TColor& color = GroupColor(document.Tile.Params, group);
    int32_t channels[3] = {GetRed(color), GetGreen(color), GetBlue(color)};
    channels[static_cast<int>(channel)] = kChannelRange.Clamp(value);
    color = MakeColor(channels[0], channels[1], channels[2]);
}

// The colour is read once, before the loop writes to it. With a step of 5, a channel at 253
// reaches 258 and stops at 255.
void StepColorGroup(Document& document, ColorGroup group, int32_t step) {
    const TColor color = GroupColor(document.Tile.Params, group);
    for (Channel channel : {Channel::Red, Channel::Green, Channel::Blue}) {
        // Widened first: a step near the ends of int must not overflow before the clamp.
        const int64_t stepped = int64_t{ChannelOf(color, channel)} + step;
        // SetChannel limits its value too, but takes 32 bits, so the sum has to be brought into
        // 0..255 before it is narrowed.
        SetChannel(document, group, channel,
                   static_cast<int32_t>(stepped < 0 ? 0 : (stepped > 255 ? 255 : stepped)));
    }
}

void CopyColorGroup(Document& document, ColorGroup from, ColorGroup to) {
    GroupColor(document.Tile.Params, to) = GroupColor(document.Tile.Params, from);
}

void SetGroupColor(Document& document, ColorGroup group, TColor color) {
    GroupColor(document.Tile.Params, group) = color & 0x00FFFFFFu;
}

void SelectTileSizeItem(Document& document, int32_t item) {
    // CheckedIndex counts from 1, hence the added 1: item 2 picks 64. The check precedes the
    // comparison below, so -1 is refused even while the selector shows no item.
    const int32_t size = kTileSizeOfItem[CheckedIndex(item + 1, 3)];
    if (item == document.TileSizeItem) return;
    document.TileSizeItem = item;
    document.Tile.Params.TileSize = size;
    ResetLayout(document.Tile);
}

void SelectTileSize(Document& document, int32_t size) {
    if (std::ranges::find(kOfferedTileSizes, size) == std::end(kOfferedTileSizes))
        throw RangeError();
    // Compares sizes, not items: with a preset size of 40 and the selector still on item 0,
    // choosing 32 here takes effect, whereas SelectTileSizeItem would return early.
    if (size == document.Tile.Params.TileSize) return;
    document.TileSizeItem = TileSizeItemFor(size);
    document.Tile.Params.TileSize = size;
    ResetLayout(document.Tile);
}

void SetTileSize(Document& document, int32_t size) {
    if (size == document.Tile.Params.TileSize) return;
    // An unmatched size keeps the previous item, where SelectTileSize would store -1.
    if (const int32_t item = TileSizeItemFor(size); item >= 0) document.TileSizeItem = item;
    document.Tile.Params.TileSize = size;
    ResetLayout(document.Tile);
}

void SetMortarSize(Document& document, int32_t value) {
    SetSize(document, document.MortarPosition, document.Tile.Params.MortarSize, kMortarSizeRange,
            value);
}

void SetSeamSize(Document& document, int32_t value) {
    SetSize(document, document.SeamPosition, document.Tile.Params.SeamSize, kSeamSizeRange, value);
}

// There is no early return for the item already shown, so choosing it again still discards edited
// joints.
void SelectPlatesItem(Document& document, int32_t item) {
    const int32_t plates = kPlatesOfItem[CheckedIndex(item + 1, 3)];
    document.PlatesItem = item;
    document.Tile.Params.Plates = plates;
    ResetLayout(document.Tile);
}

void SetPlateCount(Document& document, int32_t plates) {
    document.Tile.Params.Plates = plates;
    if (const int32_t item = PlatesItemFor(plates); item >= 0) document.PlatesItem = item;
    // The plates alone: a preset sets the count before its layers and courses are known to
    // fit the tables, and the brick rectangles do not depend on it.
    BuildPlateRects(document.Tile.Params, document.Tile.PlateRects);
}

void SetPalette(Document& document, const PaletteColors& colors) {
    // An empty palette means no mapping, which is ClearPalette's job, so it is refused here.
    if (colors.empty() || colors.size() > static_cast<std::size_t>(kMaxPaletteColors)) {
        throw RangeError();
    }
    // The high bits are cleared in a copy, and the document's palette is replaced only once the
    // copy is complete.
    PaletteColors kept = colors;
    for (TColor& color : kept)
        color &= 0x00FFFFFFu;
    document.Palette = std::move(kept);
}

void ClearPalette(Document& document) {
    document.Palette.clear();
}

void SetDither(Document& document, DitherMode mode) {
    document.Dither = InfoOf(mode).Mode;
}

void SetFactor(Document& document, const FactorInfo& factor, int32_t value) {
    // Limited before narrowing: 70000 cast straight to 16 bits would become 4464.
    document.Tile.Params.*factor.Field = static_cast<int16_t>(factor.Range.Clamp(value));
}

void SetVariation(Document& document, int32_t variation) {
    // Limiting changes a value only when it lies outside the range, so a difference means refusal.
    if (variation != kVariation.Range.Clamp(variation)) throw RangeError();
    document.Variation = variation;
}

void RemoveNoise(Document& document) {
    document.Tile.Params.NoiseChance = 0;
    document.Tile.Params.FloorNoiseChance = 0;
}

void EditBrickLayout(Document& document, LayoutEdit edit, int32_t x, int32_t y) {
    TileState& tile = document.Tile;
    const BrickHit hit = HitTestBrick(tile.Params, tile.Bricks, x, y);
    // Courses and bricks are numbered from 1; a 0 in either means the pixel hit no brick.
    if (hit.Course == 0 || hit.Brick == 0) return;
    bool changed = false;
    switch (edit) {
        case LayoutEdit::NarrowBrick:
            changed = DecreaseBrickWidth(tile.Bricks, hit.Course, hit.Brick);
            break;
        case LayoutEdit::WidenBrick:
            changed = IncreaseBrickWidth(tile.Bricks, hit.Course, hit.Brick);
            break;
        case LayoutEdit::RemoveJoint:
            changed = DecreaseBrickCount(tile.Params, tile.Bricks, hit.Course);
            break;
        case LayoutEdit::AddJoint:
            changed = IncreaseBrickCount(tile.Params, tile.Bricks, hit.Course);
            break;
    }
    // The edits above alter only the brick table, so the rectangles are rebuilt from it when an
    // edit took effect.
    if (changed) BuildRects(tile);
}

void ResetBrickLayout(Document& document) {
    ResetLayout(document.Tile);
}

void ResetToDefaults(Document& document) {
    // The assignment below replaces the whole document, palette, kit and terrain included, so the
    // seed is set aside first.
    const uint64_t seed = document.Seed;
    document = DefaultDocument();
    document.Seed = seed;
}

void SetSeed(Document& document, uint64_t seed) {
    document.Seed = seed;
}

void SetLook(Document& document, Look look) {
    // The search only proves that the table holds this look; the record found is not used further.
    const auto known = std::ranges::find(kLooks, look, &LookInfo::Value);
    if (known == kLooks.end()) throw RangeError();
    document.Kit.WallLook = look;
}

void SetKitValue(Document& document, const KitValueInfo& value_info, int32_t value) {
    // Checked at full width, ahead of the cast, so 65546 cannot slip through as 10.
    if (value != value_info.Range.Clamp(value)) throw RangeError();
    document.Kit.*value_info.Field = static_cast<int16_t>(value);
}

void SetTopColor(Document& document, TColor color) {
    // A colour with nothing but high bits, such as 0xFF000000, becomes 0 and so selects the
    // derived colour.
    document.Kit.TopColor = color & 0x00FFFFFFu;
}

void SetBevelSteepness(Document& document, int32_t steepness) {
    if (steepness != kBevelSteepness.Range.Clamp(steepness)) throw RangeError();
    document.BevelSteepness = steepness;
}

}  // namespace tessarine

namespace tessarine {

void SetWallMaterial(Document& document, WallMaterial material) {
    // The record must carry the very material asked for; if InfoOf answers with a different one,
    // the number is refused.
    if (InfoOf(material).Value != material) throw RangeError();
    document.Tile.Params.Materials.Wall = material;
}

void SetFloorMaterial(Document& document, FloorMaterial material) {
    if (InfoOf(material).Value != material) throw RangeError();
    document.Tile.Params.Materials.Floor = material;
}

void SetMaterialValue(Document& document, const MaterialValueInfo& value_info, int32_t value) {
    if (value != value_info.Range.Clamp(value)) throw RangeError();
    // The record's field pointer decides which number is written; the chosen wall and floor
    // materials stay as they are.
    document.Tile.Params.Materials.*value_info.Field = static_cast<int16_t>(value);
}

}  // namespace tessarine
