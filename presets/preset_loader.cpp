#include "presets/preset_loader.h"

#include <string_view>

#include "model/range_error.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

using Source = ParameterKey::Source;

constexpr IntRange kPositionRange{-32768, 32767};  // what an up-down position can hold

constexpr int32_t kTileSizeOfItem[] = {32, 48, 64};

// The tile-size selector moves to `item`. Only a change of the shown item fires its click,
// which takes the size from the item and resets the layout.
void SelectTileSizeItem(EditorState& state, int32_t item) {
    if (item == state.TileSizeItem) return;
    state.TileSizeItem = item;
    state.Tile.Params.TileSize = kTileSizeOfItem[item];
    ResetLayout(state.Tile);
}

// A size up-down set to a new position: its edit shows the number and the edit's change
// takes it into the parameter and resets the layout.
void SetSizePosition(EditorState& state, int32_t& position, int32_t& size, int32_t value) {
    if (value == position) return;
    position = value;
    size = value;
    ResetLayout(state.Tile);
}

// Sets the control behind one parameter key to `value`, as the window's up-down would take
// it: limited to the control's range, and nothing at all when that is what it already shows.
void SetControl(EditorState& state, const ParameterKey& key, int32_t value) {
    TileParameters& p = state.Tile.Params;
    switch (key.From) {
        case Source::Channel: {
            const int32_t channel = kChannelRange.Clamp(value);
            if (channel == ShownValue(state, key)) return;
            // The channel change recomposes the colour from the group's three positions.
            const TColor mask = TColor{0xFF} << key.Shift;
            p.*key.Color = (p.*key.Color & ~mask) | (static_cast<TColor>(channel) << key.Shift);
            return;
        }
        case Source::MortarSize:
            SetSizePosition(state, state.MortarPosition, p.MortarSize,
                            kMortarSizeRange.Clamp(value));
            return;
        case Source::SeamSize:
            SetSizePosition(state, state.SeamPosition, p.SeamSize, kSeamSizeRange.Clamp(value));
            return;
        case Source::Factor:
            p.*(key.Factor->Field) = static_cast<int16_t>(key.Factor->Range.Clamp(value));
            return;
        case Source::Plates:
            break;  // program state, read by the caller
    }
}

void ReadControlKey(EditorState& state, const ParameterKey& key, std::string_view text) {
    const int32_t value = ReadTagInt(key.Key, 0, text, ShownValue(state, key));
    if (value != kPositionRange.Clamp(value)) throw RangeError();
    SetControl(state, key, value);
}

}  // namespace

EditorState LoadPresetText(const std::string& text, const EditorState& current) {
    EditorState state = current;
    TileParameters& p = state.Tile.Params;
    BrickLayout& bricks = state.Tile.Bricks;

    p.TileSize = ReadTagInt("size", 0, text, p.TileSize);
    if (p.TileSize < kMinPresetTileSize || p.TileSize > kMaxPresetTileSize) {
        throw PresetError("Tile size " + std::to_string(p.TileSize) +
                          " is not supported (1 to 1024)");
    }
    if (const int32_t item = TileSizeItemFor(p.TileSize); item >= 0) {
        SelectTileSizeItem(state, item);
    }

    p.Layers = ReadTagInt("layers", 0, text, p.Layers);

    for (const ParameterKey& key : ParameterKeys()) {
        if (key.From != Source::Plates) {
            ReadControlKey(state, key, text);
            continue;
        }
        p.Plates = ReadTagInt(key.Key, 0, text, p.Plates);
        // Selecting an item of the plates list from code fires nothing.
        if (const int32_t item = PlatesItemFor(p.Plates); item >= 0) state.PlatesItem = item;
    }

    // Courses beyond the tables (Layers above 4, a count above 5) stop here with RangeError.
    for (int32_t c = 1; c <= p.Layers; ++c) {
        int32_t& count = bricks.BrickCount(c);
        count = ReadTagInt("count_%d", c, text, count);
        for (int32_t k = 1; k <= count; ++k) {
            int32_t& joint = bricks.Grid(c, k);
            joint = ReadTagInt("grid_%d", 10 * c + k, text, joint);
        }
    }

    // Inside the load, so that a layout with no room for its rectangles (a negative count, or
    // a count of 5 that needs a sixth brick) is refused before anything is applied.
    BuildRects(state.Tile);
    return state;
}

}  // namespace tessarine
