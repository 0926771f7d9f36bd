// A whole export is the same bytes on any number of threads: every format, the classic look
// and the kit's, materials of their own, on a palette, with the normal maps, a varied layout,
// and images large enough to be encoded in bands (the dungeon's picture, the kit's extruded
// tileset).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "export/export_plan.h"
#include "export/png_bands.h"
#include "io/folder_lock.h"
#include "model/material_parameters.h"
#include "presets/preset_loader.h"
#include "support/game_palettes.h"

namespace tessarine {
namespace {

std::map<QString, QByteArray> Exported(const Document& document, const ExportOptions& options,
                                       int32_t jobs) {
    ExportRun run;
    run.Work.Jobs = jobs;
    std::map<QString, QByteArray> files;
    for (const ExportFile& file : PlanExport(document, document.Seed, options, run))
        files[file.Name] = ContentOf(file);
    return files;
}

TEST(ExportJobs, EveryFileIsTheSameForOneTwoThreeAndEightJobs) {
    struct Case {
        const char* what;
        Look look;
        bool palette;
        WallMaterial wall = WallMaterial::Brick;
        FloorMaterial floor = FloorMaterial::Plates;
    };
    for (const Case& c : {Case{"classic on a palette", Look::Classic, true},
                          Case{"three-quarter kit", Look::ThreeQuarter, false},
                          Case{"top-down kit on a palette", Look::TopDown, true},
                          Case{"stone and cobbles in the kit", Look::ThreeQuarter, false,
                               WallMaterial::Stone, FloorMaterial::Cobble},
                          Case{"timber and planks, classic", Look::Classic, false,
                               WallMaterial::Timber, FloorMaterial::Planks}}) {
        SCOPED_TRACE(c.what);
        Document document = LoadPresetText("<size>32</size>", DefaultDocument());
        document.Tile.Params.Materials.Wall = c.wall;
        document.Tile.Params.Materials.Floor = c.floor;
        document.Seed = 42;
        document.Variation = 6;  // each variant's layout, and so its normals, its own
        if (c.palette) document.Palette = kDawnBringer16;
        ExportOptions options;
        options.Format = ImageFormat::Png;
        options.Preview = true;
        TilesetOptions tileset;
        tileset.Variants = 16;
        tileset.Extrude = 4;
        tileset.TileLook = c.look;
        for (const ExportFormatInfo& format : ExportFormats()) {
            if (format.Asked == AskedBy::Switch) tileset.Formats.Set(format.Format);
        }
        tileset.DungeonColumns = tileset.DungeonRows = 48;
        options.Tileset = tileset;

        const std::map<QString, QByteArray> one = Exported(document, options, 1);
        ASSERT_TRUE(one.contains("Dungeon.png"));
        ASSERT_TRUE(one.contains("Tileset_n.png"));
        // The dungeon's picture (1536 px a side) is joined from bands.
        ASSERT_TRUE(UsesPngBands(48 * 32, 48 * 32));
        for (int32_t jobs : {2, 3, 8}) {
            const std::map<QString, QByteArray> many = Exported(document, options, jobs);
            ASSERT_EQ(many.size(), one.size()) << jobs << " jobs";
            for (const auto& [name, bytes] : one)
                EXPECT_TRUE(many.at(name) == bytes)
                    << name.toStdString() << ", " << jobs << " jobs";
        }
    }
}

TEST(ExportJobs, AStopAskedForEndsThePlanBeforeAnyFileIsMade) {
    Document document = LoadPresetText("<size>16</size>", DefaultDocument());
    ExportOptions options;
    options.Tileset = TilesetOptions{};
    std::atomic<bool> stop{true};
    ExportRun run;
    run.Work = {4, &stop};
    int progressed = 0;
    run.Progress = [&](int32_t, int32_t) { ++progressed; };
    EXPECT_THROW(PlanExport(document, 1, options, run), WorkStopped);
    EXPECT_EQ(progressed, 0);
}

TEST(ExportJobs, ProgressCountsEveryFileOnceUpToTheSetsSize) {
    Document document = LoadPresetText("<size>16</size>", DefaultDocument());
    ExportOptions options;
    TilesetOptions tileset;
    tileset.DungeonColumns = tileset.DungeonRows = 16;
    tileset.Formats.Set(ExportFormat::DungeonImage);
    options.Tileset = tileset;
    std::vector<std::pair<int32_t, int32_t>> calls;
    ExportRun run;
    run.Work.Jobs = 3;
    run.Progress = [&](int32_t done, int32_t total) { calls.emplace_back(done, total); };
    const std::vector<ExportFile> files = PlanExport(document, 1, options, run);
    const auto total = static_cast<int32_t>(files.size());
    // The pictures (Dungeon.png, Tileset.png) are made as the set is written, and counted then.
    const auto written_later = static_cast<std::size_t>(std::count_if(
        files.begin(), files.end(), [](const ExportFile& f) { return bool(f.Write); }));
    ASSERT_GE(written_later, 1u);
    ASSERT_EQ(calls.size(), files.size() - written_later);
    QTemporaryDir dir;
    WriteExport(dir.path(), files, {}, kExportLockWait, {}, run);
    ASSERT_EQ(calls.size(), files.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], std::make_pair(static_cast<int32_t>(i) + 1, total));
}

// A stop asked for while another export holds the folder ends the wait for its lock: the
// export gives up as cancelled, never as busy, and the folder keeps what it held.
TEST(ExportJobs, AStopEndsTheWaitForTheFoldersLock) {
    Document document = LoadPresetText("<size>16</size>", DefaultDocument());
    const std::vector<ExportFile> files = PlanExport(document, 1, ExportOptions{});
    QTemporaryDir dir;
    const FolderLock other(dir.path(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.Held());
    std::atomic<bool> stop{false};
    ExportRun run;
    run.Work.Stop = &stop;
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    EXPECT_THROW(WriteExport(dir.path(), files, {}, std::chrono::seconds(30), {}, run),
                 WriteCancelledError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

}  // namespace
}  // namespace tessarine
