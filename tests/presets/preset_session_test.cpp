// A preset file's operations and the session's bookkeeping kept together: the preset the
// document comes from, its changed mark and the "Load preset" step follow every load, save,
// rename and delete, and a file that cannot be loaded leaves the document as it was.

#include "presets/preset_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "editor/document_operations.h"
#include "io/file_error.h"
#include "presets/preset_loader.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;

const std::string kSize48 = "<size>48</size>\r\n";

class PresetSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        session_.Start();
        session_.SetReady();
    }
    int Steps() { return session_.History().Stack().count(); }
    void Brighten() {
        session_.Perform(
            "Color", [](Document& d) { StepColorGroup(d, ColorGroup::Brick, kColorGroupStep); });
    }

    QTemporaryDir dir_;
    DataFolder folder_ = DataFolder::At(dir_.path());
    RandomSource seeds_;
    Session session_{seeds_};
    PresetSession presets_{session_, folder_};
};

TEST_F(PresetSessionTest, SaveLoadRenameAndDeleteKeepThePresetTheDocumentComesFrom) {
    Brighten();
    const SavedPreset saved = presets_.Save(QStringLiteral("  Brick  "));
    EXPECT_EQ(saved.Name, "Brick");
    EXPECT_EQ(session_.PresetName(), "Brick");
    EXPECT_FALSE(session_.PresetChanged());
    EXPECT_EQ(presets_.Names(), QStringList{"Brick"});
    EXPECT_TRUE(presets_.Exists("Brick"));

    // A change, then a load of another preset: one step, and the changes are named as left.
    WriteBytes(folder_.Presets + "Big.txt", kSize48);
    Brighten();
    ASSERT_TRUE(session_.PresetChanged());
    const int steps = Steps();
    EXPECT_EQ(presets_.Load("Big"), "Brick");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(session_.History().Stack().undoText(), "Load preset");
    EXPECT_EQ(session_.Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(session_.PresetName(), "Big");

    // Renaming another preset leaves the document's; renaming its own is followed.
    EXPECT_EQ(presets_.Rename("Brick", "Wall").Name, "Wall");
    EXPECT_EQ(session_.PresetName(), "Big");
    EXPECT_EQ(presets_.Rename("Big", "Large").Name, "Large");
    EXPECT_EQ(session_.PresetName(), "Large");
    EXPECT_EQ(presets_.Duplicate("Large", "Copy").Name, "Copy");
    EXPECT_EQ(session_.PresetName(), "Large");
    EXPECT_EQ(ReadBytes(folder_.Presets + "Copy.txt"), kSize48);

    presets_.Delete("Wall");
    EXPECT_EQ(session_.PresetName(), "Large");
    presets_.Delete("Large");
    EXPECT_TRUE(session_.PresetName().isEmpty());
    EXPECT_EQ(presets_.Names(), QStringList{"Copy"});
}

TEST_F(PresetSessionTest, AFileWithoutAPresetKeyIsRefusedOrLoadedAsNoChange) {
    const QString path = dir_.filePath("Notes.txt");
    WriteBytes(path, "nothing a preset holds\r\n");
    const Document before = session_.Doc();
    const int steps = Steps();
    EXPECT_THROW(LoadPresetFile(session_, path), FileError);
    EXPECT_EQ(session_.Doc(), before);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(session_.PresetName().isEmpty());

    const LoadedPresetFile loaded = LoadPresetFile(session_, path, UnknownPresetText::Load);
    EXPECT_FALSE(loaded.KnownKey);
    EXPECT_EQ(loaded.Name, "Notes");
    EXPECT_TRUE(SameContent(session_.Doc(), before));
    EXPECT_EQ(session_.PresetName(), "Notes");
}

TEST_F(PresetSessionTest, AFileFromAnywhereLoadsAsOneStepNamedAfterIt) {
    const QString path = dir_.filePath("Castle.preset.txt");
    WriteBytes(path, kSize48);
    const LoadedPresetFile loaded = LoadPresetFile(session_, path);
    EXPECT_TRUE(loaded.KnownKey);
    EXPECT_EQ(loaded.Name, "Castle.preset");
    EXPECT_EQ(session_.Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(session_.History().Stack().undoText(), "Load preset");

    // A value out of range throws before anything changes.
    const Document before = session_.Doc();
    WriteBytes(path, "<brick_r>40000</brick_r>\r\n");
    EXPECT_THROW(LoadPresetFile(session_, path), RangeError);
    EXPECT_EQ(session_.Doc(), before);
    EXPECT_EQ(session_.PresetName(), "Castle.preset");
}

TEST_F(PresetSessionTest, ANameTakenByAFolderIsNoPreset) {
    ASSERT_TRUE(QDir().mkpath(folder_.Presets + "Folder.txt"));
    EXPECT_FALSE(presets_.Exists("Folder"));
    EXPECT_TRUE(presets_.TakenByNoPreset("Folder"));
    EXPECT_FALSE(presets_.TakenByNoPreset("Missing"));
    EXPECT_EQ(presets_.FoldersToWatch(), (QStringList{folder_.Root, folder_.Presets}));
}

}  // namespace
}  // namespace tessarine
