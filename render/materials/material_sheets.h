#pragma once

// The layouts of the materials drawn as sheets of pieces, one file each: which pixel is ground
// and which a piece, and how each is toned. render/materials/material_table.cpp draws them.

#include "model/tile_state.h"
#include "render/materials/material_sheet.h"

namespace tessarine {

// Dressed stone blocks on the brick layout's courses, with its joints; a top of cut slabs.
MaterialSheet StoneWallSheet(const TileState& state);
MaterialSheet StoneTopSheet(const TileState& state);

// Rounded boulders packed with dark cracks; a top of rough rock.
MaterialSheet RockWallSheet(const TileState& state);
MaterialSheet RockTopSheet(const TileState& state);

// Vertical planks with grain, nails and a beam; a top of plank ends.
MaterialSheet TimberWallSheet(const TileState& state);
MaterialSheet TimberTopSheet(const TileState& state);

// Rounded cobblestones in mortar.
MaterialSheet CobbleFloorSheet(const TileState& state);

// Floorboards with staggered end joints and grain.
MaterialSheet PlankFloorSheet(const TileState& state);

// Packed earth with pebbles and tufts.
MaterialSheet DirtFloorSheet(const TileState& state);

}  // namespace tessarine
