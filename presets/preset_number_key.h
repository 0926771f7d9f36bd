#pragma once

// The keys of ours that came after the seed's (the kit, the variation, the bevels' steepness,
// and every new one) read strictly, all by this one function, so that each refuses what it
// cannot take in the same words. The seed's own keys keep their forgiving rules
// (presets/preset_text.h).

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/tile_parameters.h"

namespace tessarine {

// The key's number, or nothing when the text lacks the key (or holds it empty). Its content
// is read by the preset's number rules (presets/preset_text.h: decimal or "$" hexadecimal,
// blanks around ignored); anything else, or a number outside `range`, throws PresetError on one
// line naming the key, the value and the range:
//   "<label> 9 is not supported (key kit_rim, 0 to 8)"
//   "<label> "abc" is not supported (key kit_rim, a whole number from 0 to 8)"
std::optional<int32_t> ReadNumberKey(std::string_view text, std::string_view key,
                                     std::string_view label, IntRange range);

}  // namespace tessarine
