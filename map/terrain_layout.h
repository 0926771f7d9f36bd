#pragma once

// Where the kinds' tiles lie in a kit's tileset image: after the walls' blocks (one 7 x 7
// block of the kit's layout per variant, map/kit_map.h), one block per kind and frame, each
// the kit's layout of the 47 shapes (its floor cell and last cell left empty): water's frames
// first, then lava's, then chasm, grass and sand. The blocks fill rows of blocks as wide as the
// walls' row, `variants` blocks a row, from the top left:
//
//   block b lies at block column b mod variants, block row 1 + b div variants,
//
// so the walls' ids stay as they are and a tile's id is counted through the whole image as
// every tile's is: row * 7 * variants + column.

#include <cstdint>

#include "model/terrain_parameters.h"

namespace tessarine {

// The blocks of every kind's frames.
int32_t TerrainBlockCount(const TerrainParameters& params);
// The block of one kind's frame (0 for a kind that does not move).
int32_t TerrainBlockOf(Terrain kind, int32_t frame, const TerrainParameters& params);
// The rows of blocks below the walls' row that hold them.
int32_t TerrainBlockRows(int32_t blocks, int32_t variants);

// The id of shape `index` (0..46) of a kind's frame, in an image of `variants` variants.
int32_t TerrainTileId(Terrain kind, int32_t frame, int32_t index, int32_t variants,
                      const TerrainParameters& params);

// What an id of the image's terrain rows holds: a kind, its frame and shape, or nothing.
struct TerrainTileAt {
    bool Found = false;
    Terrain Kind = Terrain::Water;
    int32_t Frame = 0;
    int32_t Index = 0;
};
TerrainTileAt TerrainTileOfId(int32_t id, int32_t variants, const TerrainParameters& params);

}  // namespace tessarine
