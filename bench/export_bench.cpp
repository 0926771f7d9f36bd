// The cost of a tileset export against the rendering it cannot avoid: sixteen variants of the
// three tiles at 64 px, with 2 pixels of extrusion and a 64 x 64 room, every file encoded in
// memory (nothing is written to disk), against BM_RenderVariants, the same 48 tiles rendered
// alone. Since the PNG files are compressed, deflating the tileset is most of the export; the
// goal for writing a PNG is set against optipng instead (bench/png_size.sh).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "export/dungeon_files.h"
#include "export/export_plan.h"
#include "export/png_encoder.h"
#include "export/tileset_image.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/placement.h"
#include "map/variants.h"
#include "map/variation.h"
#include "render/kit_tiles.h"
#include "render/normal_map.h"
#include "render/parallel_work.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"

namespace tessarine {
namespace {

constexpr int32_t kVariants = 16;
constexpr uint64_t kSeed = 1;

Document At64() {
    Document document = DefaultDocument();  // noise on, as the window starts
    SelectTileSizeItem(document, 2);        // 64 x 64
    return document;
}

// The kit's variants of the document in `look`, as an export renders them.
std::vector<KitImages> KitVariantsOf(const Document& document, Look look) {
    std::vector<KitImages> kits(kVariants);
    for (int32_t k = 1; k <= kVariants; ++k) {
        if (k > 1) kits[static_cast<std::size_t>(k - 1)].Plan = kits[0].Plan;
        RenderKitVariant(document, look, kSeed, k, kits[static_cast<std::size_t>(k - 1)]);
    }
    return kits;
}

// The tileset and both maps, without the three tiles.
ExportOptions TilesetExport() {
    ExportOptions options;
    options.Tiles = false;
    options.Tileset =
        TilesetOptions{.Variants = kVariants, .Extrude = 2, .RoomColumns = 64, .RoomRows = 64};
    return options;
}

void BM_RenderVariants(benchmark::State& bench) {
    const Document document = At64();
    TileImages tiles;
    for (auto _ : bench) {
        for (int32_t k = 1; k <= kVariants; ++k) {
            RandomSource random(VariantSeed(kSeed, k));
            RenderTiles(document.Tile, tiles, random);
            benchmark::DoNotOptimize(tiles.Floor.Row(0));
        }
    }
}
BENCHMARK(BM_RenderVariants)->Unit(benchmark::kMicrosecond);

// The kit in the three-quarter look for the same sixteen variants and size: each variant's
// 47 shapes and floor, drawn from the same wall and floor tiles as BM_RenderVariants draws.
// The goal: at most 4 x BM_RenderVariants. The shapes' plan (which source each pixel comes
// from) is kept by the images for the same size, rim, lip and look: kept from variant to
// variant (0), as the map window keeps one per variant from rendering to rendering, or made
// anew for every variant (1), as an export makes it.
void BM_RenderKitVariants(benchmark::State& bench) {
    const Document document = At64();
    KitParameters kit = document.Kit;
    kit.WallLook = Look::ThreeQuarter;
    KitImages images;
    for (auto _ : bench) {
        for (int32_t k = 1; k <= kVariants; ++k) {
            if (bench.range(0) == 1) images.Plan.reset();
            RandomSource random(VariantSeed(kSeed, k));
            RenderKit(document.Tile, kit, images, random);
            benchmark::DoNotOptimize(images.Floor.Row(0));
        }
    }
}
BENCHMARK(BM_RenderKitVariants)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The kit of the same sixteen variants for each pair of materials of the README's pictures
// (0 bricks and plates, 1 stone and cobble, 2 rock and dirt, 3 timber and planks) at a
// variation of 1, so every variant lays out pieces of its own, the plan kept from variant to
// variant as the map window keeps it. The goal: within the kit's own, 4 x BM_RenderVariants.
void BM_RenderKitMaterials(benchmark::State& bench) {
    Document document = At64();
    const std::size_t pair = static_cast<std::size_t>(bench.range(0));
    SetWallMaterial(document, WallMaterials()[pair].Value);
    SetFloorMaterial(document, FloorMaterials()[pair].Value);
    SetVariation(document, 1);
    KitParameters kit = document.Kit;
    kit.WallLook = Look::ThreeQuarter;
    std::vector<TileState> tiles;
    for (int32_t k = 1; k <= kVariants; ++k)
        tiles.push_back(VariedTileState(document.Tile, 1, kSeed, k));
    KitImages images;
    for (auto _ : bench) {
        for (int32_t k = 1; k <= kVariants; ++k) {
            RandomSource random(VariantSeed(kSeed, k));
            RenderKit(tiles[static_cast<std::size_t>(k - 1)], kit, images, random);
            benchmark::DoNotOptimize(images.Floor.Row(0));
        }
    }
}
BENCHMARK(BM_RenderKitMaterials)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The normal maps of the same kit for the same sixteen variants: the goal is at most
// 2 x BM_RenderKitVariants. The normals follow the geometry: at a variation of 0 the variants
// share it, and an export renders the normals once and copies them into every variant's place
// (0); with a variation each variant has a layout of its own, and its faces and floor are
// rendered anew, its tops copied from variant 1's (1), as an export does.
void BM_RenderNormals(benchmark::State& bench) {
    const Document document = At64();
    KitParameters kit = document.Kit;
    kit.WallLook = Look::ThreeQuarter;
    std::vector<KitImages> variants(kVariants);
    for (auto _ : bench) {
        if (bench.range(0) == 0) {
            RenderKitNormals(document.Tile, kit, document.BevelSteepness, variants[0]);
            for (int32_t k = 1; k < kVariants; ++k)
                variants[static_cast<std::size_t>(k)] = variants[0];
        } else {
            RenderKitNormals(document.Tile, kit, document.BevelSteepness, variants[0]);
            for (int32_t k = 1; k < kVariants; ++k) {
                RenderKitNormals(document.Tile, kit, document.BevelSteepness,
                                 variants[static_cast<std::size_t>(k)], &variants[0]);
            }
        }
        benchmark::DoNotOptimize(variants.back().Floor.Row(0));
    }
}
BENCHMARK(BM_RenderNormals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ExportTileset(benchmark::State& bench) {
    const Document document = At64();
    const ExportOptions options = TilesetExport();
    for (auto _ : bench) {
        const std::vector<ExportFile> files = PlanExport(document, kSeed, options);
        benchmark::DoNotOptimize(files.data());
    }
}
BENCHMARK(BM_ExportTileset)->Unit(benchmark::kMicrosecond);

// Where the time of an export goes beyond rendering: the tileset image's PNG and the maps.
void BM_ExportTilesetParts(benchmark::State& bench) {
    const Document document = At64();
    ExportOptions options = TilesetExport();
    options.Tileset->Formats.Set(ExportFormat::TilesetImage, bench.range(0) == 0);
    options.Tileset->Formats.Set(ExportFormat::TiledTileset, bench.range(0) == 1);
    options.Tileset->Formats.Set(ExportFormat::TiledRoom, bench.range(0) == 2);
    options.Tileset->Formats.Set(ExportFormat::TiledRoomJson, bench.range(0) == 3);
    for (auto _ : bench) {
        const std::vector<ExportFile> files = PlanExport(document, kSeed, options);
        benchmark::DoNotOptimize(files.data());
    }
}
BENCHMARK(BM_ExportTilesetParts)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The PNG encoder alone on each image of the exports bench/png_size.sh makes with
// `tessarine-render --preset <size>64</size> --seed 1 --tileset --variants 16 --preview
// --format png`, in the classic look and in the kit's three-quarter look: Wall, Wall_top,
// Floor, Preview, Tileset (extrusion 0), then the kit's Tileset, which is joined from bands
// (export/png_bands.h), on every core the process may run on. The counter `bytes` is the
// file's size, which the script checks against the file it wrote, so both measure the same
// image. The CPU time is the process's, every thread's.
void BM_EncodePng(benchmark::State& bench) {
    const Document document = At64();
    std::vector<TileImages> variants(kVariants);
    for (int32_t k = 1; k <= kVariants; ++k) {
        RandomSource random(VariantSeed(kSeed, k));
        RenderTiles(document.Tile, variants[static_cast<std::size_t>(k - 1)], random);
    }
    Bitmap preview(kPreviewSize, kPreviewSize);
    ComposePreview(document.Tile.Params.TileSize, variants[0], preview);
    const Bitmap* const images[] = {&variants[0].Wall, &variants[0].WallTop, &variants[0].Floor,
                                    &preview};
    const auto file = static_cast<std::size_t>(bench.range(0));
    std::vector<KitImages> kits;
    if (file == 5) kits = KitVariantsOf(document, Look::ThreeQuarter);
    QByteArray bytes;
    for (auto _ : bench) {
        bytes = file < std::size(images) ? EncodePng(*images[file])
                : file == 4              ? EncodeTilesetPng(variants, 0)
                                         : EncodeKitTilesetPng(kits, 0, {}, kTransparentPixel);
        benchmark::DoNotOptimize(bytes.data());
    }
    bench.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodePng)->DenseRange(0, 5)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Dungeon.png alone, as the largest export writes it: the 256 x 256 sample dungeon at 32 px
// in the kit's three-quarter look, 16 variants, 8192 x 8192 pixels, encoded on every core
// the process may run on (its affinity: bench/export_cores.sh runs this under taskset) into a
// sink that counts the bytes. The variants and the dungeon are made once, outside the loop.
void BM_DungeonImage(benchmark::State& bench) {
    Document document = DefaultDocument();
    SelectTileSize(document, 32);
    const std::vector<KitImages> kits = KitVariantsOf(document, Look::ThreeQuarter);
    const RoomMap tiles = KitTiles(SampleDungeon(256, 256, kSeed), kVariants, kSeed);
    int64_t size = 0;
    for (auto _ : bench) {
        CountingSink out;
        WriteKitDungeonPng(kits, tiles, {}, out, WorkOptions{});
        size = out.Size();
    }
    bench.counters["bytes"] = static_cast<double>(size);
    bench.counters["threads"] = AvailableCores();
}
BENCHMARK(BM_DungeonImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The placement rule on the largest sample dungeon, 256 x 256 cells: every cell placed as the
// dungeon's maps place it. The dungeon is drawn once, outside the loop; BM_SampleDungeon is
// drawing it.
void BM_PlaceCells(benchmark::State& bench) {
    const PaintedGrid dungeon = SampleDungeon(kMaxDungeonSide, kMaxDungeonSide, kSeed);
    for (auto _ : bench) {
        const KindGrid kinds = Place(dungeon);
        benchmark::DoNotOptimize(kinds.Cells.data());
    }
    bench.counters["cells"] = static_cast<double>(dungeon.Cells.size());
}
BENCHMARK(BM_PlaceCells)->Unit(benchmark::kMicrosecond);

void BM_SampleDungeon(benchmark::State& bench) {
    for (auto _ : bench) {
        const PaintedGrid dungeon = SampleDungeon(kMaxDungeonSide, kMaxDungeonSide, kSeed);
        benchmark::DoNotOptimize(dungeon.Cells.data());
    }
}
BENCHMARK(BM_SampleDungeon)->Unit(benchmark::kMicrosecond);

// The kit looks' dungeon of the same size: the same rooms and corridors, furnished.
void BM_KitSampleDungeon(benchmark::State& bench) {
    for (auto _ : bench) {
        const PaintedGrid dungeon =
            SampleDungeon(kMaxDungeonSide, kMaxDungeonSide, kSeed, Look::ThreeQuarter);
        benchmark::DoNotOptimize(dungeon.Cells.data());
    }
}
BENCHMARK(BM_KitSampleDungeon)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarine
