/*
 * Draws the wall, passes the finished wall image on to the wall-top, then draws the floor.
 */
#include "render/render_tiles.h"

#include "render/materials/material_table.h"
#include "render/wall_top_tile.h"

namespace tessarine {

void RenderTiles(const TileState& state, TileImages& images, RandomSource& random,
                 TileMarks* marks) {
    RenderWallFace(state, images.Wall, random, marks != nullptr ? &marks->Wall : nullptr);
    // Must follow the wall, whose image it is given; it receives no random source.
    RenderWallTopTile(state.Params, images.Wall, images.WallTop,
                      marks != nullptr ? &marks->Wall : nullptr,
                      marks != nullptr ? &marks->WallTop : nullptr);
    RenderFloor(state, images.Floor, random, marks != nullptr ? &marks->Floor : nullptr);
}

}  // namespace tessarine
