// The cost of one regeneration: rendering the three tiles, mapping them onto a palette and
// composing the room, against the memory-bound floor of a composition (one fill and one full
// copy of the room image).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/tile_state.h"
#include "render/draw_batch.h"
#include "render/materials/material_table.h"
#include "render/palette_mapping.h"
#include "render/pixel_scaling.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"
#include "render/vector_level.h"
#include "support/default_tile_state.h"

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
// 1024 px is the largest tile a preset brings: 256 times the pixels of 64 px.
BENCHMARK(BM_RenderTiles)->Arg(32)->Arg(48)->Arg(64)->Arg(1024);

// Each material's three tiles at 64 px beside bricks and plates (0, 0), the same as
// BM_RenderTiles/64: a wall material over plates, a floor material under bricks. The goal: at
// most 3 x bricks and plates. Arguments: the wall's and the floor's place in the table of
// materials.
void BM_RenderMaterialTiles(benchmark::State& bench) {
    TileState state = DefaultAt(64);
    state.Params.Materials.Wall = WallMaterials()[static_cast<std::size_t>(bench.range(0))].Value;
    state.Params.Materials.Floor = FloorMaterials()[static_cast<std::size_t>(bench.range(1))].Value;
    TileImages images;
    RandomSource random(1);
    for (auto _ : bench) {
        RenderTiles(state, images, random);
        benchmark::DoNotOptimize(images.Floor.Row(0));
    }
}
BENCHMARK(BM_RenderMaterialTiles)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Unit(benchmark::kMicrosecond);

// What a palette adds to every change: the three freshly rendered tiles mapped onto 16 and
// onto 256 colours with Bayer 8 x 8 dithering (the most distinct colours to look up), as the
// window and the export map them (with the renderer's marks, so the shading keeps its
// direction), a new mapper each time. Arguments: tile size, colours.
void BM_MapToPalette(benchmark::State& bench) {
    const TileState state = DefaultAt(static_cast<int>(bench.range(0)));
    PaletteColors palette;
    for (int64_t i = 0; i < bench.range(1); ++i) {
        const int v = static_cast<int>(i);
        palette.push_back(MakeColor((v * 37) % 256, (v * 91) % 256, (v * 53) % 256));
    }
    TileImages rendered;
    TileMarks marks;
    RandomSource random(1);
    RenderTiles(state, rendered, random, &marks);
    for (auto _ : bench) {
        TileImages images = rendered;
        MapToPalette(images, palette, DitherMode::Bayer8, &marks);
        benchmark::DoNotOptimize(images.Floor.Row(0));
    }
}
BENCHMARK(BM_MapToPalette)
    ->Args({32, 16})
    ->Args({64, 16})
    ->Args({64, 256})
    ->Unit(benchmark::kMicrosecond);

// What the marks add to the rendering on a palette's path: BM_RenderTiles with them.
void BM_RenderTilesWithMarks(benchmark::State& bench) {
    const TileState state = DefaultAt(static_cast<int>(bench.range(0)));
    TileImages images;
    TileMarks marks;
    RandomSource random(1);
    for (auto _ : bench) {
        RenderTiles(state, images, random, &marks);
        benchmark::DoNotOptimize(marks.Floor.Shades.data());
    }
}
BENCHMARK(BM_RenderTilesWithMarks)->Arg(32)->Arg(64);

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

// The floor the goals are measured against: the C library's fill of the 384 x 384 room and
// its copy into a second buffer. None of our code runs here, so the figure cannot move with
// how the compiler treats our loops.
void BM_MemoryFloor(benchmark::State& bench) {
    constexpr std::size_t kBytes = std::size_t{kPreviewSize} * kPreviewSize * sizeof(TColor);
    std::vector<unsigned char> room(kBytes), copy(kBytes);
    for (auto _ : bench) {
        std::memset(room.data(), 0, kBytes);
        benchmark::ClobberMemory();
        std::memcpy(copy.data(), room.data(), kBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemoryFloor);

// 1024 of the noise's numbers, about what 570 pixels of noise take, at every vector level
// this processor has: 0 baseline (SSE2), 1 AVX2. The renderers use the widest.
void BM_DrawBatch(benchmark::State& bench) {
    const auto level = static_cast<VectorLevel>(bench.range(0));
    if (!VectorLevelAvailable(level)) {
        bench.SkipWithError("this processor lacks the level");
        return;
    }
    std::vector<uint32_t> out(1024);
    uint64_t state = 1;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(DrawBatch(level, state, out.data(), 1024, 100, 10));
        benchmark::ClobberMemory();
        state += 1024 * 0x9E3779B97F4A7C15ull;
    }
    bench.SetItemsProcessed(bench.iterations() * 1024);
}
BENCHMARK(BM_DrawBatch)->DenseRange(0, 1);

// One row of a 1024 px tile scaled, as the wall-top's shadow does for nearly every row.
void BM_ScalePixels(benchmark::State& bench) {
    std::vector<TColor> row(1024, MakeColor(112, 96, 80)), out(1024);
    for (auto _ : bench) {
        ScalePixels(row.data(), out.data(), row.size(), Factor(85));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed(bench.iterations() * 1024);
}
BENCHMARK(BM_ScalePixels);

}  // namespace
}  // namespace tessarine
