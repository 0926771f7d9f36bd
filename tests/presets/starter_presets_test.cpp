#include "presets/starter_presets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <set>
#include <string>

#include "editor/document.h"
#include "export/export_plan.h"
#include "io/folders.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "render/materials/material_table.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;

const QString kStarters = QStringLiteral(TESSARINE_STARTER_PRESETS);

QStringList StarterNames() {
    return ListFileNames(kStarters, kPresetExtension);
}

std::string StarterBytes(const QString& name) {
    return ReadBytes(QDir(kStarters).filePath(name + kPresetExtension));
}

// Each starter is a preset as Save writes it, loads without a word of complaint, keeps every
// joint inside its tile and renders its tiles and room at its size; together they cover every
// size the window offers and both public palettes.
TEST(StarterPresets, EachLoadsAndRendersAtItsSize) {
    const QStringList names = StarterNames();
    ASSERT_GE(names.size(), 10);
    std::set<int32_t> sizes;
    int on_a_palette = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::string text = StarterBytes(name);
        Document loaded;
        ASSERT_NO_THROW(loaded = LoadPresetText(text, DefaultDocument()));
        EXPECT_EQ(BuildPresetText(loaded), text) << "not as Save writes it";
        const int32_t size = loaded.Tile.Params.TileSize;
        EXPECT_EQ(size, ReadTagInt("size", 0, text, 0));
        sizes.insert(size);
        if (!loaded.Palette.empty()) ++on_a_palette;
        for (int c = 1; c <= loaded.Tile.Params.Layers; ++c) {
            for (int k = 1; k <= loaded.Tile.Bricks.BrickCount(c); ++k)
                EXPECT_LT(loaded.Tile.Bricks.Grid(c, k), size) << "course " << c;
        }

        ExportOptions options;
        options.Preview = true;
        options.Format = ImageFormat::Png;
        std::vector<ExportFile> files;
        ASSERT_NO_THROW(files = PlanExport(loaded, 42, options));
        ASSERT_EQ(files.size(), 4u);
        for (const ExportFile& file : files) {
            SCOPED_TRACE(file.Name.toStdString());
            EXPECT_FALSE(file.Bytes.isEmpty());
        }
    }
    EXPECT_EQ(sizes, (std::set<int32_t>{16, 24, 32, 48, 64}));
    EXPECT_EQ(on_a_palette, 2);
}

// Every material of the wall and of the floor has a starter to begin from.
TEST(StarterPresets, EveryMaterialIsInOne) {
    std::set<WallMaterial> walls;
    std::set<FloorMaterial> floors;
    for (const QString& name : StarterNames()) {
        const Document loaded = LoadPresetText(StarterBytes(name), DefaultDocument());
        walls.insert(loaded.Tile.Params.Materials.Wall);
        floors.insert(loaded.Tile.Params.Materials.Floor);
    }
    EXPECT_EQ(walls.size(), WallMaterials().size());
    EXPECT_EQ(floors.size(), FloorMaterials().size());
}

class StarterCopyTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    DataFolder folders_ = DataFolder::At(dir_.path());
};

// A preset folder without a single preset (missing, empty, or holding other files only) gets
// every starter, byte for byte, and keeps what it held; once it has them, nothing more.
TEST_F(StarterCopyTest, APresetFolderWithoutPresetsGetsEveryStarter) {
    const struct {
        const char* what;
        std::vector<std::string> files;  // in the preset folder before
    } cases[] = {
        {"no preset folder", {}},
        {"an empty preset folder", {""}},
        {"only other files", {"readme.md", "backup.txt.bak"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folders_.Root).removeRecursively();
        for (const std::string& file : c.files) {
            QDir().mkpath(folders_.Presets);
            if (!file.empty()) WriteBytes(folders_.Presets + QString::fromStdString(file), "mine");
        }
        EXPECT_EQ(CopyStarterPresets(kStarters, folders_), StarterNames());
        for (const QString& name : StarterNames())
            EXPECT_EQ(ReadBytes(PresetPath(folders_, name)), StarterBytes(name));
        for (const std::string& file : c.files) {
            if (file.empty()) continue;
            EXPECT_EQ(ReadBytes(folders_.Presets + QString::fromStdString(file)), "mine");
        }
        EXPECT_TRUE(CopyStarterPresets(kStarters, folders_).isEmpty()) << "copied twice";
    }
}

// A folder with any preset is the user's library: nothing is added to it, and a preset of a
// starter's name keeps its own bytes.
TEST_F(StarterCopyTest, APresetFolderWithAnyPresetIsNeverTouched) {
    const QString starter = StarterNames().front();
    for (const QString& file :
         {QStringLiteral("mine.txt"), starter + ".txt", QStringLiteral("Shouting.TXT")}) {
        SCOPED_TRACE(file.toStdString());
        QDir(folders_.Root).removeRecursively();
        QDir().mkpath(folders_.Presets);
        WriteBytes(folders_.Presets + file, "<size>48</size>");
        EXPECT_TRUE(CopyStarterPresets(kStarters, folders_).isEmpty());
        EXPECT_EQ(QDir(folders_.Presets).entryList(QDir::Files), QStringList{file});
        EXPECT_EQ(ReadBytes(folders_.Presets + file), "<size>48</size>");
    }
    // No starter folder (a portable copy, say) copies nothing.
    QDir(folders_.Root).removeRecursively();
    EXPECT_TRUE(CopyStarterPresets(QString(), folders_).isEmpty());
    EXPECT_TRUE(CopyStarterPresets(dir_.filePath("none"), folders_).isEmpty());
    EXPECT_FALSE(QDir(folders_.Presets).exists());
}

// Beside an installed program and in a build folder; nothing elsewhere.
TEST_F(StarterCopyTest, TheStarterFolderIsFoundBesideTheProgram) {
    const QString root = dir_.path();
    QDir().mkpath(root + "/usr/bin");
    QDir().mkpath(root + "/usr/share/tessarine/presets");
    QDir().mkpath(root + "/build/share/tessarine/presets");
    QDir().mkpath(root + "/portable");
    EXPECT_EQ(StarterPresetsFolder(root + "/usr/bin"), root + "/usr/share/tessarine/presets");
    EXPECT_EQ(StarterPresetsFolder(root + "/build"), root + "/build/share/tessarine/presets");
    EXPECT_EQ(StarterPresetsFolder(root + "/portable"), QString());
}

}  // namespace
}  // namespace tessarine
