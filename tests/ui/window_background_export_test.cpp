// An export with the dungeon's picture runs off the window's thread: its progress in the
// status bar to the last file, the form answering meanwhile, the document as it was when the
// export began, and a cancel (the button or Esc) that leaves the folder's old set whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QStatusBar>
#include <functional>
#include <map>

#include "editor/document_operations.h"
#include "export/export_plan.h"
#include "support/file_test_helpers.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class BackgroundExportTest : public WindowTest {
  protected:
    // Large enough to run for a while on any machine: every format and a 256 x 256 dungeon
    // with its picture.
    static TilesetExportChoice LargeExport(const QString& folder) {
        TilesetOptions options;
        options.Variants = 4;
        for (const ExportFormatInfo& format : ExportFormats()) {
            if (format.Asked == AskedBy::Switch) options.Formats.Set(format.Format);
        }
        options.DungeonColumns = options.DungeonRows = 256;
        return {folder, options};
    }

    // The files PlanExport makes of the document, by name.
    static std::map<QString, std::string> Planned(const Document& document,
                                                  const TilesetOptions& tileset) {
        ExportOptions options;
        options.Tiles = false;
        options.Tileset = tileset;
        std::map<QString, std::string> files;
        for (const ExportFile& file : PlanExport(document, document.Seed, options))
            files[file.Name] = ContentOf(file).toStdString();
        return files;
    }

    // What the folder holds, by name, hidden files included.
    static std::map<QString, std::string> Held(const QString& folder) {
        std::map<QString, std::string> files;
        for (const QString& name : filetest::Entries(folder))
            files[name] = filetest::ReadBytes(folder + "/" + name);
        return files;
    }

    void StartExport(MainWindow& form, const TilesetExportChoice& choice) {
        dialogs_.tilesetExportAnswers.push_back(choice);
        Ui(form).Action(CommandId::ExportTileset)->trigger();
    }

    QString Message() { return Form().statusBar()->currentMessage(); }
};

TEST_F(BackgroundExportTest, RunsWhileTheFormAnswersAndCountsItsFilesToTheLast) {
    MainWindow& form = Start();
    const QString folder = folders_.Root + "Large";
    const TilesetExportChoice choice = LargeExport(folder);
    const Document at_start = Ui(form).Doc();
    std::vector<std::pair<int, int>> shown;  // the bar's value and maximum at each change
    QObject::connect(Ui(form).ExportProgress(), &QProgressBar::valueChanged, [&](int value) {
        shown.emplace_back(value, Ui(form).ExportProgress()->maximum());
    });

    StartExport(form, choice);
    ASSERT_TRUE(Ui(form).ExportRunning());
    EXPECT_TRUE(Ui(form).ExportProgress()->isVisible());
    EXPECT_TRUE(Ui(form).CancelExportButton()->isVisible());
    // The form takes an edit at once, while the export goes on with the document it began with.
    TypeOver(Ui(form).BrickRed().edit, "17");
    EXPECT_EQ(GetRed(Ui(form).Doc().Tile.Params.BrickColor), 17);
    EXPECT_TRUE(Ui(form).ExportRunning());
    const QString said_while_running = Message();
    Ui(form).WaitForExport();

    EXPECT_TRUE(said_while_running.startsWith("Exporting to ")) << said_while_running.toStdString();
    const std::map<QString, std::string> expected = Planned(at_start, choice.Options);
    EXPECT_EQ(Held(folder), expected);
    EXPECT_NE(Planned(Ui(form).Doc(), choice.Options), expected);
    ASSERT_FALSE(shown.empty());
    const auto total = static_cast<int>(expected.size());
    EXPECT_EQ(shown.back(), std::make_pair(total, total));
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i].first, shown[i - 1].first);
    EXPECT_FALSE(Ui(form).ExportProgress()->isVisible());
    EXPECT_FALSE(Ui(form).CancelExportButton()->isVisible());
    EXPECT_EQ(Message().toStdString(),
              QString("Exported %1 files to %2/").arg(total).arg(folder).toStdString());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(BackgroundExportTest, ACancelledExportLeavesTheOldSetWholeAndNoTemporaryFile) {
    const std::vector<std::pair<const char*, std::function<void(MainWindow&)>>> cancels = {
        {"the Cancel button", [](MainWindow& form) { Click(Ui(form).CancelExportButton()); }},
        {"Esc", [](MainWindow& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    };
    MainWindow& form = Start();
    const QString folder = folders_.Root + "Large";
    const TilesetExportChoice choice = LargeExport(folder);
    StartExport(form, choice);
    Ui(form).WaitForExport();
    const std::map<QString, std::string> old_set = Held(folder);
    ASSERT_EQ(old_set, Planned(Ui(form).Doc(), choice.Options));

    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        Click(Ui(form).CreateTilesButton());  // new noise: a set of other bytes
        StartExport(form, choice);
        ASSERT_TRUE(Ui(form).ExportRunning());
        cancel(form);
        Ui(form).WaitForExport();
        EXPECT_EQ(Held(folder), old_set);
        EXPECT_EQ(Message().toStdString(),
                  ("Export cancelled: " + folder + "/ keeps its files").toStdString());
        EXPECT_FALSE(Ui(form).ExportProgress()->isVisible());
        EXPECT_TRUE(dialogs_.errors.empty());
    }
    // Esc does nothing once no export runs: the next export is not stopped by it.
    QTest::keyClick(&form, Qt::Key_Escape);
    StartExport(form, choice);
    Ui(form).WaitForExport();
    EXPECT_EQ(Held(folder), Planned(Ui(form).Doc(), choice.Options));
}

TEST_F(BackgroundExportTest, AnotherExportWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    MainWindow& form = Start();
    const QString folder = folders_.Root + "Large";
    StartExport(form, LargeExport(folder));
    ASSERT_TRUE(Ui(form).ExportRunning());
    Click(Ui(form).ExportButton());
    EXPECT_EQ(Message(), "An export is running: wait for its end, or cancel it (Esc)");
    EXPECT_FALSE(QFileInfo::exists(folders_.Tiles + "Wall.bmp"));
    Ui(form).WaitForExport();
    EXPECT_TRUE(Message().startsWith("Exported ")) << Message().toStdString();
}

// Closing the window stops the export and waits for its thread: nothing is written, nothing
// of it is left behind, and no callback reaches the window once it is gone.
TEST_F(BackgroundExportTest, ClosingTheWindowStopsTheExportAndLeavesNothing) {
    MainWindow& form = Start();
    const QString folder = folders_.Root + "Large";
    StartExport(form, LargeExport(folder));
    ASSERT_TRUE(Ui(form).ExportRunning());
    form_.reset();
    EXPECT_EQ(Held(folder), (std::map<QString, std::string>{}));
    EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace tessarine::testing
