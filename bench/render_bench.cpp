// The cost of one regeneration: rendering the three tiles and composing the room, against
// the memory-bound floor of a composition (one fill and one full copy of the room image).

#include <benchmark/benchmark.h>

#include "model/tile_state.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"

namespace tessarine {
namespace {

TileState DefaultAt(int tile_size) {
    TileState state = DefaultTileState();  // noise on, as the window starts
    state.Params.TileSize = tile_size;
    ResetLayout(state);
    return state;
}

void BM_RenderTiles(benchmark::State& bench) {
    const TileState state = DefaultAt(static_cast<int>(bench.range(0)));
    TileImages images;
    RandomSource random(1);
    for (auto _ : bench) {
        RenderTiles(state, images, random);
        benchmark::DoNotOptimize(images.Floor.Row(0));
    }
}
BENCHMARK(BM_RenderTiles)->Arg(32)->Arg(48)->Arg(64);

void BM_ComposePreview(benchmark::State& bench) {
    const TileState state = DefaultAt(static_cast<int>(bench.range(0)));
    TileImages images;
    RandomSource random(1);
    RenderTiles(state, images, random);
    Bitmap preview(kPreviewSize, kPreviewSize);
    for (auto _ : bench) {
        ComposePreview(state.Params.TileSize, images, preview);
        benchmark::DoNotOptimize(preview.Row(0));
    }
}
BENCHMARK(BM_ComposePreview)->Arg(32)->Arg(48)->Arg(64);

void BM_PreviewBaseline(benchmark::State& bench) {
    Bitmap preview(kPreviewSize, kPreviewSize);
    Bitmap copy(kPreviewSize, kPreviewSize);
    for (auto _ : bench) {
        preview.Fill(0);
        copy.Draw(preview, 0, 0);
        benchmark::DoNotOptimize(copy.Row(0));
    }
}
BENCHMARK(BM_PreviewBaseline);

}  // namespace
}  // namespace tessarine
