#pragma once

// The materials in a preset (render/materials/material_table.h), after the kit's keys, on
// lines of their own written only for what differs from the defaults, so a preset of bricks
// and plates keeps its bytes:
//
//   <wall_material>rock</wall_material>     brick, stone, rock or timber
//   <floor_material>dirt</floor_material>   plates, cobble, planks or dirt
//   <rock_size>12</rock_size>               each number of kMaterialValues under its own key
//
// The materials are part of the tiles, as the colours are: a key a preset lacks is its default,
// so a preset of bricks loaded over a cave gives bricks again. Read strictly: an unknown name,
// a number that is no number and a number out of its range are each refused, naming the key,
// the value and what it may be, before anything is changed.

#include <string>
#include <string_view>

#include "editor/document.h"

namespace tessarine {

// The lines, each ending in CR LF, or nothing for bricks and plates at their defaults.
std::string MaterialTags(const Document& document);

// Applies the keys the text holds, every other material value at its default; throws
// PresetError with its one-line message, nothing changed.
void ReadMaterialTags(Document& document, std::string_view text);

// Whether the text holds any of the keys.
bool HoldsMaterialKey(std::string_view text);

}  // namespace tessarine
