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
    SCOPED_TRACE(path.toStdString());
    QImage image(path, "BMP");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(tile.Width(), tile.Height()));
    int wrong = 0;
    for (int x = 0; x < tile.Width(); ++x) {
        for (int y = 0; y < tile.Height(); ++y) {
            if (FromQColor(image.pixelColor(x, y)) != tile.Pixel(x, y)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ExportTest, WritesTheThreeTilesAsTheyAreAndOpensTheirFolder) {
    for (int size : {32, 48}) {
        SCOPED_TRACE(size);
        QDir(folders_.Tiles).removeRecursively();
        dialogs_.shellPaths.clear();
        TForm1& form = Start();
        ChooseTileSize(size);
        const int before = Regenerations();
        Click(form.Export_Button);
        EXPECT_EQ(Regenerations(), before);  // writes what was rendered, renders nothing
        ExpectImageFile(folders_.Tiles + "Wall.bmp", form.Tiles.Wall);
        ExpectImageFile(folders_.Tiles + "Wall_top.bmp", form.Tiles.WallTop);
        ExpectImageFile(folders_.Tiles + "Floor.bmp", form.Tiles.Floor);
        EXPECT_NE(form.Tiles.Wall, form.Tiles.WallTop);
        ASSERT_EQ(dialogs_.shellPaths.size(), 1u);
        EXPECT_EQ(dialogs_.shellPaths[0], folders_.Tiles);

        // New noise, exported again: the files are replaced and the folder opened again.
        Click(form.CreateTiles_Button);
        Click(form.Export_Button);
        ExpectImageFile(folders_.Tiles + "Wall.bmp", form.Tiles.Wall);
        ExpectImageFile(folders_.Tiles + "Floor.bmp", form.Tiles.Floor);
        EXPECT_EQ(dialogs_.shellPaths.size(), 2u);
        EXPECT_EQ(QDir(folders_.Tiles).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(ExportTest, FileInPlaceOfTheTilesFolderIsReportedAndNothingIsWritten) {
    WriteFile(ProgramPath("Tiles"), "not a folder");
    TForm1& form = Start();
    Click(form.Export_Button);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot create folder " + folders_.Tiles);
    EXPECT_EQ(ShownErrors()[0], "Cannot create folder " + folders_.Tiles);  // ends in "/"
    EXPECT_TRUE(dialogs_.shellPaths.empty());
    EXPECT_EQ(ReadFile(ProgramPath("Tiles")), "not a folder");
    EXPECT_EQ(
        QDir(folders_.Program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"Tiles"});
}

TEST_F(CustomColorsTest, ClosingWithNoCustomColoursLeavesAnExistingFileAlone) {
    WriteFile(folders_.ColorsFile(), "");  // read at start-up: an empty list
    TForm1& form = Start();
    WriteFile(folders_.ColorsFile(), "written by someone else\r\n");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), "written by someone else\r\n");
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(CustomColorsTest, ClosingWithNoFileAndNoConfirmedDialogWritesNothing) {
    TForm1& form = Start();
    dialogs_.colorAnswers.push_back({std::nullopt, {{0, 0xFF}}});
    QTest::mouseClick(form.BrickColor_Panel, Qt::LeftButton);
    form.close();
    EXPECT_FALSE(QFileInfo::exists(folders_.ColorsFile()));
}

TEST_F(CustomColorsTest, AConfirmedDialogOnAnEmptyListIsWrittenAsSixteenLinesAtClose) {
    TForm1& form = Start();
    dialogs_.colorAnswers.push_back({MakeColor(9, 9, 9), {{2, 0x0000FF}}});
    QTest::mouseClick(form.PlateColor_Panel, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(folders_.ColorsFile()));  // not before the close
    QTest::keyClick(form.PlateColorR.edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());

    std::string expected;
    for (char slot = 'A'; slot <= 'P'; ++slot)
        expected += std::string("Color") + slot + (slot == 'C' ? "=0000FF" : "=FFFFFFFF") + "\r\n";
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), expected);
}

TEST_F(CustomColorsTest, LinesOfTheFileAreOfferedAndWrittenBackInTheirPlaces) {
    WriteFile(folders_.ColorsFile(),
              "colora=0000FF\r\nno equals sign\nColorC=\r\nColorB=abcdef\r\n");
    TForm1& form = Start();
    EXPECT_TRUE(dialogs_.errors.empty());
    dialogs_.colorAnswers.push_back({MakeColor(1, 1, 1), {}});
    QTest::mouseClick(form.SeamColor_Panel, Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorCalls.size(), 1u);
    EXPECT_EQ(dialogs_.colorCalls[0].custom[0], 0x0000FF);  // red, 0x00BBGGRR
    EXPECT_EQ(dialogs_.colorCalls[0].custom[1], 0xABCDEF);
    EXPECT_EQ(dialogs_.colorCalls[0].custom[2], -1);
    EXPECT_EQ(dialogs_.colorCalls[0].custom[3], -1);
    form.close();

    std::string expected =
        "ColorA=0000FF\r\nno equals sign\r\nColorC=FFFFFFFF\r\nColorB=ABCDEF\r\n";
    for (char slot = 'D'; slot <= 'P'; ++slot)
        expected += std::string("Color") + slot + "=FFFFFFFF\r\n";
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), expected);
}

TEST_F(CustomColorsTest, EntryThatIsNoHexNumberStopsTheDialogEveryTime) {
    WriteFile(folders_.ColorsFile(), "ColorD=12 34\r\n");
    TForm1& form = Start();
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::mouseClick(form.BrickColor_Panel, Qt::LeftButton);
    }
    EXPECT_TRUE(dialogs_.colorCalls.empty());
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_EQ(dialogs_.errors[0], "'$12 34' is not a valid integer value");
    EXPECT_EQ(ShownErrors()[1], "'$12 34' is not a valid integer value.");
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(form.Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
    form.close();
    EXPECT_EQ(ReadFile(folders_.ColorsFile()), "ColorD=12 34\r\n");  // written back as read
}

TEST_F(CustomColorsTest, ColorsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    // A folder where the file belongs: not read at start-up, and it cannot be replaced.
    ASSERT_TRUE(QDir(folders_.Program).mkdir("Colors.txt"));
    TForm1& form = Start();
    dialogs_.colorAnswers.push_back({MakeColor(5, 5, 5), {}});
    QTest::mouseClick(form.MortarColor_Panel, Qt::LeftButton);
    ASSERT_FALSE(form.CustomColorList.Empty());
    form.close();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot create file " + folders_.ColorsFile());
    EXPECT_EQ(ShownErrors()[0], "Cannot create file " + folders_.ColorsFile() + ".");
    EXPECT_TRUE(QFileInfo(folders_.ColorsFile()).isDir());
}

}  // namespace
}  // namespace tessarine::testing
