#include "map/terrain_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "map/kit_map.h"

namespace tessarine {
namespace {

// Every kind's frames lie in the rows below the walls', each tile's id names it back, no two
// share an id, and a moving kind's frame f lies f mod variants blocks right of and f div
// variants block rows below its first frame for every shape: the grid of an atlas animation.
TEST(TerrainLayout, EveryFrameHasAnIdOfItsOwnAndMovingFramesStepAlikeFromTheFirst) {
    for (const int16_t frames : {1, 4, 6, 8, 16}) {
        TerrainParameters params;
        params.FrameCount = frames;
        for (const int32_t variants : {1, 2, 3, 4, 5, 16}) {
            SCOPED_TRACE(std::to_string(frames) + " frames, " + std::to_string(variants) +
                         " variants");
            const int32_t columns = KitImageColumns(variants);
            const int32_t rows = kKitLayoutRows * (1 + TerrainBlockRows(params, variants));
            std::set<int32_t> ids;
            for (int32_t k = 0; k < kTerrainCount; ++k) {
                const auto kind = static_cast<Terrain>(k);
                for (int32_t index = 0; index < kBlobMaskCount; ++index) {
                    const int32_t first = TerrainTileId(kind, 0, index, variants, params);
                    for (int32_t f = 0; f < TerrainFramesOf(kind, params); ++f) {
                        const int32_t id = TerrainTileId(kind, f, index, variants, params);
                        ASSERT_TRUE(ids.insert(id).second) << "id " << id << " twice";
                        EXPECT_GE(id, columns * kKitImageRows) << "among the walls' tiles";
                        EXPECT_LT(id, columns * rows);
                        const TerrainTileAt at = TerrainTileOfId(id, variants, params);
                        ASSERT_TRUE(at.Found);
                        EXPECT_EQ(at.Kind, kind);
                        EXPECT_EQ(at.Frame, f);
                        EXPECT_EQ(at.Index, index);
                        const int32_t step = f / variants * kKitLayoutRows * columns +
                                             f % variants * kKitLayoutColumns;
                        EXPECT_EQ(id - first, step) << "frame " << f;
                    }
                }
            }
            // The empty cells and the walls' tiles hold no kind.
            EXPECT_FALSE(TerrainTileOfId(0, variants, params).Found);
            EXPECT_FALSE(TerrainTileOfId(columns * rows - 1, variants, params).Found);
        }
    }
}

}  // namespace
}  // namespace tessarine
