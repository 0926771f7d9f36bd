#pragma once

// One complete tile set: the parameters and the layouts derived from them. The window, the
// command line and the preset loader all work on one of these.

#include "model/brick_layout.h"
#include "model/plate_layout.h"
#include "model/tile_parameters.h"
#include "model/tile_variation.h"

namespace tessarine {

struct TileState {
    TileParameters Params;
    BrickLayout Bricks;
    PlateLayout PlateRects;
    // What a variant of a tileset changes of its bricks and plates (map/variation.h); the
    // document's own tiles have none, and nothing but a variant sets it.
    TileVariation Touches;

    friend bool operator==(const TileState&, const TileState&) = default;
};

// Brick rectangles, then plate rectangles. Plates are laid out even when Layers is 0 and
// there are no courses: the floor does not depend on the wall.
void BuildRects(TileState& state);

// Default layout for the current tile size, then BuildRects.
void ResetLayout(TileState& state);

// Every parameter at its default, the default layout, and its rectangles.
void ResetToDefaults(TileState& state);

}  // namespace tessarine
