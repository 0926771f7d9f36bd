// Start-up, the first tick and the regeneration cycle of the main window, seen through its
// widgets.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "support/default_tile_state.h"
#include "support/to_qimage.h"
#include "ui/controls/look.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using StartUpTest = WindowTest;
using RegenerationTest = WindowTest;

// The window is created and shown without Start, so the sizes are checked on a window whose
// start-up has not been finished by hand.
TEST_F(StartUpTest, CaptionAndFixedSize) {
    MainWindow& form = Create();
    Show();
    EXPECT_EQ(form.windowTitle(), "Tessarine- Release 1 (11-Apr-2020)");
    // The form keeps its size between the menu bar and the status bar, which add to the
    // window's height and nothing to its width.
    EXPECT_EQ(Ui(form).FormArea()->size(), QSize(929, 785));
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, hence the + 1 here
    // and below. A menu bar 22 pixels high at top 0 has its bottom at 21, and the form area must
    // start at 22.
    EXPECT_EQ(Ui(form).FormArea()->geometry().top(), form.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(form.statusBar()->geometry().top(), Ui(form).FormArea()->geometry().bottom() + 1);
    // The status bar ends on the window's last pixel row, so the three parts stack from the menu
    // bar down with no gap and no overlap.
    EXPECT_EQ(form.statusBar()->geometry().bottom(), form.height() - 1);
    EXPECT_EQ(form.width(), 929);
    // Equal minimum and maximum sizes are what stops the user from resizing the window, and both
    // must match the size it really has.
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// Create leaves the window in the state before its first tick. The test then calls FinishStartup
// itself, so both sides of the step can be checked without waiting for a timer.
TEST_F(StartUpTest, NothingIsRenderedBeforeTheFirstTickAndOnceAfterIt) {
    MainWindow& form = Create();
    EXPECT_FALSE(Ui(form).Ready());
    EXPECT_EQ(Regenerations(), 0);
    EXPECT_EQ(ColorsNow(), (Colors{0, 0, 0, 0}));
    EXPECT_EQ(ChannelTexts(Ui(form).BrickRed(), Ui(form).BrickGreen(), Ui(form).BrickBlue()),
              "0 0 0");
    EXPECT_EQ(Ui(form).BrickPanel()->Color(), 0u);
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 0);
    // Sizes and layout are in place already; only the colours wait for the tick.
    EXPECT_EQ(LayoutText(Ui(form).Doc().Tile), LayoutText(DefaultTileState()));
    // One plate is already the start value here, so the tick is not what brings it.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Plates, 1);

    form.Regenerate();  // not ready: dropped
    EXPECT_EQ(Regenerations(), 0);

    // Exactly one rendering must come out of this call. The Regenerate above was dropped and not
    // kept for later, otherwise the count would be 2.
    form.FinishStartup();
    EXPECT_TRUE(Ui(form).Ready());
    EXPECT_EQ(Regenerations(), 1);
    // The order is brick, mortar, plate, seam, as the channel texts below confirm. The colours in
    // the document and the texts in the edits are checked separately, because either could be left
    // at zero on its own.
    EXPECT_EQ(ColorsNow(), (Colors{MakeColor(112, 96, 80), MakeColor(45, 38, 32),
                                   MakeColor(56, 48, 40), MakeColor(42, 36, 30)}));
    EXPECT_EQ(ChannelTexts(Ui(form).BrickRed(), Ui(form).BrickGreen(), Ui(form).BrickBlue()),
              "112 96 80");
    EXPECT_EQ(ChannelTexts(Ui(form).MortarRed(), Ui(form).MortarGreen(), Ui(form).MortarBlue()),
              "45 38 32");
    EXPECT_EQ(ChannelTexts(Ui(form).PlateRed(), Ui(form).PlateGreen(), Ui(form).PlateBlue()),
              "56 48 40");
    EXPECT_EQ(ChannelTexts(Ui(form).SeamRed(), Ui(form).SeamGreen(), Ui(form).SeamBlue()),
              "42 36 30");
    EXPECT_EQ(Ui(form).SeamPanel()->Color(), MakeColor(42, 36, 30));
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 32);
    // This compares the whole document with the default one, which catches any value the single
    // checks above do not name.
    ExpectSameState(Ui(form).Doc(), DefaultDocument());
}

