#pragma once

// The tile state a test or a benchmark starts from: the one the window shows once it has
// started.

#include "model/tile_state.h"

namespace tessarine {

// Every parameter at its default, the default layout, and its rectangles: the same as after
// ResetToDefaults.
inline TileState DefaultTileState() {
    TileState state;
    ResetToDefaults(state);
    return state;
}

}  // namespace tessarine
