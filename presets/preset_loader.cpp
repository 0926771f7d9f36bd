#include "presets/preset_loader.h"

#include <string_view>

#include "editor/document_operations.h"
#include "model/range_error.h"
#include "presets/preset_keys.h"
#include "presets/preset_kit.h"
#include "presets/preset_light.h"
#include "presets/preset_material.h"
#include "presets/preset_palette.h"
#include "presets/preset_text.h"
#include "presets/preset_variation.h"

namespace tessarine {

namespace {

constexpr IntRange kPositionRange{-32768, 32767};  // what an up-down position can hold

// Sets the control behind one key as the user would: a value the control already shows, once
// limited to its range, sets nothing off (a size up-down given its own position must not
// throw the layout away).
void ReadControlKey(Document& document, const ParameterKey& key, std::string_view text) {
    const int32_t shown = ShownValue(document, key);
    const int32_t value = ReadTagInt(key.Key, 0, text, shown);
    if (value != kPositionRange.Clamp(value)) throw PresetRangeError(key.Key, value);
    Document changed = document;
    SetKeyValue(changed, key, value);
    if (ShownValue(changed, key) != shown) document = changed;
}

// The key of course c's count, when the text holds it: a count that came from the document
// was not brought by this text.
std::string CountKeyIn(std::string_view text, int32_t course) {
    return ExtractTag("count_%d", course, text).empty() ? std::string()
                                                        : TagName("count_%d", course);
}

// BuildRects refused the layout: a count below 0, or a count of 5 whose last joint leaves room
// for a sixth brick. Each course is tried on its own, the others emptied, to find which.
[[noreturn]] void ThrowForLayout(const Document& document, std::string_view text) {
    const int32_t layers = document.Tile.Params.Layers;
    for (int32_t c = 1; c <= layers; ++c) {
        const int32_t count = document.Tile.Bricks.BrickCount(c);
        if (count >= 0 && count < BrickLayout::kRects) continue;  // room for its remainder
        TileState alone = document.Tile;
        for (int32_t other = 1; other <= layers; ++other) {
            if (other != c) alone.Bricks.BrickCount(other) = 0;
        }
        try {
            BuildRects(alone);
        } catch (const RangeError&) {
            const std::string key = CountKeyIn(text, c);
            if (key.empty()) throw PresetRangeError();
            throw PresetRangeError(key, count);
        }
    }
    throw PresetRangeError();
}

}  // namespace

bool HoldsPresetKey(std::string_view text) {
    auto holds = [text](std::string_view pattern, int32_t index) {
        const std::string name = TagName(pattern, index);
        const std::size_t open = text.find("<" + name + ">");
        return open != std::string_view::npos &&
               text.find("</" + name + ">", open + name.size() + 2) != std::string_view::npos;
    };
    if (holds("size", 0) || holds("layers", 0)) return true;
    for (int32_t c = 1; c <= BrickLayout::kCourses; ++c) {
        if (holds("count_%d", c)) return true;
        for (int32_t k = 1; k <= BrickLayout::kJoints; ++k) {
            if (holds("grid_%d", 10 * c + k)) return true;
        }
    }
    for (const ParameterKey& key : ParameterKeys()) {
        if (holds(key.Key, 0)) return true;
    }
    return HoldsPaletteKey(text) || HoldsKitKey(text) || HoldsVariationKey(text) ||
           HoldsLightKey(text) || HoldsMaterialKey(text);
}

Document LoadPresetText(const std::string& text, const Document& current) {
    Document document = current;
    TileParameters& p = document.Tile.Params;
    BrickLayout& bricks = document.Tile.Bricks;

    // A new size brings its own default layout, which the layout keys below replace when the
    // text holds them: a size alone must not keep joints drawn for another size.
    const int32_t size = ReadTagInt("size", 0, text, p.TileSize);
    if (size < kMinPresetTileSize || size > kMaxPresetTileSize) {
        throw PresetError("Tile size " + std::to_string(size) + " is not supported (1 to 1024)");
    }
    SetTileSize(document, size);

    p.Layers = ReadTagInt("layers", 0, text, p.Layers);
    // Courses beyond the tables stop the load whichever key would reach them first.
    if (p.Layers > BrickLayout::kCourses) throw PresetRangeError("layers", p.Layers);

    for (const ParameterKey& key : ParameterKeys()) {
        if (key.From == ParameterKey::Source::Plates) {
            SetPlateCount(document, ReadTagInt(key.Key, 0, text, p.Plates));
        } else {
            ReadControlKey(document, key, text);
        }
    }

    // Joints beyond the tables (a count above 5) stop here.
    for (int32_t c = 1; c <= p.Layers; ++c) {
        int32_t& count = bricks.BrickCount(c);
        count = ReadTagInt("count_%d", c, text, count);
        if (count > BrickLayout::kJoints) {
            const std::string key = CountKeyIn(text, c);
            if (key.empty()) throw PresetRangeError();
            throw PresetRangeError(key, count);
        }
        for (int32_t k = 1; k <= count; ++k) {
            int32_t& joint = bricks.Grid(c, k);
            joint = ReadTagInt("grid_%d", 10 * c + k, text, joint);
        }
    }

    ReadPaletteTags(document, text);
    ReadKitTags(document, text);
    ReadMaterialTags(document, text);
    ReadVariationTag(document, text);
    ReadLightTags(document, text);

    // Inside the load, so that a layout with no room for its rectangles (a negative count, or
    // a count of 5 that needs a sixth rectangle) is refused before anything is applied.
    try {
        BuildRects(document.Tile);
    } catch (const RangeError&) {
        ThrowForLayout(document, text);
    }
    return document;
}

}  // namespace tessarine
