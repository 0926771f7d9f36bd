#include "editor/preset_loader.h"

#include <string_view>

#include "editor/document_operations.h"
#include "editor/preset_keys.h"
#include "model/range_error.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

constexpr IntRange kPositionRange{-32768, 32767};  // what an up-down position can hold

// Sets the control behind one key as the user would: a value the control already shows, once
// limited to its range, sets nothing off (a size up-down given its own position must not
// throw the layout away).
void ReadControlKey(Document& document, const ParameterKey& key, std::string_view text) {
    const int32_t shown = ShownValue(document, key);
    const int32_t value = ReadTagInt(key.Key, 0, text, shown);
    if (value != kPositionRange.Clamp(value)) throw RangeError();
    Document changed = document;
    SetKeyValue(changed, key, value);
    if (ShownValue(changed, key) != shown) document = changed;
}

}  // namespace

Document LoadPresetText(const std::string& text, const Document& current) {
    Document document = current;
    TileParameters& p = document.Tile.Params;
    BrickLayout& bricks = document.Tile.Bricks;

    p.TileSize = ReadTagInt("size", 0, text, p.TileSize);
    if (p.TileSize < kMinPresetTileSize || p.TileSize > kMaxPresetTileSize) {
        throw PresetError("Tile size " + std::to_string(p.TileSize) +
                          " is not supported (1 to 1024)");
    }
    if (const int32_t item = TileSizeItemFor(p.TileSize); item >= 0) {
        SelectTileSizeItem(document, item);
    }

    p.Layers = ReadTagInt("layers", 0, text, p.Layers);

    for (const ParameterKey& key : ParameterKeys()) {
        if (key.From == ParameterKey::Source::Plates) {
            SetPlateCount(document, ReadTagInt(key.Key, 0, text, p.Plates));
        } else {
            ReadControlKey(document, key, text);
        }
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
    // a count of 5 that needs a sixth rectangle) is refused before anything is applied.
    BuildRects(document.Tile);
    return document;
}

}  // namespace tessarine
