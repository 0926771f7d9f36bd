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

#include "support/default_tile_state.h"
#include "support/to_qimage.h"
#include "ui/controls/look.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using StartUpTest = WindowTest;
using RegenerationTest = WindowTest;

TEST_F(StartUpTest, CaptionAndFixedSize) {
    TForm1& form = Create();
    Show();
    EXPECT_EQ(form.windowTitle(), "Tessarine- Release 1 (11-Apr-2020)");
    // The form keeps its size between the menu bar and the status bar, which add to the
    // window's height and nothing to its width.
    EXPECT_EQ(form.ClientArea->size(), QSize(929, 785));
    EXPECT_EQ(form.ClientArea->geometry().top(), form.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(form.statusBar()->geometry().top(), form.ClientArea->geometry().bottom() + 1);
    EXPECT_EQ(form.statusBar()->geometry().bottom(), form.height() - 1);
    EXPECT_EQ(form.width(), 929);
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(StartUpTest, NothingIsRenderedBeforeTheFirstTickAndOnceAfterIt) {
    TForm1& form = Create();
    EXPECT_FALSE(form.Ready());
    EXPECT_EQ(Regenerations(), 0);
    EXPECT_EQ(ColorsNow(), (Colors{0, 0, 0, 0}));
    EXPECT_EQ(ChannelTexts(form.BrickColorR, form.BrickColorG, form.BrickColorB), "0 0 0");
    EXPECT_EQ(form.BrickColor_Panel->Color(), 0u);
    EXPECT_EQ(form.Tiles.Wall.Width(), 0);
    // Sizes and layout are in place already; only the colours wait for the tick.
    EXPECT_EQ(LayoutText(form.Doc().Tile), LayoutText(DefaultTileState()));
    EXPECT_EQ(form.Doc().Tile.Params.Plates, 1);

    form.Regenerate();  // not ready: dropped
    EXPECT_EQ(Regenerations(), 0);

    form.Timer1Timer();
    EXPECT_TRUE(form.Ready());
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(ColorsNow(), (Colors{MakeColor(112, 96, 80), MakeColor(45, 38, 32),
                                   MakeColor(56, 48, 40), MakeColor(42, 36, 30)}));
    EXPECT_EQ(ChannelTexts(form.BrickColorR, form.BrickColorG, form.BrickColorB), "112 96 80");
    EXPECT_EQ(ChannelTexts(form.MortarColorR, form.MortarColorG, form.MortarColorB), "45 38 32");
    EXPECT_EQ(ChannelTexts(form.PlateColorR, form.PlateColorG, form.PlateColorB), "56 48 40");
    EXPECT_EQ(ChannelTexts(form.SeamColorR, form.SeamColorG, form.SeamColorB), "42 36 30");
    EXPECT_EQ(form.SeamColor_Panel->Color(), MakeColor(42, 36, 30));
    EXPECT_EQ(form.Tiles.Wall.Width(), 32);
    ExpectSameState(form.Doc(), DefaultDocument());
}

TEST_F(StartUpTest, TheTimerBringsExactlyOneTickOnceTheWindowIsShown) {
    Create();
    Show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Regenerations() > 0; }, 2000));
    QTest::qWait(60);  // several intervals of the timer
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(Form().Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
}

