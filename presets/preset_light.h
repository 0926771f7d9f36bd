#pragma once

// The bevels' steepness in a preset (model/light_parameters.h), after the kit's keys, on a line
// of its own written only when it differs from the default, so every preset of a document with
// the default steepness keeps its bytes:
//
//   <bevel_steepness>150</bevel_steepness>
//
// The steepness belongs to the material, as the edge factors do: a preset without the key was
// saved with the default, and loading it restores the default.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The line, ending in CR LF, or nothing for the default steepness.
std::string LightTags(const Document& document);

// Applies the key, or the default when the text lacks it; a content that is no number, or a
// number outside the range, throws PresetError naming the key, the value and the range
// (presets/preset_number_key.h), nothing changed.
void ReadLightTags(Document& document, std::string_view text);

bool HoldsLightKey(std::string_view text);

}  // namespace tessarine
