#pragma once

// The terrain kit in a preset (model/kit_parameters.h), after the palette keys, on lines of
// their own written only for what differs from the kit's defaults, so every preset of a
// document with the default kit keeps its bytes:
//
//   <look>top-down</look>         classic, three-quarter or top-down
//   <kit_rim>4</kit_rim>          each number of kKitValues under its own key
//   <kit_top_r>90</kit_top_r>     the top colour's three channels, all of them whenever the
//   <kit_top_g>80</kit_top_g>     colour is chosen (not derived from the bricks)
//   <kit_top_b>70</kit_top_b>
//
// A preset holding any of these keys holds the whole kit: a key it lacks is that value's
// default, so it restores exactly the kit it was saved with. A preset holding none leaves the
// kit as it is, as it leaves the palette: a game's look stays while presets of materials are
// tried on it.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The lines, each ending in CR LF, or nothing for the default kit.
std::string KitTags(const Document& document);

// Applies the keys the text holds, before anything is changed refusing an unknown look, and a
// content that is no number or one outside its range (a top colour channel: 0..255), with
// PresetError naming the key, the value and the range (presets/preset_number_key.h).
void ReadKitTags(Document& document, std::string_view text);

// Whether the text holds any of the keys.
bool HoldsKitKey(std::string_view text);

}  // namespace tessarine
