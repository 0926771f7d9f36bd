// Exporting the tiles, the custom colours kept in "Colors.txt", and closing the window.

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/look.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using ExportTest = WindowTest;
using CustomColorsTest = WindowTest;

// The image file holds exactly the tile's pixels.
void ExpectImageFile(const QString& path, const Bitmap& tile) {
    // A failed ASSERT here leaves only this function and the calling test goes on, so the trace is
    // needed to tell which of the files was wrong.
    SCOPED_TRACE(path.toStdString());
    QImage image(path, "BMP");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(tile.Width(), tile.Height()));
    // Counting gives one failure with the number of wrong pixels. Checking them singly could print
    // 48 x 48 = 2304 failures for one tile.
    int wrong = 0;
    for (int x = 0; x < tile.Width(); ++x) {
        for (int y = 0; y < tile.Height(); ++y) {
            if (FromQColor(image.pixelColor(x, y)) != tile.Pixel(x, y)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The Export button asks nothing: it writes three BMP files into the tiles folder beside the
// program and then opens that folder.
TEST_F(ExportTest, WritesTheThreeTilesAsTheyAreAndOpensTheirFolder) {
    for (int size : {32, 48}) {
        SCOPED_TRACE(size);
        // Without the folder, Export has to create it, and files from the round before cannot pass
        // for new ones. The opened paths are cleared for the same reason, as they are counted
        // below.
        QDir(folders_.Tiles).removeRecursively();
        dialogs_.shellPaths.clear();
        MainWindow& form = Start();
        ChooseTileSize(size);
        const int before = Regenerations();
        Click(Ui(form).ExportButton());
        EXPECT_EQ(Regenerations(), before);  // writes what was rendered, renders nothing
        ExpectImageFile(folders_.Tiles + "Wall.bmp", Ui(form).Tiles().Wall);
        ExpectImageFile(folders_.Tiles + "Wall_top.bmp", Ui(form).Tiles().WallTop);
        ExpectImageFile(folders_.Tiles + "Floor.bmp", Ui(form).Tiles().Floor);
        // If the two tiles were equal, writing them under each other's names would go unnoticed by
        // the checks above.
        EXPECT_NE(Ui(form).Tiles().Wall, Ui(form).Tiles().WallTop);
        ASSERT_EQ(dialogs_.shellPaths.size(), 1u);
        EXPECT_EQ(dialogs_.shellPaths[0], folders_.Tiles);

        // New noise, exported again: the files are replaced and the folder opened again.
        Click(Ui(form).CreateTilesButton());
        Click(Ui(form).ExportButton());
        ExpectImageFile(folders_.Tiles + "Wall.bmp", Ui(form).Tiles().Wall);
        ExpectImageFile(folders_.Tiles + "Floor.bmp", Ui(form).Tiles().Floor);
        // One path from the first export and one from the second: the folder is opened again
        // although it already exists.
        EXPECT_EQ(dialogs_.shellPaths.size(), 2u);
        // The full listing, hidden files included, shows that replacing the files leaves no
        // temporary file behind.
        EXPECT_EQ(QDir(folders_.Tiles).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(ExportTest, FileInPlaceOfTheTilesFolderIsReportedAndNothingIsWritten) {
    // The name is free of the closing slash that folders_.Tiles has, so the file occupies exactly
    // the place where the folder would be created.
    WriteFile(ProgramPath("Tiles"), "not a folder");
    MainWindow& form = Start();
    Click(Ui(form).ExportButton());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot create folder " + folders_.Tiles + ": File exists");
    // The text shown to the user is the recorded error with a full stop added.
    EXPECT_EQ(ShownErrors()[0], "Cannot create folder " + folders_.Tiles + ": File exists.");
    EXPECT_TRUE(dialogs_.shellPaths.empty());
    EXPECT_EQ(ReadFile(ProgramPath("Tiles")), "not a folder");
    // The blocking file is still the only entry in the root folder, so the tiles were not written
    // somewhere beside it either.
    EXPECT_EQ(QDir(folders_.Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Tiles"});
}

TEST_F(CustomColorsTest, ClosingWithNoCustomColoursLeavesAnExistingFileAlone) {
    WriteFile(folders_.ColorsFile(), "");  // read at start-up: an empty list
    MainWindow& form = Start();
    // Changing the file after the window has read it makes a write at close visible. Had the text
    // stayed the same, a rewrite with equal contents would pass unnoticed.
    WriteFile(folders_.ColorsFile(), "written by someone else\r\n");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), "written by someone else\r\n");
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(CustomColorsTest, ClosingWithNoFileAndNoConfirmedDialogWritesNothing) {
    MainWindow& form = Start();
    // The first part is the chosen colour, and nullopt means the dialog was cancelled. The second
    // part holds the custom slots changed while it was open, here slot 0, and a cancel has to drop
    // them too.
    dialogs_.colorAnswers.push_back({std::nullopt, {{0, 0xFF}}});
    QTest::mouseClick(Ui(form).BrickPanel(), Qt::LeftButton);
    form.close();
    EXPECT_FALSE(QFileInfo::exists(folders_.ColorsFile()));
}

TEST_F(CustomColorsTest, AConfirmedDialogOnAnEmptyListIsWrittenAsSixteenLinesAtClose) {
    MainWindow& form = Start();
    // Slot 2 is the third letter, so the colour ends up in the line of ColorC. The chosen colour
    // (9, 9, 9) goes to the plates and does not appear in the file.
    dialogs_.colorAnswers.push_back({MakeColor(9, 9, 9), {{2, 0x0000FF}}});
    QTest::mouseClick(Ui(form).PlatePanel(), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(folders_.ColorsFile()));  // not before the close
    // The close comes from the keyboard with the focus in a number field, and it has to save the
    // colours just as form.close() does.
    QTest::keyClick(Ui(form).PlateRed().edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());

    std::string expected;
    // The slots run from A to P, which makes sixteen lines. An empty slot is written as FFFFFFFF,
    // the 32 bits of the -1 that stands for it in memory.
    for (char slot = 'A'; slot <= 'P'; ++slot)
        expected += std::string("Color") + slot + (slot == 'C' ? "=0000FF" : "=FFFFFFFF") + "\r\n";
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), expected);
}

TEST_F(CustomColorsTest, LinesOfTheFileAreOfferedAndWrittenBackInTheirPlaces) {
    // The lines mix letter case, line ends and order, and include one line that is no entry and
    // one entry with no value. Slots D to P are missing.
    WriteFile(folders_.ColorsFile(),
              "colora=0000FF\r\nno equals sign\nColorC=\r\nColorB=abcdef\r\n");
    MainWindow& form = Start();
    EXPECT_TRUE(dialogs_.errors.empty());
    // Confirming without changing a slot is enough to have the list written at close.
    dialogs_.colorAnswers.push_back({MakeColor(1, 1, 1), {}});
    QTest::mouseClick(Ui(form).SeamPanel(), Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorCalls.size(), 1u);
    EXPECT_EQ(dialogs_.colorCalls[0].custom[0], 0x0000FF);  // red, 0x00BBGGRR
    EXPECT_EQ(dialogs_.colorCalls[0].custom[1], 0xABCDEF);
    // An empty value and a missing line both give -1, the mark of an empty slot.
    EXPECT_EQ(dialogs_.colorCalls[0].custom[2], -1);
    EXPECT_EQ(dialogs_.colorCalls[0].custom[3], -1);
    form.close();

    // The four lines keep their order, even C before B. Names and hex digits are put in capitals,
    // line ends become CR LF, and the empty slot C gets its FFFFFFFF.
    std::string expected =
        "ColorA=0000FF\r\nno equals sign\r\nColorC=FFFFFFFF\r\nColorB=ABCDEF\r\n";
    // The 13 slots without a line of their own are appended in order after the existing ones.
    for (char slot = 'D'; slot <= 'P'; ++slot)
        expected += std::string("Color") + slot + "=FFFFFFFF\r\n";
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), expected);
}

// A hand-edited "Colors.txt" never locks the colour dialog out: a line that is no colour is
// reported once at start-up with the file and the line, its slot starts empty, the other
// slots load, and the line stays in the file until a colour is stored in its slot.
TEST_F(CustomColorsTest, EntriesThatAreNoColourAreReportedOnceAndNeverStopTheDialog) {
    struct Case {
        const char* name;
        std::string line;      // line 2 of the file
        const char* reported;  // what the report says after the file and line; empty: none
        bool keptUntouched;    // the line survives a confirmed dialog that leaves slot D empty
    };
    // The length of 13 is given for the NUL case because a string built from a plain pointer would
    // end at the NUL and lose the " 34" after it.
    const Case cases[] = {
        {"bad hex", "ColorD=12 34", "\"ColorD=12 34\": '$12 34' is not a valid integer value",
         true},
        {"empty value", "ColorD=", "", false},
        {"unknown slot name", "ColorQ=00FF00", "\"ColorQ=00FF00\" names no slot", true},
        {"NUL bytes", std::string("ColorD=12\0 34", 13), "\"ColorD=12\\x00 34\" holds a NUL byte",
         true},
    };
    for (const Case& c : cases) {
        // Without a confirmation no answer is queued, so the dialog counts as cancelled and the
        // close has nothing new to store.
        for (bool confirm : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (confirm ? ", confirmed" : ""));
            dialogs_.errors.clear();
            dialogs_.colorCalls.clear();
            // The odd line stands between two valid ones, so loading slot B shows that reading
            // goes on after it.
            const std::string file = "ColorA=0000FF\r\n" + c.line + "\r\nColorB=00FF00\r\n";
            WriteFile(folders_.ColorsFile(), file);
            MainWindow& form = Start();
            // The first character of an empty string is NUL, so the test is false for a case that
            // expects no report.
            if (*c.reported) {
                ASSERT_EQ(dialogs_.errors.size(), 1u);
                EXPECT_TRUE(dialogs_.errors[0].startsWith(
                    folders_.ColorsFile() + ", line 2: " + QString::fromUtf8(c.reported)))
                    << dialogs_.errors[0].toStdString();
            } else {
                EXPECT_TRUE(dialogs_.errors.empty());
            }
            // Opening the dialog twice shows that it is not blocked the second time and that the
            // report from start-up is not repeated.
            for (int attempt = 0; attempt < 2; ++attempt) {
                // The change goes to slot 4, which is E. Slot D stays empty, so whether its line
                // is kept depends only on the line itself.
                if (confirm) dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {{4, 0x0000FF}}});
                QTest::mouseClick(Ui(form).BrickPanel(), Qt::LeftButton);
            }
            ASSERT_EQ(dialogs_.colorCalls.size(), 2u) << "the dialog opens every time";
            EXPECT_EQ(dialogs_.colorCalls[0].custom[0], 0x0000FF);
            EXPECT_EQ(dialogs_.colorCalls[0].custom[1], 0x00FF00);
            EXPECT_EQ(dialogs_.colorCalls[0].custom[3], -1);
            EXPECT_EQ(dialogs_.errors.size(), *c.reported ? 1u : 0u) << "reported once only";
            form.close();
            const std::string written = ReadFile(folders_.ColorsFile());
            if (!confirm) {
                EXPECT_TRUE(written == file) << "written back as read";
            } else {
                // The empty value is the one line that is not kept: a confirmed dialog turns
                // "ColorD=" into an ordinary empty slot, so the original line is no longer found.
                EXPECT_EQ(written.find(c.line + "\r\n") != std::string::npos, c.keptUntouched);
                EXPECT_NE(written.find("ColorE=0000FF\r\n"), std::string::npos);
            }
        }
    }
}

TEST_F(CustomColorsTest, ColorsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    // A folder where the file belongs: not read at start-up, and it cannot be replaced.
    ASSERT_TRUE(QDir(folders_.Root).mkdir("Colors.txt"));
    MainWindow& form = Start();
    dialogs_.colorAnswers.push_back({MakeColor(5, 5, 5), {}});
    QTest::mouseClick(Ui(form).MortarPanel(), Qt::LeftButton);
    // The rest depends on this: with an empty list the close would not try to write, and no error
    // could appear. A confirmed dialog fills the list even when it changes no slot.
    ASSERT_FALSE(Ui(form).CustomColorList().Empty());
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The failed write is reported once, and the check above shows that it does not hold the
    // window open.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0],
              "Cannot create file " + folders_.ColorsFile() + ": Is a directory");
    EXPECT_EQ(ShownErrors()[0],
              "Cannot create file " + folders_.ColorsFile() + ": Is a directory.");
    EXPECT_TRUE(QFileInfo(folders_.ColorsFile()).isDir());
}

}  // namespace
}  // namespace tessarine::testing
