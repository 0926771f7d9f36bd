// The noise seed in the window: keeping noise while editing, new noise on demand, a seed typed
// by the user, the status bar, and the same tiles as the command line for the same seed. Also
// the edits that show what they use when editing ends.

#include <gtest/gtest.h>

#include <QLabel>
#include <sstream>

#include "cli/render_command.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class NoiseTest : public WindowTest {
  protected:
    void KeepNoise(bool on) {
        if (Ui(Form()).KeepNoise() != on) {
            QTest::keyClick(Ui(Form()).PresetList(), Qt::Key_K, Qt::ControlModifier);
        }
        ASSERT_EQ(Ui(Form()).KeepNoise(), on);
    }

    // The seed typed into the "Noise seed" box, opened with Ctrl+Shift+K.
    void EnterSeed(const QString& typed) {
        dialogs_.inputAnswers.push_back(typed);
        QTest::keyClick(Ui(Form()).WallView(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Exports with the button, saves the state as preset `name`, renders that preset with
    // tessarine-render and the window's seed, and expects the same bytes in all three files.
    void ExpectCommandLineGivesTheExportedTiles(const QString& name) {
        MainWindow& form = Form();
        Click(Ui(form).ExportButton());
        dialogs_.inputAnswers.push_back(name);
        Click(Ui(form).SaveButton());
        ASSERT_TRUE(QFileInfo(PresetFile(name)).isFile());
        const QString out = ProgramPath("from-command-line");
        std::ostringstream stdout_text, stderr_text;
        ASSERT_EQ(RunRenderCommand({"--preset", PresetFile(name), "--seed",
                                    QString::number(Ui(form).Doc().Seed), "--out", out},
                                   stdout_text, stderr_text),
                  0)
            << stderr_text.str();
        for (const char* file : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
            SCOPED_TRACE(file);
            const std::string exported = ReadFile(folders_.Tiles + file);
            ASSERT_GT(exported.size(), 54u);
            EXPECT_TRUE(exported == ReadFile(out + "/" + file)) << "the files differ";
        }
        EXPECT_TRUE(dialogs_.errors.empty());
    }
};

// The switch is a setting of the user's, not part of the tiles: undo, redo and a reset bring
// back or change the tiles and their seed and leave the switch as it is.
TEST_F(NoiseTest, UndoRedoAndResetLeaveTheKeepNoiseSwitchAsItIs) {
    MainWindow& form = Start();
    const uint64_t first = Ui(form).Doc().Seed;
    Click(Ui(form).CreateTilesButton());
    const uint64_t second = Ui(form).Doc().Seed;
    ASSERT_NE(second, first);
    KeepNoise(true);
    Ui(form).Run(CommandId::Undo);
    EXPECT_EQ(Ui(form).Doc().Seed, first);
    EXPECT_TRUE(Ui(form).KeepNoise());
    KeepNoise(false);
    Ui(form).Run(CommandId::Redo);
    EXPECT_EQ(Ui(form).Doc().Seed, second);
    EXPECT_FALSE(Ui(form).KeepNoise());
    KeepNoise(true);
    Click(Ui(form).ResetButton());
    EXPECT_EQ(Ui(form).Doc().Seed, second) << "a reset keeps the seed while the switch is on";
    EXPECT_TRUE(Ui(form).KeepNoise());
    EXPECT_TRUE(Ui(form).Action(CommandId::KeepNoise)->isChecked());
}

TEST_F(NoiseTest, WithNoiseKeptAChannelUpAndDownGivesTheSamePixelsAndF5NewOnes) {
    MainWindow& form = Start();
    KeepNoise(true);
    const Bitmap wall = Ui(form).Tiles().Wall;
    const Bitmap floor = Ui(form).Tiles().Floor;
    const uint64_t seed = Ui(form).Doc().Seed;

    QTest::mouseClick(Ui(form).BrickRed().upDown->UpArrow(), Qt::LeftButton);
    EXPECT_NE(Ui(form).Tiles().Wall, wall);
    EXPECT_EQ(Ui(form).Tiles().Floor, floor) << "the floor does not use the brick colour";
    QTest::mouseClick(Ui(form).BrickRed().upDown->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(Ui(form).Tiles().Wall, wall);
    EXPECT_EQ(Ui(form).Doc().Seed, seed);

    QTest::keyClick(Ui(form).WallView(), Qt::Key_F5);
    EXPECT_NE(Ui(form).Doc().Seed, seed);
    EXPECT_NE(Ui(form).Tiles().Wall, wall);
    EXPECT_NE(Ui(form).Tiles().Floor, floor);
    // New noise is a step: undo brings the last noise back.
    QTest::keyClick(Ui(form).WallView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ui(form).Tiles().Wall, wall);
    EXPECT_EQ(Ui(form).Tiles().Floor, floor);
}

TEST_F(NoiseTest, WithoutTheSwitchEveryRenderingHasNewNoise) {
    MainWindow& form = Start();
    ASSERT_FALSE(Ui(form).KeepNoise());
    const Bitmap wall = Ui(form).Tiles().Wall;
    QTest::mouseClick(Ui(form).BrickRed().upDown->UpArrow(), Qt::LeftButton);
    QTest::mouseClick(Ui(form).BrickRed().upDown->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));
    EXPECT_NE(Ui(form).Tiles().Wall, wall);
}

TEST_F(NoiseTest, ATypedSeedTurnsTheSwitchOnAndIsShownInTheStatusBar) {
    MainWindow& form = Start();
    EnterSeed("  123456789 ");
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    EXPECT_EQ(dialogs_.inputCalls[0].title, "Noise seed");
    EXPECT_EQ(Ui(form).Doc().Seed, 123456789u);
    EXPECT_TRUE(Ui(form).KeepNoise());
    EXPECT_TRUE(Ui(form).Action(CommandId::KeepNoise)->isChecked());
    EXPECT_EQ(Ui(form).SeedLabel()->text(), "Noise seed 123456789 (kept while editing)");
    EXPECT_EQ(Ui(form).TileSizeLabel()->text(), "Tile size 32 x 32");

    // The box offers the seed in use; the largest seed is taken.
    EnterSeed("18446744073709551615");
    EXPECT_EQ(dialogs_.inputCalls[1].initial, "123456789");
    EXPECT_EQ(Ui(form).Doc().Seed, 18446744073709551615u);

    // A preset size no selector item offers still shows in the status bar.
    WriteFile(PresetFile("odd"), "<size>40</size>");
    form.RefreshPresetList();
    ClickPreset("odd");
    Click(Ui(form).LoadButton());
    EXPECT_EQ(Ui(form).TileSizeLabel()->text(), "Tile size 40 x 40");
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 0);
}

TEST_F(NoiseTest, ASeedThatIsNoNumberIsRefusedAndNothingChanges) {
    MainWindow& form = Start();
    const Document before = Ui(form).Doc();
    const int regenerations = Regenerations();
    for (const char* typed : {"", "-1", "12a", "18446744073709551616", "0x10", "1 2"}) {
        SCOPED_TRACE(typed);
        const size_t errors = dialogs_.errors.size();
        EnterSeed(typed);
        ASSERT_EQ(dialogs_.errors.size(), errors + 1);
        EXPECT_TRUE(dialogs_.errors.back().contains("is not a noise seed"));
        EXPECT_EQ(Ui(form).Doc(), before);
    }
    EXPECT_EQ(Regenerations(), regenerations);
    // Cancel: nothing either, and no message.
    dialogs_.inputAnswers.push_back(std::nullopt);
    Ui(form).Action(CommandId::NoiseSeed)->trigger();
    EXPECT_EQ(Ui(form).Doc(), before);
}

TEST_F(NoiseTest, TheVariationIsAskedForKeepsTheSeedAndRefusesWhatIsNoVariation) {
    MainWindow& form = Start();
    const uint64_t seed = Ui(form).Doc().Seed;
    const TileImages tiles = Ui(form).Tiles();
    dialogs_.inputAnswers.push_back(" 3 ");
    Ui(form).Action(CommandId::Variation)->trigger();
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    EXPECT_EQ(dialogs_.inputCalls[0].title, "Variation");
    EXPECT_EQ(Ui(form).Doc().Variation, 3);
    EXPECT_EQ(Ui(form).Doc().Seed, seed) << "the document's own tiles do not change";
    EXPECT_TRUE(Ui(form).Tiles().Wall == tiles.Wall);

    const Document before = Ui(form).Doc();
    for (const char* typed : {"", "5", "-1", "two", "1.5"}) {
        SCOPED_TRACE(typed);
        const size_t errors = dialogs_.errors.size();
        dialogs_.inputAnswers.push_back(QString(typed));
        Ui(form).Action(CommandId::Variation)->trigger();
        ASSERT_EQ(dialogs_.errors.size(), errors + 1);
        EXPECT_TRUE(
            dialogs_.errors.back().contains("is not a variation: enter a whole number "
                                            "from 0 to 4"));
        EXPECT_EQ(Ui(form).Doc(), before);
    }
    dialogs_.inputAnswers.push_back(std::nullopt);
    Ui(form).Action(CommandId::Variation)->trigger();
    EXPECT_EQ(Ui(form).Doc(), before);
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Variation, 0);
}

