#pragma once

// The preset text of a document, byte for byte as Save writes it.

#include <string>

#include "editor/document.h"

namespace tessarine {

// "size", "layers", the layout of courses 1..Layers, the 28 parameter keys, then the palette
// keys when there is a palette or dithering (presets/preset_palette.h), then the kit's keys
// that differ from their defaults (presets/preset_kit.h), one tagged line each with CR LF. "mortar"
// and "seam" come from the up-down positions, everything else from the parameters and the layout;
// the seed is not written. A document the tables cannot hold (Layers above 4, a count above 5)
// throws RangeError and yields no text.
std::string BuildPresetText(const Document& document);

}  // namespace tessarine
