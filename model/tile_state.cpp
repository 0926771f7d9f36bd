/*
 * Rebuilds the derived layouts from the parameters; a reset therefore replaces its inputs first
 * and computes the rectangles last.
 */
#include "model/tile_state.h"

namespace tessarine {

void BuildRects(TileState& state) {
    BuildBrickRects(state.Params, state.Bricks);
    BuildPlateRects(state.Params, state.PlateRects);
}

void ResetLayout(TileState& state) {
    ResetBrickLayout(state.Params, state.Bricks);
    BuildRects(state);
}

void ResetToDefaults(TileState& state) {
    state.Params = DefaultTileParameters();
    ResetLayout(state);
}

}  // namespace tessarine
