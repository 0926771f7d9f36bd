#pragma once

// The variation in a preset (model/tile_variation.h), after the parameter keys and the
// palette, on a line of its own that a preset at the default variation never holds, so every
// preset written before it loads and saves again byte for byte:
//
//   <variation>2</variation>
//
// A preset without the key leaves the variation as it is, as a preset without a palette
// leaves the palette.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The line, ending in CR LF, or nothing at the default.
std::string VariationTags(const Document& document);

// Applies the key the text holds. A content that is no number, or a value outside
// kVariation's range, throws PresetError naming the key, the value and the range
// (presets/preset_number_key.h), before anything is changed.
void ReadVariationTag(Document& document, std::string_view text);

bool HoldsVariationKey(std::string_view text);

}  // namespace tessarine
