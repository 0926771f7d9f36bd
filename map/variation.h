#pragma once

// What the document's variation (model/tile_variation.h) makes of variant k of its tiles:
// the joints of each course moved along it by up to `variation` pixels, one brick toned and
// one brick corner chipped, and the corners of the plates chipped, one plate toned.
//
// The moves of the joints and the chipped plate corners are what tells variants apart on any
// palette, so they are not left to chance: each course offers its distinct layouts (a move
// that repeats the course, as a course of equal bricks shifted by one brick does, is offered
// once), and the variants 2, 3, ... take the combinations of the courses' layouts, and of the
// plates' chipped corners, in an order drawn from the seed that never repeats one before all
// have been taken, and never the document's own. The default wall, four courses, thus gives
// 80 different walls at a variation of 1; one plate gives 15 different floors. The toned brick
// and plate and the chipped brick corner are drawn from the variant's own seed.
//
// A floor without plates has no structure to vary and stays the document's.

#include <cstdint>

#include "model/tile_state.h"

namespace tessarine {

// Variant k of `tile` (rectangles current) at `variation`, its rectangles rebuilt. Variant 1,
// a variation of 0 and a tile without courses or plates to vary give `tile` itself.
TileState VariedTileState(const TileState& tile, int32_t variation, uint64_t seed, int32_t variant);

}  // namespace tessarine
