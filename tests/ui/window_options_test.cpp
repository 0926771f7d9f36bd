// The window's command line, and a data folder that is missing or cannot be made.

#include "ui/window_options.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// An empty argument list leaves DataFolder and Painting at nullopt and Jobs at 0, so an option
// left out can be told from one given. Since --jobs 0 is refused below, a 0 in Jobs can come from
// nothing but the option being left out.
TEST(WindowOptions, TakesADataFolderTheVersionAndHelp) {
    EXPECT_EQ(ParseWindowOptions({}).DataFolder, std::nullopt);
    EXPECT_EQ(ParseWindowOptions({"--data-dir", "/x y/z"}).DataFolder, QString("/x y/z"));
    EXPECT_TRUE(ParseWindowOptions({"--version"}).Version);
    EXPECT_TRUE(ParseWindowOptions({"-h"}).Help);
    EXPECT_FALSE(ParseWindowOptions({}).Fresh);
    EXPECT_TRUE(ParseWindowOptions({"--fresh", "--data-dir", "d"}).Fresh);
    EXPECT_TRUE(WindowUsage("x").contains("--fresh"));
    EXPECT_EQ(ParseWindowOptions({}).Jobs, 0);
    EXPECT_EQ(ParseWindowOptions({"--jobs", "3", "--fresh"}).Jobs, 3);
    EXPECT_TRUE(ParseWindowOptions({"--jobs", "3", "--fresh"}).Fresh);
    EXPECT_TRUE(WindowUsage("x").contains("--jobs N"));
    EXPECT_EQ(ParseWindowOptions({}).Painting, std::nullopt);
    EXPECT_EQ(ParseWindowOptions({"--painting", "my levels/castle.tmx"}).Painting,
              QString("my levels/castle.tmx"));
    EXPECT_TRUE(WindowUsage("x").contains("--painting FILE"));
    // Argument lists the parser refuses, with the exact text it throws. An empty folder name
    // counts as none, a bare file name is not taken for a painting, 0 and 257 lie just outside the
    // range of --jobs, and a missing number is quoted as ''.
    const struct {
        QStringList args;
        const char* message;
    } bad[] = {
        {{"--data-dir"}, "--data-dir needs a folder name"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--painting"}, "--painting needs a file name"},
        {{"--datadir", "x"}, "unknown option '--datadir' (see --help)"},
        {{"stone.txt"}, "unknown option 'stone.txt' (see --help)"},
        {{"--jobs"}, "--jobs takes a number of threads from 1 to 256, not ''"},
        {{"--jobs", "0"}, "--jobs takes a number of threads from 1 to 256, not '0'"},
        {{"--jobs", "257"}, "--jobs takes a number of threads from 1 to 256, not '257'"},
        {{"--jobs", "two"}, "--jobs takes a number of threads from 1 to 256, not 'two'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        try {
            // A returned result is dropped, since the throw is what counts. ADD_FAILURE records
            // the miss without ending the test, so the rows after it still run.
            ParseWindowOptions(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const WindowUsageError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_TRUE(
        WindowUsage("/home/u/.local/share/Tessarine (the user's data folder)")
            .contains("Data folder: /home/u/.local/share/Tessarine (the user's data folder)"));
}

using DataFolderWindowTest = WindowTest;

// The user's data folder does not exist until the window first writes into it.
TEST_F(DataFolderWindowTest, AMissingDataFolderIsCreatedOnFirstNeed) {
    // Set before Start(), so that the window comes up on a folder that is not there yet. Root and
    // Tiles end in a separator, which is why file names are appended to them directly below.
    folders_ = DataFolder::At(dir_.filePath("share/Tessarine"));
    MainWindow& form = Start();
    EXPECT_FALSE(QFileInfo::exists(folders_.Root)) << "nothing is written at start-up";
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(folders_.Root + "Settings.txt").isFile());
    dialogs_.inputAnswers.push_back("first");
    Click(Ui(form).SaveButton());
    EXPECT_TRUE(QFileInfo(PresetFile("first")).isFile());
    Click(Ui(form).ExportButton());
    EXPECT_TRUE(QFileInfo(folders_.Tiles + "Wall.bmp").isFile());
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A file where the folder should be stops every write, root or not, and each is reported.
TEST_F(DataFolderWindowTest, ADataFolderThatCannotBeCreatedIsReportedAtEachWrite) {
    // With a plain file as its parent, the data folder cannot be made by anyone: the path fails on
    // the file's type, not on permission bits.
    WriteFile(dir_.filePath("blocked"), "a file, not a folder");
    folders_ = DataFolder::At(dir_.filePath("blocked/Tessarine"));
    MainWindow& form = Start();
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    dialogs_.inputAnswers.push_back("first");
    Click(Ui(form).SaveButton());
    Click(Ui(form).ExportButton());
    // One error a write, in the order of the actions: the key's settings need Root, Save needs
    // Presets, Export needs Tiles. ASSERT stops here on another count, as the indices 0 to 2 are
    // read next.
    ASSERT_EQ(dialogs_.errors.size(), 3u);
    EXPECT_TRUE(dialogs_.errors[0].startsWith("Cannot create folder " + folders_.Root))
        << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[1].startsWith("Cannot create folder " + folders_.Presets))
        << dialogs_.errors[1].toStdString();
    EXPECT_TRUE(dialogs_.errors[2].startsWith("Cannot create folder " + folders_.Tiles))
        << dialogs_.errors[2].toStdString();
    EXPECT_TRUE(Ui(form).KeepNoise()) << "the switch still works for this run";
}

}  // namespace
}  // namespace tessarine::testing
