/*
 * Maps a kind, frame and shape to a tile id in the kit image and back. Both directions rest on
 * PlaceBlocks, which lays out every block afresh on each call, so the places, the row count and
 * the reverse search cannot disagree. A block's number is its position in that list: the frames of
 * all earlier kinds, plus its own frame.
 */
#include "map/terrain_layout.h"

#include <vector>

#include "map/kit_map.h"

namespace tessarine {

namespace {

// Every block's place, in block order, and the rows they take.
struct Placing {
    std::vector<BlockPlace> Places;
    int32_t Rows = 0;
};

// With 4 variants, 6 water frames and 4 lava frames, water takes block row 0 and columns 0 and 1
// of row 1, lava fills row 2, and chasm, grass and sand share row 3, so Rows is 4.
Placing PlaceBlocks(const TerrainParameters& params, int32_t variants) {
    Placing placing;
    if (variants <= 0) return placing;
    BlockPlace at;
    const auto close_row = [&] {
        // A frame that fills its row has already closed it; without this test the close after a
        // moving kind would then leave an empty row.
        if (at.Column == 0) return;
        at.Column = 0;
        ++at.Row;
    };
    for (int32_t k = 0; k < kTerrainCount; ++k) {
        const auto kind = static_cast<Terrain>(k);
        if (IsAnimated(kind)) close_row();
        for (int32_t frame = 0; frame < TerrainFramesOf(kind, params); ++frame) {
            placing.Places.push_back(at);
            if (++at.Column == variants) close_row();
        }
        if (IsAnimated(kind)) close_row();
    }
    placing.Rows = at.Row + (at.Column > 0 ? 1 : 0);
    return placing;
}

}  // namespace

int32_t TerrainBlockCount(const TerrainParameters& params) {
    int32_t blocks = 0;
    for (int32_t k = 0; k < kTerrainCount; ++k)
        blocks += TerrainFramesOf(static_cast<Terrain>(k), params);
    return blocks;
}

int32_t TerrainBlockOf(Terrain kind, int32_t frame, const TerrainParameters& params) {
    int32_t block = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(kind); ++k)
        block += TerrainFramesOf(static_cast<Terrain>(k), params);
    // The frame wraps round: of 4 frames, frame 5 is frame 1's block.
    return block + frame % TerrainFramesOf(kind, params);
}

BlockPlace TerrainBlockPlace(int32_t block, const TerrainParameters& params, int32_t variants) {
    // at() throws std::out_of_range for a block that has no place, which with no variants is every
    // block.
    return PlaceBlocks(params, variants).Places.at(static_cast<std::size_t>(block));
}

int32_t TerrainBlockAt(BlockPlace place, const TerrainParameters& params, int32_t variants) {
    const Placing placing = PlaceBlocks(params, variants);
    for (std::size_t b = 0; b < placing.Places.size(); ++b) {
        if (placing.Places[b].Column == place.Column && placing.Places[b].Row == place.Row)
            return static_cast<int32_t>(b);
    }
    return -1;
}

int32_t TerrainBlockRows(const TerrainParameters& params, int32_t variants) {
    return PlaceBlocks(params, variants).Rows;
}

int32_t TerrainTileId(Terrain kind, int32_t frame, int32_t index, int32_t variants,
                      const TerrainParameters& params) {
    const BlockPlace place =
        TerrainBlockPlace(TerrainBlockOf(kind, frame, params), params, variants);
    const LayoutCell cell = KitCellOf(index);
    // The 1 skips the walls' row of blocks. With 4 variants the image is 28 tiles wide, so block
    // column 1, block row 0 and layout cell column 2, row 3 give row 10 and id 10 * 28 + 7 + 2 =
    // 289.
    const int32_t row = (1 + place.Row) * kKitLayoutRows + cell.Row;
    return row * KitImageColumns(variants) + place.Column * kKitLayoutColumns + cell.Column;
}

TerrainTileAt TerrainTileOfId(int32_t id, int32_t variants, const TerrainParameters& params) {
    const int32_t columns = KitImageColumns(variants);
    const int32_t row = id / columns, column = id % columns;
    const int32_t block_row = row / kKitLayoutRows - 1;
    // Rows 0 to 6 are the walls' own and come out as block row -1.
    if (block_row < 0) return {};
    const int32_t block = TerrainBlockAt({column / kKitLayoutColumns, block_row}, params, variants);
    const int32_t index = (row % kKitLayoutRows) * kKitLayoutColumns + column % kKitLayoutColumns;
    // A block has 49 cells for 47 shapes, so cells 47 and 48 hold nothing, as does a place right
    // of a row's last block.
    if (block < 0 || index >= kBlobMaskCount) return {};
    int32_t first = 0;
    for (int32_t k = 0; k < kTerrainCount; ++k) {
        const auto kind = static_cast<Terrain>(k);
        const int32_t frames = TerrainFramesOf(kind, params);
        if (block < first + frames) return {true, kind, block - first, index};
        first += frames;
    }
    return {};
}

}  // namespace tessarine
