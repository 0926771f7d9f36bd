#pragma once

// The kinds beyond wall and floor in a preset (model/terrain_parameters.h), after the light's
// keys, each on a line of its own written only where it differs from its default, so every
// preset of a document with the default kinds keeps its bytes:
//
//   <frames>8</frames>                each number of kTerrainValues under its own key
//   <water_color>2c68a8</water_color> each colour of kTerrainColors as RRGGBB
//
// Read strictly: a key whose content is no whole number, a number outside its range or a
// colour that is not six hex digits is refused before anything changes, on one line naming
// the key, the value and what it may be.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The lines, each ending in CR LF, or nothing for the default kinds.
std::string TerrainTags(const Document& document);

// Applies the keys the text holds; a key it lacks keeps the document's value. Throws
// PresetError (presets/preset_loader.h) as above.
void ReadTerrainTags(Document& document, std::string_view text);

}  // namespace tessarine
