// Undo and redo through the real window: every kind of step the user takes, with the controls
// and the views following, and the keys that reach them whichever control has the focus.

#include <gtest/gtest.h>

#include <QAction>

#include "presets/preset_writer.h"
#include "tessarine_version.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class HistoryTest : public WindowTest {
  protected:
    // Ctrl+Z as the user presses it, into whatever has the focus.
    void PressUndo(QWidget* at) { QTest::keyClick(at, Qt::Key_Z, Qt::ControlModifier); }

    // Everything the user can see of the document: its preset text, the edits and selectors,
    // and the pixels of the three views.
    struct Seen {
        std::string preset;
        QString brick, mortarSize, noiseChance;
        int tileSizeItem;
        QString plates;
        Bitmap wall, floor, preview;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen SeenNow() {
        TForm1& f = Form();
        return {BuildPresetText(f.Doc()),
                ChannelTexts(f.BrickColorR, f.BrickColorG, f.BrickColorB),
                f.MortarSize.edit->Text(),
                f.FactorControl(&TileParameters::NoiseChance).edit->Text(),
                f.TileSize_RadioGroup->ItemIndex(),
                f.Plates_ComboBox->Text(),
                f.Tiles.Wall,
                f.Tiles.Floor,
                f.PreviewBitmap()};
    }
};

