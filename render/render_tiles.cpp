/*
 * Renders the three tiles in a fixed order: the wall-top is given the wall image just rendered,
 * and wall and floor draw from the same random source.
 */
#include "render/render_tiles.h"

#include "render/floor_tile.h"
#include "render/wall_tile.h"
#include "render/wall_top_tile.h"

namespace tessarine {

void RenderTiles(const TileState& state, TileImages& images, RandomSource& random) {
    RenderWallTile(state.Params, state.Bricks, images.Wall, random);
    RenderWallTopTile(state.Params, images.Wall, images.WallTop);
    RenderFloorTile(state.Params, state.PlateRects, images.Floor, random);
}

}  // namespace tessarine