// Edit > "Bevel steepness…" asks as Variation… does: only the normal maps change, so the
// seed and the tiles on screen stay; text that is no steepness is refused and changes nothing.
TEST_F(NoiseTest, TheBevelSteepnessIsAskedForKeepsTheTilesAndRefusesWhatIsNoSteepness) {
    MainWindow& form = Start();
    const uint64_t seed = Ui(form).Doc().Seed;
    const TileImages tiles = Ui(form).Tiles();
    dialogs_.inputAnswers.push_back(" 250 ");
    Ui(form).Action(CommandId::BevelSteepness)->trigger();
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    EXPECT_EQ(dialogs_.inputCalls[0].title, "Bevel steepness");
    EXPECT_EQ(Ui(form).Doc().BevelSteepness, 250);
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
    EXPECT_TRUE(Ui(form).Tiles().Wall == tiles.Wall);

    const Document before = Ui(form).Doc();
    for (const char* typed : {"", "401", "-1", "steep", "2.5"}) {
        SCOPED_TRACE(typed);
        const size_t errors = dialogs_.errors.size();
        dialogs_.inputAnswers.push_back(QString(typed));
        Ui(form).Action(CommandId::BevelSteepness)->trigger();
        ASSERT_EQ(dialogs_.errors.size(), errors + 1);
        EXPECT_TRUE(dialogs_.errors.back().contains(
            "is not a steepness: enter a whole number from 0 to 400"));
        EXPECT_EQ(Ui(form).Doc(), before);
    }
    dialogs_.inputAnswers.push_back(std::nullopt);
    Ui(form).Action(CommandId::BevelSteepness)->trigger();
    EXPECT_EQ(Ui(form).Doc(), before);
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().BevelSteepness, kBevelSteepness.Default);
}