TEST_F(HistoryTest, CtrlZTakesBackEachKindOfStepAndCtrlYRedoesIt) {
    WriteFile(PresetFile("big"),
              "<size>64</size><brick_r>9</brick_r><mortar>2</mortar><plates>4</plates>");
    struct Case {
        const char* name;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"mouse edit",
         [this] {
             ClickView({100, 10});
         }},
        {"load",
         [this] {
             ClickPreset("big");
             Click(Form().Load_Button);
         }},
        {"reset", [this] { Click(Form().Reset_Button); }},
        {"tile size", [this] { ChooseTileSize(48); }},
        {"plates", [this] { ChoosePlates(0); }},
        {"colour dialog",
         [this] {
             dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {}});
             QTest::mouseClick(Form().BrickColor_Panel, Qt::LeftButton);
         }},
        {"brighten", [this] { Click(Form().BrightenMortar_Button); }},
        {"arrow",
         [this] { QTest::mouseClick(Form().MortarSize.upDown->UpArrow(), Qt::LeftButton); }},
        {"new noise", [this] { Click(Form().CreateTiles_Button); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& form = Start();
        // Edited first, so that a reset or a load has something to throw away.
        TypeOver(form.BrickColorR.edit, "3");
        ClickView({100, 60}, Qt::RightButton, Qt::ControlModifier);
        const Seen before = SeenNow();
        c.step();
        const Seen after = SeenNow();
        ASSERT_NE(after, before) << "the step changed nothing";

        const int regenerations = Regenerations();
        PressUndo(form.Zoom1_PaintBox);
        EXPECT_EQ(Regenerations(), regenerations + 1);
        EXPECT_TRUE(SeenNow() == before) << "undo did not bring everything back";

        QTest::keyClick(form.Presets_ListBox, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(SeenNow() == after) << "redo did not bring the step back";
        PressUndo(form.Presets_ListBox);
        QTest::keyClick(form.Presets_ListBox, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(SeenNow() == after) << "Ctrl+Shift+Z is redo too";
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(HistoryTest, ARunOfTypingIsUndoneAtOnceAndTheFocusedEditDoesNotUndoItself) {
    TForm1& form = Start();
    const Seen before = SeenNow();
    QLineEdit* green = form.BrickColorG.edit;
    TypeOver(green, "128");
    ASSERT_EQ(GetGreen(form.Doc().Tile.Params.BrickColor), 128);
    EXPECT_EQ(form.History().Stack().count(), 1);

    // The edit still has the focus: Ctrl+Z goes to the document, once, and the edit shows
    // what the document holds again instead of undoing its own typing.
    PressUndo(green);
    EXPECT_EQ(green->text(), "96");
    EXPECT_TRUE(SeenNow() == before);
    EXPECT_FALSE(form.History().Stack().canUndo());
    EXPECT_TRUE(form.History().Stack().canRedo());
}

TEST_F(HistoryTest, WhatChangesNothingAddsNoStep) {
    const struct {
        const char* name;
        std::function<void(TForm1&)> setup;
        std::function<void(TForm1&)> action;
    } cases[] = {
        {"an arrow at the end of its range", [](TForm1& f) { TypeOver(f.MortarSize.edit, "2"); },
         [](TForm1& f) { QTest::mouseClick(f.MortarSize.upDown->UpArrow(), Qt::LeftButton); }},
        {"the default layout when it is the default", [](TForm1&) {},
         [](TForm1& f) { QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier); }},
        {"a copy of an equal colour", [](TForm1& f) { Click(f.CopyFromPlate_Button); },
         [](TForm1& f) { Click(f.CopyFromPlate_Button); }},
        {"a click on mortar", [](TForm1&) {},
         [this](TForm1&) {
             ClickView({45, 10});
         }},
        {"text that is no number", [](TForm1&) {},
         [](TForm1& f) { TypeOver(f.SeamColorR.edit, "x"); }},
        {"the item already chosen", [](TForm1&) {}, [this](TForm1&) { ChooseTileSize(32); }},
        {"a cancelled colour dialog", [](TForm1&) {},
         [](TForm1& f) { QTest::mouseClick(f.SeamColor_Panel, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& form = Start();
        c.setup(form);
        const int steps = form.History().Stack().count();
        const Document before = form.Doc();
        c.action(form);
        EXPECT_EQ(form.History().Stack().count(), steps);
        EXPECT_PRED2(SameContent, form.Doc(), before);
    }
}

TEST_F(HistoryTest, MenuCommandsShowTheirShortcuts) {
    TForm1& form = Start();
    const struct {
        QAction* action;
        const char* text;
        const char* keys;
    } cases[] = {
        {form.SavePreset_Action, "Save preset", "Ctrl+S"},
        {form.ExportTiles_Action, "Export tiles", "Alt+E"},
        {form.ExportTilesAs_Action, "Export tiles as…", ""},
        {form.ExportTileset_Action, "Export tileset…", "Ctrl+Shift+E"},
        {form.OpenProgramFolder_Action, "Open program folder", "Ctrl+O"},
        {form.Quit_Action, "Quit", "Ctrl+Q"},
        {form.Undo_Action, "Undo", "Ctrl+Z"},
        {form.Redo_Action, "Redo", "Ctrl+Y, Ctrl+Shift+Z"},
        {form.DefaultBrickLayout_Action, "Default brick layout", "Ctrl+R"},
        {form.ResetToDefaults_Action, "Reset to defaults", ""},
        {form.CreateTiles_Action, "Create tiles", "F5"},
        {form.KeepNoise_Action, "Keep noise while editing", "Ctrl+K"},
        {form.NoiseSeed_Action, "Noise seed…", "Ctrl+Shift+K"},
        {form.KeyboardHelp_Action, "Keyboard and mouse", ""},
        {form.About_Action, "About Tessarine", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
        QStringList keys;
        for (const QKeySequence& key : c.action->shortcuts())
            keys.append(key.toString());
        EXPECT_EQ(keys.join(", "), c.keys);
    }
    // Undo names the step it takes back.
    ClickView({100, 10});
    EXPECT_EQ(form.Undo_Action->text(), "Undo Brick layout");
    EXPECT_TRUE(form.Undo_Action->isEnabled());
    EXPECT_FALSE(form.Redo_Action->isEnabled());
}

TEST_F(HistoryTest, HelpListsTheWallViewClicksAndAboutShowsTheVersion) {
    TForm1& form = Start();
    form.KeyboardHelp_Action->trigger();
    form.About_Action->trigger();
    ASSERT_EQ(dialogs_.information.size(), 2u);
    for (const char* line :
         {"Left click on a brick: narrow it", "Ctrl + right click on a row", "Ctrl+Z  Undo",
          "Ctrl+Shift+K  Noise seed", "Ctrl+Shift+E  Export tileset"}) {
        EXPECT_TRUE(dialogs_.information[0].contains(line)) << line;
    }
    EXPECT_TRUE(dialogs_.information[1].contains(QStringLiteral("Tessarine " TESSARINE_VERSION)));
    EXPECT_TRUE(dialogs_.information[1].contains(folders_.Root));
}

}  // namespace
}  // namespace tessarine::testing
