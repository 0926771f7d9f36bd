#include "render/render_tiles.h"

#include "render/floor_tile.h"
#include "render/wall_tile.h"
#include "render/wall_top_tile.h"

namespace tessarine {

void RenderTiles(const TileState& state, TileImages& images, RandomSource& random,
                 TileMarks* marks) {
    RenderWallTile(state.Params, state.Bricks, images.Wall, random, &state.Touches,
                   marks != nullptr ? &marks->Wall : nullptr);
    RenderWallTopTile(state.Params, images.Wall, images.WallTop,
                      marks != nullptr ? &marks->Wall : nullptr,
                      marks != nullptr ? &marks->WallTop : nullptr);
    RenderFloorTile(state.Params, state.PlateRects, images.Floor, random, &state.Touches,
                    marks != nullptr ? &marks->Floor : nullptr);
}

}  // namespace tessarine
