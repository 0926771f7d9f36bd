#include "map/terrain_layout.h"

#include "map/kit_map.h"

namespace tessarine {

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
    return block + frame % TerrainFramesOf(kind, params);
}

int32_t TerrainBlockRows(int32_t blocks, int32_t variants) {
    return variants > 0 ? (blocks + variants - 1) / variants : 0;
}

int32_t TerrainTileId(Terrain kind, int32_t frame, int32_t index, int32_t variants,
                      const TerrainParameters& params) {
    const int32_t block = TerrainBlockOf(kind, frame, params);
    const LayoutCell cell = KitCellOf(index);
    const int32_t row = (1 + block / variants) * kKitLayoutRows + cell.Row;
    return row * KitImageColumns(variants) + (block % variants) * kKitLayoutColumns + cell.Column;
}

TerrainTileAt TerrainTileOfId(int32_t id, int32_t variants, const TerrainParameters& params) {
    const int32_t columns = KitImageColumns(variants);
    const int32_t row = id / columns, column = id % columns;
    const int32_t block_row = row / kKitLayoutRows - 1;
    if (block_row < 0) return {};
    const int32_t block = block_row * variants + column / kKitLayoutColumns;
    const int32_t index = (row % kKitLayoutRows) * kKitLayoutColumns + column % kKitLayoutColumns;
    if (index >= kBlobMaskCount) return {};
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
