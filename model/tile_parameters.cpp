/*
 * Produces the default parameters, deriving three of the four colours from the brick colour.
 */
#include "model/tile_parameters.h"

namespace tessarine {

void ApplyDefaultColors(TileParameters& params) {
    params.BrickColor = kDefaultBrickColor;
    params.MortarColor = ScaleColor(params.BrickColor, Factor(40));
    params.PlateColor = ScaleColor(params.BrickColor, Factor(50));
    // Needs PlateColor already set: 56/48/40 x 0.75 gives 42/36/30.
    params.SeamColor = ScaleColor(params.PlateColor, Factor(75));
}

TileParameters DefaultTileParameters() {
    TileParameters params;
    ApplyDefaultColors(params);
    return params;
}

}  // namespace tessarine
