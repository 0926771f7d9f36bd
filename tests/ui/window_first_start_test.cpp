// What a newcomer meets in the first hour: the starter presets in an empty preset folder, a
// preset list that follows the folder while the window runs, and the choice whether an export
// opens its folder.

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "io/folders.h"
#include "presets/preset_library.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

const QString kStarters = QStringLiteral(TESSARINE_STARTER_PRESETS);

using FirstStartTest = WindowTest;

TEST_F(FirstStartTest, AnEmptyPresetFolderGetsTheStartersAndListsThem) {
    MainWindow& form = Create();
    form.OfferStarterPresets(kStarters);
    form.FinishStartup();
    Show();
    const QStringList starters = ListFileNames(kStarters, kPresetExtension);
    ASSERT_GE(starters.size(), 10);
    EXPECT_EQ(Ui(form).PresetList()->Items(), starters);
    EXPECT_EQ(form.statusBar()->currentMessage(),
              QString("Added %1 starter presets to %2").arg(starters.size()).arg(folders_.Presets));
    for (const QString& name : starters)
        EXPECT_EQ(ReadFile(PresetFile(name)), ReadFile(kStarters + "/" + name + ".txt"));

    // One of them loads as any preset does.
    ClickPreset("grey-castle");
    Click(Ui(form).LoadButton());
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(128, 130, 136));
}

TEST_F(FirstStartTest, AUsersPresetKeepsTheStartersOut) {
    WriteFile(PresetFile("mine"), "<size>48</size>");
    MainWindow& form = Create();
    form.OfferStarterPresets(kStarters);
    form.FinishStartup();
    Show();
    EXPECT_EQ(Ui(form).PresetList()->Items(), QStringList{"mine"});
    EXPECT_EQ(QDir(folders_.Presets).entryList(QDir::Files), QStringList{"mine.txt"});
    EXPECT_EQ(ReadFile(PresetFile("mine")), "<size>48</size>");
    EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
}

// Files another program adds, removes or renames show up without a restart, and the selected
// preset stays selected while it is there.
TEST_F(FirstStartTest, ThePresetListFollowsTheFolderAndKeepsItsSelection) {
    WriteFile(PresetFile("beta"), "<size>48</size>");
    WriteFile(PresetFile("delta"), "<size>48</size>");
    MainWindow& form = Start();
    ListBox* list = Ui(form).PresetList();
    ClickPreset("delta");
    ASSERT_EQ(list->SelectedText(), "delta");

    WriteFile(PresetFile("alpha"), "<size>64</size>");
    QTRY_COMPARE(list->Items(), (QStringList{"alpha", "beta", "delta"}));
    EXPECT_EQ(list->SelectedText(), "delta");

    ASSERT_TRUE(QFile::remove(PresetFile("beta")));
    QTRY_COMPARE(list->Items(), (QStringList{"alpha", "delta"}));
    EXPECT_EQ(list->SelectedText(), "delta");

    ASSERT_TRUE(QFile::rename(PresetFile("alpha"), PresetFile("gamma")));
    QTRY_COMPARE(list->Items(), (QStringList{"delta", "gamma"}));
    EXPECT_EQ(list->SelectedText(), "delta");

    // The selected preset renamed away: its new name is listed, and nothing is selected.
    ASSERT_TRUE(QFile::rename(PresetFile("delta"), PresetFile("epsilon")));
    QTRY_COMPARE(list->Items(), (QStringList{"epsilon", "gamma"}));
    EXPECT_EQ(list->ItemIndex(), -1);

    // The whole folder removed and made again, as a sync tool might.
    ASSERT_TRUE(QDir(folders_.Presets).removeRecursively());
    QTRY_COMPARE(list->Items(), QStringList{});
    WriteFile(PresetFile("zeta"), "<size>32</size>");
    QTRY_COMPARE(list->Items(), QStringList{"zeta"});
}

// A data folder without a preset folder yet: one made by another program is followed too.
TEST_F(FirstStartTest, APresetFolderMadeLaterIsFollowed) {
    ASSERT_FALSE(QFileInfo::exists(folders_.Presets));
    MainWindow& form = Start();
    WriteFile(PresetFile("late"), "<size>32</size>");
    QTRY_COMPARE(Ui(form).PresetList()->Items(), QStringList{"late"});
    WriteFile(PresetFile("later"), "<size>32</size>");
    QTRY_COMPARE(Ui(form).PresetList()->Items(), (QStringList{"late", "later"}));
}

// The File menu's item, in the order of its menu.
QStringList FileMenuItems(MainWindow& form) {
    for (QAction* menu : form.menuBar()->actions()) {
        if (menu->text() != "&File") continue;
        QStringList items;
        for (QAction* item : menu->menu()->actions())
            items.append(item->isSeparator() ? "-" : item->text());
        return items;
    }
    return {};
}

// On by default, as before; off, an export writes its files and opens nothing, and a new run
// remembers it from Settings.txt.
TEST_F(FirstStartTest, OpeningTheFolderAfterExportIsASettingThatIsHonouredAndRemembered) {
    {
        MainWindow& form = Start();
        EXPECT_TRUE(FileMenuItems(form).contains("Open the folder after export"));
        QAction* open = Ui(form).Action(CommandId::OpenFolderAfterExport);
        EXPECT_TRUE(open->isCheckable());
        EXPECT_TRUE(open->isChecked());
        Click(Ui(form).ExportButton());
        EXPECT_EQ(dialogs_.shellPaths, std::vector<QString>{folders_.Tiles});

        open->trigger();
        EXPECT_FALSE(open->isChecked());
        EXPECT_EQ(ReadFile(folders_.SettingsFile()), "KeepNoise=0\r\nOpenFolderAfterExport=0\r\n");
        ASSERT_TRUE(QFile::remove(folders_.Tiles + "Wall.bmp"));
        Click(Ui(form).ExportButton());
        EXPECT_TRUE(QFileInfo::exists(folders_.Tiles + "Wall.bmp"));
        EXPECT_EQ(dialogs_.shellPaths.size(), 1u) << "opened after the setting was turned off";
        EXPECT_EQ(form.statusBar()->currentMessage(),
                  "Exported Wall.bmp, Wall_top.bmp and Floor.bmp to " + folders_.Tiles);
        form.close();
    }
    form_.reset();
    {
        MainWindow& form = Start();
        QAction* open = Ui(form).Action(CommandId::OpenFolderAfterExport);
        EXPECT_FALSE(open->isChecked());
        Click(Ui(form).ExportButton());
        EXPECT_EQ(dialogs_.shellPaths.size(), 1u);
        // Back on: opened again, and the file is as a default one.
        open->trigger();
        Click(Ui(form).ExportButton());
        EXPECT_EQ(dialogs_.shellPaths.size(), 2u);
        EXPECT_EQ(ReadFile(folders_.SettingsFile()), "KeepNoise=0\r\n");
    }
}

}  // namespace
}  // namespace tessarine::testing
