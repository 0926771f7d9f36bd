#pragma once

// The palette in a preset, after the parameter keys, on lines of their own that presets
// without a palette never hold, so those load and save again byte for byte as before:
//
//   <palette>1a1c2c 5d275d b13e53</palette>   the colours inline, RRGGBB, in palette order
//   <dither>bayer4</dither>                   none, bayer4 or bayer8
//
// "dither" is written whenever there is a palette, so a preset restores exactly the mapping
// it was saved with. A preset without these keys leaves the palette and dithering as they
// are: a game's palette stays on while presets of materials are tried on it.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The two lines, each ending in CR LF, or nothing for a document without palette or
// dithering.
std::string PaletteTags(const Document& document);

// Applies the keys the text holds. A colour that is not RRGGBB, more than kMaxPaletteColors
// colours or an unknown dither mode throw PresetError, before anything is changed.
void ReadPaletteTags(Document& document, std::string_view text);

// Whether the text holds either key.
bool HoldsPaletteKey(std::string_view text);

}  // namespace tessarine
