#pragma once

// The window's complete state as its controls show it, without Qt, so the window and the
// command-line renderer apply presets through one loader.
//
// Colour channel positions are the colours' own channels, and the factor positions are the
// factor fields of TileParameters. What needs fields of its own is what can differ from the
// parameters: the item each selector shows, and the size up-downs, whose edits take a typed
// number beyond 0..2 into the parameter while the up-down keeps its last valid position.

#include <cstdint>

#include "model/tile_state.h"

namespace tessarine {

struct EditorState {
    TileState Tile;  // program state and layout

    // Item the tile-size selector shows: 0 "32 x 32", 1 "48 x 48", 2 "64 x 64". A preset
    // size other than those leaves it where it was.
    int32_t TileSizeItem = 0;

    // Item the plates list shows: 0 "0", 1 "1", 2 "4".
    int32_t PlatesItem = 1;

    // Up-down positions of the mortar and seam sizes, always within 0..2. They equal
    // MortarSize and SeamSize unless a number outside 0..2 was typed into the edit.
    int32_t MortarPosition = 1;
    int32_t SeamPosition = 1;

    friend bool operator==(const EditorState&, const EditorState&) = default;
};

// The state once the window has started, which is also the state after "Reset to defaults".
EditorState DefaultEditorState();

// The selector items for a tile size and a plate count, or -1 for a value no item shows.
int32_t TileSizeItemFor(int32_t tile_size);
int32_t PlatesItemFor(int32_t plates);

}  // namespace tessarine
