#pragma once

// The tiles of the kinds beyond wall and floor: for each of water, lava, chasm, grass and sand
// one tile per mask of the 47 (model/neighbour_mask.h, the bits its neighbours of the same
// kind), drawn against the floor tile. As the kit's walls, a tile depends on its own mask
// alone, and everything drawn in it is a function of the pixel's place in the tile with whole
// periods across it and of its distance to the neighbours of another kind, which two
// neighbouring tiles measure alike along their common edge; so they meet without a seam.
//
// - Water and lava lie below the floor. Where the north neighbour is another kind, the top
//   `drop` rows show the floor's edge dropping into them (render/terrain_floor_edge.h), the
//   kit's face turned upside down; elsewhere the surface meets the bank at a shoreline. Water
//   darkens away from the shore, ripples cross it and foam laps at the shore; lava's crust
//   flows between bright veins, and its edges glow lighter and warmer.
// - A chasm shows the floor's edge falling into darkness on its north side and a rim of the
//   floor on the others, the dark deepening away from them.
// - Grass and sand are drawn over the floor: opaque inside, thinning out towards another kind
//   over a soft, irregular edge, transparent where the floor shows through (Alpha); grass
//   ends in blades.
//
// Water and lava move: frame f of FrameCount advances every motion by a whole share of its
// period, so the last frame leads into the first as any frame into the next.

#include <array>
#include <cstdint>
#include <vector>

#include "model/neighbour_mask.h"
#include "model/terrain_parameters.h"
#include "render/bitmap.h"

namespace tessarine {

// A tile with its coverage: Alpha[y * width + x] is 255 where the tile hides what lies below,
// 0 where that shows through.
struct TerrainTile {
    Bitmap Pixels;
    std::vector<uint8_t> Alpha;

    uint8_t AlphaAt(int32_t x, int32_t y) const {
        return Alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(Pixels.Width()) +
                     static_cast<std::size_t>(x)];
    }
};

// The frames a kind's tiles come in: FrameCount for water and lava, 1 for the others.
int32_t TerrainFrames(Terrain kind, const TerrainParameters& params);

// The tile of `mask` in frame `frame` (0..TerrainFrames - 1), the floor tile's size. `floor`
// is the floor the kind lies in or on.
void RenderTerrainTile(Terrain kind, const TerrainParameters& params, const Bitmap& floor,
                       uint8_t mask, int32_t frame, TerrainTile& tile);

// All 47 shapes of one frame; Shapes[i] draws kBlobMasks[i].
struct TerrainShapes {
    std::array<TerrainTile, kBlobMaskCount> Shapes;
};
void RenderTerrainShapes(Terrain kind, const TerrainParameters& params, const Bitmap& floor,
                         int32_t frame, TerrainShapes& shapes);

// The tile as one image, each pixel's alpha in its colour (WithAlpha, model/color.h), as the
// tileset image keeps it.
Bitmap WithCoverage(const TerrainTile& tile);

// One kind's frame as images: Shapes[i] draws kBlobMasks[i].
using ShapeBlock = std::array<Bitmap, kBlobMaskCount>;

// `tile` laid over `below` (the same size): each pixel mixed by its alpha.
Bitmap OverFloor(const TerrainTile& tile, const Bitmap& below);

}  // namespace tessarine
