#pragma once

// A tileset export's options as one line of text, which Settings.txt keeps for the tileset
// dialog between runs and a user can read and fix by hand:
//
//   variants=4 extrude=0 room=0x0 dungeon=64x48 files=Tileset.png,Tileset.tsx,Room.tmx
//
// "room" and "dungeon" are columns x rows (0x0: the preview's room, no dungeon); "files" names
// each switched format by its first file. The look is not kept: the dialog starts at the
// document's, the one the map window shows.

#include <optional>
#include <string>
#include <string_view>

#include "export/export_plan.h"

namespace tessarine {

std::string TilesetOptionsText(const TilesetOptions& options);

// The options the text holds, the look none; nothing for a text that is not such a line
// wholly in range, so a damaged line is never half taken.
std::optional<TilesetOptions> ParseTilesetOptionsText(std::string_view text);

}  // namespace tessarine
