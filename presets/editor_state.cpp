/*
 * Builds the start-up state and translates parameter values into selector items, which are list
 * positions: four plates are item 2.
 */
#include "presets/editor_state.h"

namespace tessarine {

EditorState DefaultEditorState() {
    EditorState state;
    state.Tile = DefaultTileState();
    // The items and positions below are read from Tile, so it has to be filled before them.
    state.TileSizeItem = TileSizeItemFor(state.Tile.Params.TileSize);
    state.PlatesItem = PlatesItemFor(state.Tile.Params.Plates);
    state.MortarPosition = state.Tile.Params.MortarSize;
    state.SeamPosition = state.Tile.Params.SeamSize;
    return state;
}

int32_t TileSizeItemFor(int32_t tile_size) {
    switch (tile_size) {
        case 32:
            return 0;
        case 48:
            return 1;
        case 64:
            return 2;
        default:
            // Not an item index; callers must check for it before selecting.
            return -1;
    }
}

int32_t PlatesItemFor(int32_t plates) {
    switch (plates) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 4:
            return 2;
        default:
            return -1;
    }
}

}  // namespace tessarine