// Nothing here calls FinishStartup, so the rendering can only come from the window's own timer.
TEST_F(StartUpTest, TheTimerBringsExactlyOneTickOnceTheWindowIsShown) {
    Create();
    Show();
    // The wait ends as soon as the first rendering is counted and gives up after two seconds, so a
    // slow machine does not fail the test early.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Regenerations() > 0; }, 2000));
    QTest::qWait(60);  // several intervals of the timer
    // A timer that kept running would have raised the count during the extra wait.
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(Ui(Form()).Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
}

// QWidget::geometry() is relative to the parent, so a rectangle means nothing without the parent
// checked beside it. BrickColor_Panel at 16, 24 inside Wall_GroupBox at 16, 248 lies at 32, 272 in
// the form area.
TEST_F(StartUpTest, ControlsSitWhereTheLayoutPutsThem) {
    MainWindow& form = Create();
    const NumericControl& darkEdge = Ui(form).Factor(&TileParameters::PlateDarkEdgeFactor);
    struct Case {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    };
    // An up-down starts where its edit ends: BrickColorG_Edit at x 72 is 33 wide, so its up-down
    // is at 105, and the plate dark edge pair gives 16 + 33 = 49. Moving or widening an edit means
    // changing both rows.
    const Case cases[] = {
        {"wall view", Ui(form).WallView(), Ui(form).FormArea(), {32, 32, 192, 192}},
        {"floor view", Ui(form).FloorView(), Ui(form).FormArea(), {272, 32, 192, 192}},
        {"room preview", Ui(form).RoomView(), Ui(form).FormArea(), {512, 32, 384, 384}},
        {"Wall_GroupBox", Ui(form).WallBox(), Ui(form).FormArea(), {16, 248, 225, 521}},
        {"Floor_GroupBox", Ui(form).FloorBox(), Ui(form).FormArea(), {256, 248, 225, 465}},
        {"TileSize_RadioGroup",
         Ui(form).TileSizeChoice(),
         Ui(form).FormArea(),
         {256, 720, 225, 49}},
        {"Presets_GroupBox", Ui(form).PresetsBox(), Ui(form).FormArea(), {496, 440, 241, 329}},
        {"Reset_Button", Ui(form).ResetButton(), Ui(form).FormArea(), {768, 464, 129, 25}},
        {"CreateTiles_Button",
         Ui(form).CreateTilesButton(),
         Ui(form).FormArea(),
         {768, 496, 129, 57}},
        {"Export_Button", Ui(form).ExportButton(), Ui(form).FormArea(), {768, 696, 129, 57}},
        {"Presets_ListBox", Ui(form).PresetList(), Ui(form).PresetsBox(), {16, 24, 209, 249}},
        {"Save_Button", Ui(form).SaveButton(), Ui(form).PresetsBox(), {88, 288, 65, 25}},
        {"Delete_Button", Ui(form).DeleteButton(), Ui(form).PresetsBox(), {160, 288, 65, 25}},
        {"BrickColor_Panel", Ui(form).BrickPanel(), Ui(form).WallBox(), {16, 24, 49, 25}},
        {"BrightenBrick_Button", Ui(form).BrightenBrick(), Ui(form).WallBox(), {184, 24, 25, 25}},
        {"BrickColorG_Edit", Ui(form).BrickGreen().edit, Ui(form).WallBox(), {72, 56, 33, 24}},
        {"BrickColorG_UpDown", Ui(form).BrickGreen().upDown, Ui(form).WallBox(), {105, 56, 16, 24}},
        {"DarkenBrick_Button", Ui(form).DarkenBrick(), Ui(form).WallBox(), {184, 56, 25, 25}},
        {"MortarSize_Edit", Ui(form).MortarSize().edit, Ui(form).WallBox(), {16, 112, 33, 24}},
        {"MortarColorB_Edit", Ui(form).MortarBlue().edit, Ui(form).WallBox(), {128, 176, 33, 24}},
        {"CopyFromBrick_Button", Ui(form).CopyFromBrick(), Ui(form).WallBox(), {16, 208, 193, 25}},
        {"Plates_ComboBox", Ui(form).PlatesList(), Ui(form).FloorBox(), {16, 24, 49, 24}},
        {"SeamColor_Panel", Ui(form).SeamPanel(), Ui(form).FloorBox(), {16, 176, 49, 25}},
        {"DarkenSeam_Button", Ui(form).DarkenSeam(), Ui(form).FloorBox(), {184, 208, 25, 25}},
        {"CopyFromPlate_Button", Ui(form).CopyFromPlate(), Ui(form).FloorBox(), {16, 240, 193, 25}},
        {"PlateDarkEdgeFactor_Edit", darkEdge.edit, Ui(form).FloorBox(), {16, 384, 33, 24}},
        {"PlateDarkEdgeFactor_UpDown", darkEdge.upDown, Ui(form).FloorBox(), {49, 384, 16, 24}},
        {"ShadowEndFactor_Edit",
         Ui(form).Factor(&TileParameters::ShadowEndFactor).edit,
         Ui(form).WallBox(),
         {16, 480, 33, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->parentWidget(), c.parent);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
    }
}

TEST_F(StartUpTest, ListAndDropDownRowsAreSixteenPixelsHigh) {
    MainWindow& form = Start();
    Ui(form).PresetList()->SetItems({"a", "b"});
    // The second row is measured, which is why the list is given two items first.
    EXPECT_EQ(Ui(form).PresetList()->visualItemRect(Ui(form).PresetList()->item(1)).height(), 16);
    // The drop-down is not opened; its view is asked for the height it would give the first row.
    EXPECT_EQ(Ui(form).PlatesList()->view()->sizeHintForRow(0), 16);
}

// Create is used instead of Start, so the colour controls are still at 0 here. After the first
// tick BrickColorR would hold 112 and its row would fail.
TEST_F(StartUpTest, NumericControlsStartWithTheirRangesAndValues) {
    MainWindow& form = Create();
    struct Case {
        const char* name;
        const NumericControl& control;
        int min, max, position;
    };
    const Case cases[] = {
        {"MortarSize", Ui(form).MortarSize(), 0, 2, 1},
        {"SeamSize", Ui(form).SeamSize(), 0, 2, 1},
        {"BrickColorR", Ui(form).BrickRed(), 0, 255, 0},
        {"SeamColorB", Ui(form).SeamBlue(), 0, 255, 0},
        {"NoiseChance", Ui(form).Factor(&TileParameters::NoiseChance), 0, 100, 40},
        {"LightEdgeFactor", Ui(form).Factor(&TileParameters::LightEdgeFactor), 100, 200, 115},
        {"DarkEdgeFactor", Ui(form).Factor(&TileParameters::DarkEdgeFactor), 10, 100, 75},
        {"TopWallShadowStart", Ui(form).Factor(&TileParameters::TopWallShadowStart), 0, 31, 15},
        {"ShadowEndFactor", Ui(form).Factor(&TileParameters::ShadowEndFactor), 0, 100, 25},
        {"PlateDarkEdgeFactor", Ui(form).Factor(&TileParameters::PlateDarkEdgeFactor), 10, 100, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control.upDown->Min(), c.min);
        EXPECT_EQ(c.control.upDown->Max(), c.max);
        EXPECT_EQ(c.control.upDown->Position(), c.position);
        // The edit and its up-down hold their values separately, so the text must agree with the
        // position from the start.
        EXPECT_EQ(c.control.edit->Text(), QString::number(c.position));
    }
    EXPECT_EQ(Ui(form).TileSizeChoice()->Items(), (QStringList{"32 x 32", "48 x 48", "64 x 64"}));
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 0);
    // The list index is not the number of plates: index 2 stands for 4 plates. Code that chooses
    // an entry has to go through its text.
    EXPECT_EQ(Ui(form).PlatesList()->Items(), (QStringList{"0", "1", "4"}));
    EXPECT_EQ(Ui(form).PlatesList()->Text(), "1");
    // The ampersand is part of the text Qt stores. It marks the next letter as the keyboard
    // shortcut and is shown as an underline, not as a character.
    EXPECT_EQ(Ui(form).CreateTilesButton()->text(), "&Create tiles");
    EXPECT_EQ(Ui(form).ExportButton()->text(), "&Export tiles");
    EXPECT_EQ(Ui(form).ResetButton()->text(), "Reset to defaults");
    EXPECT_EQ(Ui(form).CopyFromPlate()->text(), "Copy color from plate color");
    EXPECT_EQ(Ui(form).BrightenMortar()->text(), "+");
    EXPECT_EQ(Ui(form).DarkenMortar()->text(), "-");
    EXPECT_EQ(Ui(form).PresetList()->Count(), 0);
}

// A numeric control is made of several widgets, and the mouse may rest on any of them. So the
// edit, the up-down and the label are each checked for the same hint.
TEST_F(StartUpTest, HintsAreSet) {
    MainWindow& form = Create();
    // The two corner hints are compared letter by letter: the plate text ends with a full stop and
    // the brick text has none.
    const QString brickCorner = "Darken brick corner pixels to create rounded brick";
    const QString plateCorner = "Darken plate corner pixels to create rounded plate.";
    const NumericControl& round = Ui(form).Factor(&TileParameters::RoundCornerFactor);
    const NumericControl& plate = Ui(form).Factor(&TileParameters::PlateCornerFactor);
    struct Case {
        QWidget* widget;
        QString hint;
    };
    // FactorLabels is indexed by position, and entries 4 and 12 must be the labels of
    // RoundCornerFactor and PlateCornerFactor. Inserting a factor before them shifts these
    // numbers. The floor view is listed with an empty text because it has no hint.
    const std::vector<Case> cases = {
        {Ui(form).WallView(),
         "LMB on a brick to decrease width\r\nRMB on a brick to increase width\r\n"
         "CTRL + LMB on a row to decrease brick count\r\n"
         "CTRL + RMB on a row to increase brick count"},
        {Ui(form).BrickPanel(), "Click to change color"},
        {Ui(form).MortarPanel(), "Click to change color"},
        {Ui(form).PlatePanel(), "Click to change color"},
        {Ui(form).SeamPanel(), "Click to change color"},
        {Ui(form).BrightenBrick(), "Brighten color"},
        {Ui(form).BrightenSeam(), "Brighten color"},
        {Ui(form).DarkenMortar(), "Darken color"},
        {Ui(form).DarkenPlate(), "Darken color"},
        {round.edit, brickCorner},
        {round.upDown, brickCorner},
        {Ui(form).FactorLabels()[4], brickCorner},
        {plate.edit, plateCorner},
        {plate.upDown, plateCorner},
        {Ui(form).FactorLabels()[12], plateCorner},
        {Ui(form).FloorView(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        EXPECT_EQ(HintOf(c.widget), c.hint);
    }
    // This ties index 4 to the label it is meant to be, so a shifted list shows up here as well as
    // in the hints.
    EXPECT_EQ(Ui(form).FactorLabels()[4]->text(), "Corner pixel factor");
}

// The link has to exist before Start, because the colours file is read during start-up. The test
// follows the failure through to closing the window, where the same file would be written.
TEST_F(StartUpTest, ColorsFileThatCannotBeReadIsReportedAndTheWindowStartsWithoutIt) {
    // A link to a file whose every read fails, even for root: the memory of this process at
    // address 0.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folders_.ColorsFile()));
    {
        // The probe has a scope of its own, so the file is closed again before the window opens
        // it. On a system where the read does not fail, the test is skipped, as it would have
        // nothing to show.
        QFile probe(folders_.ColorsFile());
        if (!probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "cannot open /proc/self/mem";
        // readAll returns just the bytes it got and reports no failure itself, so the error state
        // has to be asked for afterwards.
        probe.readAll();
        if (probe.error() == QFileDevice::NoError) GTEST_SKIP() << "/proc/self/mem reads";
    }
    MainWindow& form = Start();
    // ASSERT is needed before the element is read: with an empty list errors[0] would be out of
    // bounds.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0],
              "Cannot read file " + folders_.ColorsFile() + ": Input/output error");
    // The text shown to the user has a closing full stop that the text handed to the dialogs
    // lacks.
    EXPECT_EQ(ShownErrors()[0],
              "Cannot read file " + folders_.ColorsFile() + ": Input/output error.");
    // The rest of the start-up ran.
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
    EXPECT_TRUE(Ui(form).CustomColorList().Empty());
    // No answer is queued for this click. It serves to record what the colour dialog is given, and
    // every custom slot must arrive as -1, the mark of an empty one.
    QTest::mouseClick(Ui(form).BrickPanel(), Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorCalls.size(), 1u);
    for (int32_t slot : dialogs_.colorCalls[0].custom)
        EXPECT_EQ(slot, -1);

    // Colours chosen in this run are not written over the file that could not be read.
    dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {{0, 0x00FF00}}});
    QTest::mouseClick(Ui(form).BrickPanel(), Qt::LeftButton);
    // Closing proves nothing unless there are colours to save, so the queued answer must have
    // filled the list first.
    ASSERT_FALSE(Ui(form).CustomColorList().Empty());
    // Closing the window is what triggers the save. It must end in a second error and not in a
    // written file.
    form.close();
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_TRUE(dialogs_.errors[1].startsWith("The custom colours were not saved: " +
                                              folders_.ColorsFile()))
        << dialogs_.errors[1].toStdString();
    // A save that replaced the file would leave an ordinary file in place of the link, so the link
    // must still be there with its old target.
    EXPECT_EQ(QFileInfo(folders_.ColorsFile()).symLinkTarget(), "/proc/self/mem");
}

// Unlike a file that fails to read, a folder of that name counts as no file at all: no error is
// reported and start-up runs on with an empty colour list.
TEST_F(StartUpTest, FolderNamedColorsTxtIsNoColorsFile) {
    ASSERT_TRUE(QDir(folders_.Root).mkdir("Colors.txt"));
    MainWindow& form = Start();
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(Ui(form).CustomColorList().Empty());
    EXPECT_EQ(Regenerations(), 1);
}

// Start has already rendered once, so the first click makes the count 2. The tiles must differ
// while the parameters stay equal, which leaves the noise as the source of the difference.
TEST_F(RegenerationTest, CreateTilesGivesFreshNoiseEveryTime) {
    MainWindow& form = Start();
    const TileParameters params = Ui(form).Doc().Tile.Params;
    // The old tiles are held as values. A reference into the window would follow the new rendering
    // and compare it with itself.
    const Bitmap wall0 = Ui(form).Tiles().Wall;
    const Bitmap floor0 = Ui(form).Tiles().Floor;
    Click(Ui(form).CreateTilesButton());
    EXPECT_EQ(Regenerations(), 2);
    const Bitmap wall1 = Ui(form).Tiles().Wall;
    EXPECT_NE(wall1, wall0);
    EXPECT_NE(Ui(form).Tiles().Floor, floor0);
    Click(Ui(form).CreateTilesButton());
    EXPECT_EQ(Regenerations(), 3);
    EXPECT_NE(Ui(form).Tiles().Wall, wall1);
    EXPECT_TRUE(Ui(form).Doc().Tile.Params == params);
}

// Tiles change with each rendering because of their noise, so a paint that rendered again would
// show up both in the count and in the pixels.
TEST_F(RegenerationTest, RepaintingShowsTheSameImagesWithoutRegenerating) {
    MainWindow& form = Start();
    const QImage before = Ui(form).WallView()->grab().toImage();
    const Bitmap wall = Ui(form).Tiles().Wall;
    Ui(form).WallView()->repaint();
    Ui(form).RoomView()->repaint();
    form.update();
    // repaint() paints at once, but update() merely asks for a paint, which needs the event loop
    // to run before the checks.
    QTest::qWait(20);
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(Ui(form).Tiles().Wall, wall);
    EXPECT_EQ(Ui(form).WallView()->grab().toImage(), before);
}

// Every tile pixel is a square block of whole view pixels of exactly its colour.
void ExpectBlocks(const QImage& view, const Bitmap& tile, int block) {
    // ASSERT leaves just this helper and not the calling test. It keeps the loops below from
    // reading outside a view of another size.
    ASSERT_EQ(view.size(), QSize(192, 192));
    int wrong = 0;
    for (int x = 0; x < 192; ++x) {
        for (int y = 0; y < 192; ++y) {
            // Integer division maps a view pixel to its tile pixel: with 48 pixel tiles the block
            // is 4, so view columns 4 to 7 all show tile column 1.
            const TColor expected = tile.Pixel(x / block, y / block);
            // Each wrong pixel is counted, but only the first three are reported, since a badly
            // drawn view could otherwise print up to 36864 messages. The count rises only on a
            // mismatch, because && stops before it otherwise.
            if (FromQColor(view.pixelColor(x, y)) != expected && ++wrong <= 3) {
                ADD_FAILURE() << "view pixel " << x << "," << y << " is not tile pixel "
                              << x / block << "," << y / block;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RegenerationTest, ViewsShowTheTilesEnlargedWithoutSmoothing) {
    for (int size : {32, 48, 64, 16, 24}) {
        SCOPED_TRACE(size);
        MainWindow& form = Start();
        ChooseTileSize(size);
        ASSERT_EQ(Ui(form).Tiles().Wall.Width(), size);
        // All five sizes divide 192 without remainder and give blocks of 6, 4, 3, 12 and 8 pixels.
        // A size such as 40 would not, and ExpectBlocks could not be used for it.
        const int block = 192 / size;
        ExpectBlocks(Ui(form).WallView()->grab().toImage(), Ui(form).Tiles().Wall, block);
        ExpectBlocks(Ui(form).FloorView()->grab().toImage(), Ui(form).Tiles().Floor, block);
        // QImage compares the pixel format as well as the pixels, so the grab is brought to the
        // format of the expected image.
        const QImage preview =
            Ui(form).RoomView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(preview, ToQImage(Ui(form).PreviewBitmap()));
    }
}

// What the window really shows in its three views, read back from the screen, is what a grab
// of each draws and, in the preview, the room composed from the tiles rendered last.
void ExpectViewsOnTheScreen(MainWindow& form) {
    // This reads back what is on the screen, so paint events still waiting must be handled before
    // the helper is called.
    const QImage screen =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    for (PaintBox* box : {Ui(form).WallView(), Ui(form).FloorView(), Ui(form).RoomView()}) {
        // The screen image covers the whole window, so the box's position is mapped up through its
        // parents into window coordinates.
        const QRect at(box->mapTo(&form, QPoint(0, 0)), box->size());
        EXPECT_EQ(screen.copy(at), box->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "at " << at.x() << ", " << at.y();
    }
    // The loop only shows that screen and grab agree, and both could be showing an old room.
    // Comparing with the composed bitmap rules that out.
    EXPECT_EQ(screen.copy(QRect(Ui(form).RoomView()->mapTo(&form, QPoint(0, 0)),
                                Ui(form).RoomView()->size())),
              ToQImage(Ui(form).PreviewBitmap()));
}

// The views put their pixels straight onto the screen where they can; a grab draws them the
// usual way. What the window really shows must be the same, after the first rendering and
// after a change of size, whose views are painted again over the old ones.
TEST_F(RegenerationTest, ViewsOnTheScreenAreWhatAGrabShows) {
    MainWindow& form = Start();
    // One window goes through all the sizes. The first 32 is already selected and renders nothing,
    // so that pass checks the start-up picture; the last 32 is a real change back.
    for (int size : {32, 48, 64, 16, 24, 32}) {
        SCOPED_TRACE(size);
        ChooseTileSize(size);
        // Choosing a size renders at once, but the views still have to be painted before the
        // screen is read.
        QApplication::processEvents();
        ExpectViewsOnTheScreen(form);
    }
}

// In a kit's look the preview is the kit's room with its shadow, exactly the Preview.png an
// export of the same document writes; without the shadow it is another picture.
TEST_F(RegenerationTest, AKitLooksPreviewIsThePreviewTheExportWrites) {
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        SCOPED_TRACE(LookName(look));
        MainWindow& form = Start();
        Ui(form).Perform(QStringLiteral("Look"), [look](Document& d) { SetLook(d, look); });
        // The document is read anew on each call, so the same lambda serves before and after the
        // shadow is switched off. It passes the document's own seed, as the preview and the export
        // must match pixel by pixel.
        const auto exported = [&] {
            const Document& doc = Ui(form).Doc();
            for (const ExportFile& file :
                 PlanExport(doc, doc.Seed, {false, ImageFormat::Png, true, std::nullopt})) {
                if (file.Name == "Preview.png") return QImage::fromData(file.Bytes, "PNG");
            }
            // If no Preview.png is planned, the null image returned here is unequal to the grab
            // and the test fails.
            return QImage();
        };
        const auto shown = [&] {
            return Ui(form).RoomView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage with_shadow = shown();
        EXPECT_EQ(with_shadow, exported().convertToFormat(QImage::Format_RGB32));
        Ui(form).Perform(QStringLiteral("No shadow"),
                         [](Document& d) { SetKitValue(d, kKitValues[8], 0); });
        // The value is picked by its index, so this makes sure that entry 8 is still the shadow
        // strength. If the table is reordered, the index has to follow.
        ASSERT_STREQ(kKitValues[8].PresetKey, "shadow_strength");
        EXPECT_EQ(shown(), exported().convertToFormat(QImage::Format_RGB32));
        // Without this check, a preview and an export that both ignored the shadow would still
        // agree with each other and pass.
        EXPECT_NE(shown(), with_shadow);
    }
}

// Counts the paint events each widget receives.
class PaintCounter : public QObject {
  public:
    int PaintsOf(const QObject* widget) const { return paints_.value(widget); }

  protected:
    // Installed on the application, the filter sees the events of every widget. Returning false
    // lets each event go on to its receiver, so counting does not suppress the painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_[watched];
        return false;
    }

  private:
    // The pointers serve as keys and are not followed, and a widget that was not painted gives 0.
    QHash<const QObject*, int> paints_;
};

// A typed digit renders at once, but its views are painted in the pass that paints the edit:
// they are on the screen after that pass, and the edit is painted once, not a second time
// for the cursor it moves after the change.
TEST_F(RegenerationTest, ATypedDigitsViewsArePaintedInTheEditsOwnPass) {
    MainWindow& form = Start();
    NumericEdit* edit = Ui(form).BrickRed().edit;
    edit->setFocus();
    // The first digit replaces the selected 112 and leaves "7"; the second is added behind it and
    // makes "79".
    edit->selectAll();
    // Focus and selection cause paints of their own, which must be done before the counting
    // starts.
    QApplication::processEvents();
    for (Qt::Key digit : {Qt::Key_7, Qt::Key_9}) {
        SCOPED_TRACE(static_cast<int>(digit));
        const int before = Regenerations();
        // A new counter for each digit starts from zero, so the expected number stays 1 in both
        // passes.
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        QTest::keyClick(edit, digit);
        // This is checked before the event loop runs, which shows that the rendering happens
        // inside the key press itself.
        EXPECT_EQ(Regenerations(), before + 1);
        QApplication::processEvents();
        // The filter comes off before the screen check, whose grabs make the views paint again.
        qApp->removeEventFilter(&counter);
        EXPECT_EQ(counter.PaintsOf(edit), 1);
        EXPECT_EQ(counter.PaintsOf(Ui(form).RoomView()), 1);
        ExpectViewsOnTheScreen(form);
    }
    EXPECT_EQ(edit->Text(), "79");
}

}  // namespace
}  // namespace tessarine::testing
