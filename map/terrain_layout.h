#pragma once

// Where the kinds' tiles lie in a kit's tileset image: after the walls' blocks (one 7 x 7
// block of the kit's layout per variant, map/kit_map.h), one block per kind and frame, each
// the kit's layout of the 47 shapes (its floor cell and last cell left empty): water's frames
// first, then lava's, then chasm, grass and sand. The blocks fill rows of blocks as wide as the
// walls' row, `variants` blocks a row, from the top left, and each moving kind starts a row of
// its own and ends it: so frame f of a moving kind lies f mod variants blocks right of and
// f div variants block rows below its first frame, the same step for every shape, which is how
// Godot 4 lays out an atlas tile's animation.
//
// A tile's id is counted through the whole image as every tile's is: row * 7 * variants +
// column. The walls' ids stay as they are.

#include <cstdint>

#include "model/terrain_parameters.h"

namespace tessarine {

// The blocks of every kind's frames, and the block of one kind's frame among them (0 for a
// kind that does not move): the order of the list above.
int32_t TerrainBlockCount(const TerrainParameters& params);
int32_t TerrainBlockOf(Terrain kind, int32_t frame, const TerrainParameters& params);

// Where block `block` lies below the walls' row of blocks, in blocks.
struct BlockPlace {
    int32_t Column = 0;
    int32_t Row = 0;
};
BlockPlace TerrainBlockPlace(int32_t block, const TerrainParameters& params, int32_t variants);
// The block at a place, or -1 for a place no block fills.
int32_t TerrainBlockAt(BlockPlace place, const TerrainParameters& params, int32_t variants);
// The rows of blocks below the walls' row that hold them.
int32_t TerrainBlockRows(const TerrainParameters& params, int32_t variants);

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
