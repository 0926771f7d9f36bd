#pragma once

// The room preview in a kit's look: the preview's room (n x n tiles, n = RoomSide of the
// preview's width, as ComposePreview lays out the classic room) painted floor inside and wall
// on its border, placed with the kit's shapes in variant 1 (UnscatteredKitTiles), centred as
// the classic room is, with the walls' shadow (KitShadowTiles) laid over its floor as a map
// editor draws the layer "Shadows"; the background around it. So Room.tmx of the preview's
// room, with its layer "Shadows", draws exactly this room.

#include <cstdint>
#include <span>

#include "render/bitmap.h"
#include "render/kit_tiles.h"

namespace tessarine {

// Redraws every pixel of `preview`. `casters` are the shadow's (map/shadow_shapes.h), 0 for
// none; the shadow's tiles are kit.Shadows. On a palette the shadowed floor takes the
// palette's nearest colours (ShadowOverlay). A room of fewer than one tile a side, or a kit
// of another tile size, leaves the preview all background.
void ComposeKitPreview(int32_t tile_size, const KitImages& kit, uint8_t casters,
                       std::span<const TColor> palette, Bitmap& preview, TColor background = 0);

}  // namespace tessarine