TEST_F(StartUpTest, ControlsSitWhereTheLayoutPutsThem) {
    TForm1& form = Create();
    const NumericControl& darkEdge = form.FactorControl(&TileParameters::PlateDarkEdgeFactor);
    struct Case {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    };
    const Case cases[] = {
        {"Zoom1_PaintBox", form.Zoom1_PaintBox, form.ClientArea, {32, 32, 192, 192}},
        {"Zoom2_PaintBox", form.Zoom2_PaintBox, form.ClientArea, {272, 32, 192, 192}},
        {"Preview_PaintBox", form.Preview_PaintBox, form.ClientArea, {512, 32, 384, 384}},
        {"Wall_GroupBox", form.Wall_GroupBox, form.ClientArea, {16, 248, 225, 521}},
        {"Floor_GroupBox", form.Floor_GroupBox, form.ClientArea, {256, 248, 225, 465}},
        {"TileSize_RadioGroup", form.TileSize_RadioGroup, form.ClientArea, {256, 720, 225, 49}},
        {"Presets_GroupBox", form.Presets_GroupBox, form.ClientArea, {496, 440, 241, 329}},
        {"Reset_Button", form.Reset_Button, form.ClientArea, {768, 464, 129, 25}},
        {"CreateTiles_Button", form.CreateTiles_Button, form.ClientArea, {768, 496, 129, 57}},
        {"Export_Button", form.Export_Button, form.ClientArea, {768, 696, 129, 57}},
        {"Presets_ListBox", form.Presets_ListBox, form.Presets_GroupBox, {16, 24, 209, 249}},
        {"Save_Button", form.Save_Button, form.Presets_GroupBox, {88, 288, 65, 25}},
        {"Delete_Button", form.Delete_Button, form.Presets_GroupBox, {160, 288, 65, 25}},
        {"BrickColor_Panel", form.BrickColor_Panel, form.Wall_GroupBox, {16, 24, 49, 25}},
        {"BrightenBrick_Button", form.BrightenBrick_Button, form.Wall_GroupBox, {184, 24, 25, 25}},
        {"BrickColorG_Edit", form.BrickColorG.edit, form.Wall_GroupBox, {72, 56, 33, 24}},
        {"BrickColorG_UpDown", form.BrickColorG.upDown, form.Wall_GroupBox, {105, 56, 16, 24}},
        {"DarkenBrick_Button", form.DarkenBrick_Button, form.Wall_GroupBox, {184, 56, 25, 25}},
        {"MortarSize_Edit", form.MortarSize.edit, form.Wall_GroupBox, {16, 112, 33, 24}},
        {"MortarColorB_Edit", form.MortarColorB.edit, form.Wall_GroupBox, {128, 176, 33, 24}},
        {"CopyFromBrick_Button", form.CopyFromBrick_Button, form.Wall_GroupBox, {16, 208, 193, 25}},
        {"Plates_ComboBox", form.Plates_ComboBox, form.Floor_GroupBox, {16, 24, 49, 24}},
        {"SeamColor_Panel", form.SeamColor_Panel, form.Floor_GroupBox, {16, 176, 49, 25}},
        {"DarkenSeam_Button", form.DarkenSeam_Button, form.Floor_GroupBox, {184, 208, 25, 25}},
        {"CopyFromPlate_Button",
         form.CopyFromPlate_Button,
         form.Floor_GroupBox,
         {16, 240, 193, 25}},
        {"PlateDarkEdgeFactor_Edit", darkEdge.edit, form.Floor_GroupBox, {16, 384, 33, 24}},
        {"PlateDarkEdgeFactor_UpDown", darkEdge.upDown, form.Floor_GroupBox, {49, 384, 16, 24}},
        {"ShadowEndFactor_Edit",
         form.FactorControl(&TileParameters::ShadowEndFactor).edit,
         form.Wall_GroupBox,
         {16, 480, 33, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->parentWidget(), c.parent);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
    }
}

TEST_F(StartUpTest, ListAndDropDownRowsAreSixteenPixelsHigh) {
    TForm1& form = Start();
    form.Presets_ListBox->SetItems({"a", "b"});
    EXPECT_EQ(form.Presets_ListBox->visualItemRect(form.Presets_ListBox->item(1)).height(), 16);
    EXPECT_EQ(form.Plates_ComboBox->view()->sizeHintForRow(0), 16);
}

TEST_F(StartUpTest, NumericControlsStartWithTheirRangesAndValues) {
    TForm1& form = Create();
    struct Case {
        const char* name;
        const NumericControl& control;
        int min, max, position;
    };
    const Case cases[] = {
        {"MortarSize", form.MortarSize, 0, 2, 1},
        {"SeamSize", form.SeamSize, 0, 2, 1},
        {"BrickColorR", form.BrickColorR, 0, 255, 0},
        {"SeamColorB", form.SeamColorB, 0, 255, 0},
        {"NoiseChance", form.FactorControl(&TileParameters::NoiseChance), 0, 100, 40},
        {"LIghtEdgeFactor", form.FactorControl(&TileParameters::LIghtEdgeFactor), 100, 200, 115},
        {"DarkEdgeFactor", form.FactorControl(&TileParameters::DarkEdgeFactor), 10, 100, 75},
        {"TopWallShadowStart", form.FactorControl(&TileParameters::TopWallShadowStart), 0, 31, 15},
        {"ShadowEndFactor", form.FactorControl(&TileParameters::ShadowEndFactor), 0, 100, 25},
        {"PlateDarkEdgeFactor", form.FactorControl(&TileParameters::PlateDarkEdgeFactor), 10, 100,
         85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control.upDown->Min(), c.min);
        EXPECT_EQ(c.control.upDown->Max(), c.max);
        EXPECT_EQ(c.control.upDown->Position(), c.position);
        EXPECT_EQ(c.control.edit->Text(), QString::number(c.position));
    }
    EXPECT_EQ(form.TileSize_RadioGroup->Items(), (QStringList{"32 x 32", "48 x 48", "64 x 64"}));
    EXPECT_EQ(form.TileSize_RadioGroup->ItemIndex(), 0);
    EXPECT_EQ(form.Plates_ComboBox->Items(), (QStringList{"0", "1", "4"}));
    EXPECT_EQ(form.Plates_ComboBox->Text(), "1");
    EXPECT_EQ(form.CreateTiles_Button->text(), "&Create tiles");
    EXPECT_EQ(form.Export_Button->text(), "&Export tiles");
    EXPECT_EQ(form.Reset_Button->text(), "Reset to defaults");
    EXPECT_EQ(form.CopyFromPlate_Button->text(), "Copy color from plate color");
    EXPECT_EQ(form.BrightenMortar_Button->Tag(), 5);
    EXPECT_EQ(form.DarkenMortar_Button->Tag(), -5);
    EXPECT_EQ(form.Presets_ListBox->Count(), 0);
}

TEST_F(StartUpTest, HintsAreSet) {
    TForm1& form = Create();
    const QString brickCorner = "Darken brick corner pixels to create rounded brick";
    const QString plateCorner = "Darken plate corner pixels to create rounded plate.";
    const NumericControl& round = form.FactorControl(&TileParameters::RoundCornerFactor);
    const NumericControl& plate = form.FactorControl(&TileParameters::PlateCornerFactor);
    struct Case {
        QWidget* widget;
        QString hint;
    };
    const std::vector<Case> cases = {
        {form.Zoom1_PaintBox,
         "LMB on a brick to decrease width\r\nRMB on a brick to increase width\r\n"
         "CTRL + LMB on a row to decrease brick count\r\n"
         "CTRL + RMB on a row to increase brick count"},
        {form.BrickColor_Panel, "Click to change color"},
        {form.MortarColor_Panel, "Click to change color"},
        {form.PlateColor_Panel, "Click to change color"},
        {form.SeamColor_Panel, "Click to change color"},
        {form.BrightenBrick_Button, "Brighten color"},
        {form.BrightenSeam_Button, "Brighten color"},
        {form.DarkenMortar_Button, "Darken color"},
        {form.DarkenPlate_Button, "Darken color"},
        {round.edit, brickCorner},
        {round.upDown, brickCorner},
        {form.FactorLabels[4], brickCorner},
        {plate.edit, plateCorner},
        {plate.upDown, plateCorner},
        {form.FactorLabels[12], plateCorner},
        {form.Zoom2_PaintBox, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        EXPECT_EQ(HintOf(c.widget), c.hint);
    }
    EXPECT_EQ(form.FactorLabels[4]->text(), "Corner pixel factor");
}

TEST_F(StartUpTest, ColorsFileThatCannotBeReadIsReportedAndTheWindowStartsWithoutIt) {
    // A link to a file whose every read fails, even for root: the memory of this process at
    // address 0.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folders_.ColorsFile()));
    {
        QFile probe(folders_.ColorsFile());
        if (!probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "cannot open /proc/self/mem";
        probe.readAll();
        if (probe.error() == QFileDevice::NoError) GTEST_SKIP() << "/proc/self/mem reads";
    }
    TForm1& form = Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0],
              "Cannot open file " + folders_.ColorsFile() + ": Input/output error");
    EXPECT_EQ(ShownErrors()[0],
              "Cannot open file " + folders_.ColorsFile() + ": Input/output error.");
    // The rest of the start-up ran.
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(form.Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
    EXPECT_TRUE(form.CustomColorList.Empty());
    QTest::mouseClick(form.BrickColor_Panel, Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorCalls.size(), 1u);
    for (int32_t slot : dialogs_.colorCalls[0].custom)
        EXPECT_EQ(slot, -1);

    // Colours chosen in this run are not written over the file that could not be read.
    dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {{0, 0x00FF00}}});
    QTest::mouseClick(form.BrickColor_Panel, Qt::LeftButton);
    ASSERT_FALSE(form.CustomColorList.Empty());
    form.close();
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_TRUE(dialogs_.errors[1].startsWith("The custom colours were not saved: " +
                                              folders_.ColorsFile()))
        << dialogs_.errors[1].toStdString();
    EXPECT_EQ(QFileInfo(folders_.ColorsFile()).symLinkTarget(), "/proc/self/mem");
}

TEST_F(StartUpTest, FolderNamedColorsTxtIsNoColorsFile) {
    ASSERT_TRUE(QDir(folders_.Root).mkdir("Colors.txt"));
    TForm1& form = Start();
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(form.CustomColorList.Empty());
    EXPECT_EQ(Regenerations(), 1);
}

TEST_F(RegenerationTest, CreateTilesGivesFreshNoiseEveryTime) {
    TForm1& form = Start();
    const TileParameters params = form.Doc().Tile.Params;
    const Bitmap wall0 = form.Tiles.Wall;
    const Bitmap floor0 = form.Tiles.Floor;
    Click(form.CreateTiles_Button);
    EXPECT_EQ(Regenerations(), 2);
    const Bitmap wall1 = form.Tiles.Wall;
    EXPECT_NE(wall1, wall0);
    EXPECT_NE(form.Tiles.Floor, floor0);
    Click(form.CreateTiles_Button);
    EXPECT_EQ(Regenerations(), 3);
    EXPECT_NE(form.Tiles.Wall, wall1);
    EXPECT_TRUE(form.Doc().Tile.Params == params);
}

TEST_F(RegenerationTest, RepaintingShowsTheSameImagesWithoutRegenerating) {
    TForm1& form = Start();
    const QImage before = form.Zoom1_PaintBox->grab().toImage();
    const Bitmap wall = form.Tiles.Wall;
    form.Zoom1_PaintBox->repaint();
    form.Preview_PaintBox->repaint();
    form.update();
    QTest::qWait(20);
    EXPECT_EQ(Regenerations(), 1);
    EXPECT_EQ(form.Tiles.Wall, wall);
    EXPECT_EQ(form.Zoom1_PaintBox->grab().toImage(), before);
}

// Every tile pixel is a square block of whole view pixels of exactly its colour.
void ExpectBlocks(const QImage& view, const Bitmap& tile, int block) {
    ASSERT_EQ(view.size(), QSize(192, 192));
    int wrong = 0;
    for (int x = 0; x < 192; ++x) {
        for (int y = 0; y < 192; ++y) {
            const TColor expected = tile.Pixel(x / block, y / block);
            if (FromQColor(view.pixelColor(x, y)) != expected && ++wrong <= 3) {
                ADD_FAILURE() << "view pixel " << x << "," << y << " is not tile pixel "
                              << x / block << "," << y / block;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RegenerationTest, ViewsShowTheTilesEnlargedWithoutSmoothing) {
    for (int size : {32, 48, 64}) {
        SCOPED_TRACE(size);
        TForm1& form = Start();
        ChooseTileSize(size);
        ASSERT_EQ(form.Tiles.Wall.Width(), size);
        const int block = 192 / size;
        ExpectBlocks(form.Zoom1_PaintBox->grab().toImage(), form.Tiles.Wall, block);
        ExpectBlocks(form.Zoom2_PaintBox->grab().toImage(), form.Tiles.Floor, block);
        const QImage preview =
            form.Preview_PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(preview, ToQImage(form.PreviewBitmap()));
    }
}

// What the window really shows in its three views, read back from the screen, is what a grab
// of each draws and, in the preview, the room composed from the tiles rendered last.
void ExpectViewsOnTheScreen(TForm1& form) {
    const QImage screen =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    for (PaintBox* box : {form.Zoom1_PaintBox, form.Zoom2_PaintBox, form.Preview_PaintBox}) {
        const QRect at(box->mapTo(&form, QPoint(0, 0)), box->size());
        EXPECT_EQ(screen.copy(at), box->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "at " << at.x() << ", " << at.y();
    }
    EXPECT_EQ(screen.copy(QRect(form.Preview_PaintBox->mapTo(&form, QPoint(0, 0)),
                                form.Preview_PaintBox->size())),
              ToQImage(form.PreviewBitmap()));
}

// The views put their pixels straight onto the screen where they can; a grab draws them the
// usual way. What the window really shows must be the same, after the first rendering and
// after a change of size, whose views are painted again over the old ones.
TEST_F(RegenerationTest, ViewsOnTheScreenAreWhatAGrabShows) {
    TForm1& form = Start();
    for (int size : {32, 48, 64, 32}) {
        SCOPED_TRACE(size);
        ChooseTileSize(size);
        QApplication::processEvents();
        ExpectViewsOnTheScreen(form);
    }
}

// Counts the paint events each widget receives.
class PaintCounter : public QObject {
  public:
    int PaintsOf(const QObject* widget) const { return paints_.value(widget); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_[watched];
        return false;
    }

  private:
    QHash<const QObject*, int> paints_;
};

// A typed digit renders at once, but its views are painted in the pass that paints the edit:
// they are on the screen after that pass, and the edit is painted once, not a second time
// for the cursor it moves after the change.
TEST_F(RegenerationTest, ATypedDigitsViewsArePaintedInTheEditsOwnPass) {
    TForm1& form = Start();
    NumericEdit* edit = form.BrickColorR.edit;
    edit->setFocus();
    edit->selectAll();
    QApplication::processEvents();
    for (Qt::Key digit : {Qt::Key_7, Qt::Key_9}) {
        SCOPED_TRACE(static_cast<int>(digit));
        const int before = Regenerations();
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        QTest::keyClick(edit, digit);
        EXPECT_EQ(Regenerations(), before + 1);
        QApplication::processEvents();
        qApp->removeEventFilter(&counter);
        EXPECT_EQ(counter.PaintsOf(edit), 1);
        EXPECT_EQ(counter.PaintsOf(form.Preview_PaintBox), 1);
        ExpectViewsOnTheScreen(form);
    }
    EXPECT_EQ(edit->Text(), "79");
}

}  // namespace
}  // namespace tessarine::testing
