/*
 * Assembles a document's whole preset text: size and layers, the brick layout course by course,
 * the parameter keys, then the blocks of tags built by the other preset writers. The order of the
 * appends fixes the bytes of the file, so moving one changes saved presets even when no value
 * differs.
 */
#include "presets/preset_writer.h"

#include <string_view>

#include "presets/preset_keys.h"
#include "presets/preset_kit.h"
#include "presets/preset_light.h"
#include "presets/preset_material.h"
#include "presets/preset_palette.h"
#include "presets/preset_text.h"
#include "presets/preset_variation.h"

namespace tessarine {

std::string BuildPresetText(const Document& document) {
    const TileParameters& p = document.Tile.Params;
    const BrickLayout& bricks = document.Tile.Bricks;
    std::string text;
    auto line = [&text](std::string_view pattern, int32_t index, int32_t value) {
        text += FormatTag(pattern, index, value);
        text += "\r\n";
    };
    line("size", 0, p.TileSize);
    line("layers", 0, p.Layers);
    // The checked accessors stop at course 5 or joint 6 with RangeError, so a document the
    // tables cannot hold never produces a text.
    for (int32_t c = 1; c <= p.Layers; ++c) {
        const int32_t count = bricks.BrickCount(c);
        line("count_%d", c, count);
        // Course and joint share one number: course 2, joint 3 is "grid_23". This stays
        // unambiguous because joints never reach 10.
        for (int32_t k = 1; k <= count; ++k)
            line("grid_%d", 10 * c + k, bricks.Grid(c, k));
    }
    for (const ParameterKey& key : ParameterKeys())
        line(key.Key, 0, ShownValue(document, key));
    text += PaletteTags(document);
    text += KitTags(document);
    text += MaterialTags(document);
    text += VariationTags(document);
    text += LightTags(document);
    return text;
}

}  // namespace tessarine