TEST_F(NoiseTest, TheWindowsTilesForASeedAreTheCommandLinesForTheSavedPreset) {
    MainWindow& form = Start();
    ChooseTileSize(48);
    ClickView({100, 10}, Qt::RightButton, Qt::ControlModifier);
    TypeOver(Ui(form).SeamGreen().edit, "200");
    EnterSeed("987654321");
    ExpectCommandLineGivesTheExportedTiles("seeded");

    // With the switch off the seed of each rendering is shown, and it gives the same as well.
    KeepNoise(false);
    Click(Ui(form).BrightenBrick());
    ExpectCommandLineGivesTheExportedTiles("unseeded");
}

TEST_F(NoiseTest, TheSwitchIsRememberedInSettingsBesideThePresets) {
    Start();
    EXPECT_FALSE(QFileInfo(ProgramPath("Settings.txt")).exists()) << "nothing to remember yet";
    KeepNoise(true);
    EXPECT_EQ(ReadFile(ProgramPath("Settings.txt")), "KeepNoise=1\r\n");
    form_.reset();
    MainWindow& again = Start();
    EXPECT_TRUE(Ui(again).KeepNoise());
    EXPECT_TRUE(Ui(again).Action(CommandId::KeepNoise)->isChecked());
    KeepNoise(false);
    EXPECT_EQ(ReadFile(ProgramPath("Settings.txt")), "KeepNoise=0\r\n");
}

TEST_F(NoiseTest, ASettingsFileThatCannotBeReadIsReportedOnceAndTheSwitchStaysOff) {
    WriteFile(ProgramPath("Settings.txt"), "# mine\r\nKeepNoise=maybe\r\n");
    MainWindow& form = Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains("Settings.txt, line 2"));
    EXPECT_TRUE(dialogs_.errors[0].contains("KeepNoise=maybe"));
    EXPECT_FALSE(Ui(form).KeepNoise());
    EXPECT_EQ(ReadFile(ProgramPath("Settings.txt")), "# mine\r\nKeepNoise=maybe\r\n");
}

// Typing uses the last valid value; leaving the edit or Return limits a number to the range
// and puts back the value in use for anything else, so screen, files and preset agree.
TEST_F(NoiseTest, EditsShowWhatTheyUseWhenEditingEnds) {
    struct Case {
        const char* name;
        NumericControl& (WindowProbe::*control)() const;
        const char* typed;
        const char* shown;  // after editing ended
        std::function<int32_t(const Document&)> used;
        int32_t value;
    };
    const Case cases[] = {
        {"channel 300", &WindowProbe::BrickGreen, "300", "255",
         [](const Document& d) { return GetGreen(d.Tile.Params.BrickColor); }, 255},
        {"channel -4", &WindowProbe::PlateRed, "-4", "0",
         [](const Document& d) { return GetRed(d.Tile.Params.PlateColor); }, 0},
        {"channel text", &WindowProbe::SeamBlue, "abc", "30",
         [](const Document& d) { return GetBlue(d.Tile.Params.SeamColor); }, 30},
        {"mortar 5", &WindowProbe::MortarSize, "5", "2",
         [](const Document& d) { return d.Tile.Params.MortarSize; }, 2},
        {"seam -1", &WindowProbe::SeamSize, "-1", "0",
         [](const Document& d) { return d.Tile.Params.SeamSize; }, 0},
    };
    for (bool by_return : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (by_return ? ", Return" : ", Tab"));
            MainWindow& form = Start();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            QLineEdit* edit = (Ui(form).*c.control)().edit;
            TypeOver(edit, c.typed);
            EXPECT_EQ(edit->text(), c.typed) << "typing shows what was typed";
            QTest::keyClick(edit, by_return ? Qt::Key_Return : Qt::Key_Tab);
            EXPECT_EQ(edit->text(), c.shown);
            EXPECT_EQ(c.used(Ui(form).Doc()), c.value);
            // The typing and its end are one step.
            EXPECT_LE(Ui(form).History().Stack().count(), 1);
            ExpectCommandLineGivesTheExportedTiles(
                QString("ended %1 %2").arg(c.name).arg(by_return));
        }
    }
}

}  // namespace
}  // namespace tessarine::testing
