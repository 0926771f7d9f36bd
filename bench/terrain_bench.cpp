// The kinds beyond wall and floor: every kind's shapes in every frame (water's and lava's eight
// frames, chasm, grass and sand: 19 blocks of 47 shapes) at 32 px, drawn on variant 1's floor
// as an export draws them; and the whole kit image of sixteen variants with those blocks,
// encoded, against the same image without them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "editor/document.h"
#include "export/png_encoder.h"
#include "export/tileset_image.h"
#include "map/terrain_variants.h"
#include "map/variants.h"
#include "render/kit_tiles.h"

namespace tessarine {
namespace {

constexpr int32_t kVariants = 16;
constexpr uint64_t kSeed = 1;

Document DocumentAt32WithEightFrames() {
    Document document = DefaultDocument();
    document.Tile.Params.TileSize = 32;
    ResetLayout(document.Tile);
    document.Terrain.FrameCount = 8;
    return document;
}

void BM_RenderTerrainBlocks(benchmark::State& bench) {
    const Document document = DocumentAt32WithEightFrames();
    KitImages kit;
    RenderKitVariant(document, Look::ThreeQuarter, kSeed, 1, kit);
    for (auto _ : bench) {
        std::vector<ShapeBlock> blocks = RenderTerrainBlocks(document, kit.Floor);
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_RenderTerrainBlocks)->Unit(benchmark::kMillisecond);

// Arg 0: the walls' blocks alone; 1: with every kind's.
void BM_EncodeKitTilesetWithKinds(benchmark::State& bench) {
    const Document document = DocumentAt32WithEightFrames();
    std::vector<KitImages> kits(kVariants);
    for (int32_t k = 1; k <= kVariants; ++k)
        RenderKitVariant(document, Look::ThreeQuarter, kSeed, k, kits[k - 1]);
    const std::vector<ShapeBlock> blocks =
        bench.range(0) ? RenderTerrainBlocks(document, kits[0].Floor) : std::vector<ShapeBlock>{};
    for (auto _ : bench) {
        const QByteArray png =
            EncodeKitTilesetPng(kits, 0, {}, kTransparentPixel, blocks, document.Terrain);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_EncodeKitTilesetWithKinds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarine
