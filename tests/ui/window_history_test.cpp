// Undo and redo through the real window: every kind of step the user takes, with the controls
// and the views following, and the keys that reach them whichever control has the focus.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

#include "presets/preset_writer.h"
#include "tessarine_version.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Runs each way of changing the document through real widgets and checks that undo and redo
// restore what the user sees. Two snapshots of the visible state, one on each side of a step, are
// what the undo and redo checks compare against. Other tests look at the undo stack itself, to
// show that a run of typing is one step and that an action without effect adds none. The last
// tests hold the command table against the menus, the preset list's context menu, the map window's
// toolbar and the help text. The table-driven undo tests start a new window for every case, so no
// case inherits another's history.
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
    // The braces fill Seen by position, so the values must stay in the order of its members.
    // Several neighbours are strings, and swapping two of them would still compile.
    Seen SeenNow() {
        MainWindow& f = Form();
        return {BuildPresetText(Ui(f).Doc()),
                ChannelTexts(Ui(f).BrickRed(), Ui(f).BrickGreen(), Ui(f).BrickBlue()),
                Ui(f).MortarSize().edit->Text(),
                Ui(f).Factor(&TileParameters::NoiseChance).edit->Text(),
                Ui(f).TileSizeChoice()->ItemIndex(),
                Ui(f).PlatesList()->Text(),
                Ui(f).Tiles().Wall,
                Ui(f).Tiles().Floor,
                Ui(f).PreviewBitmap()};
    }
};

TEST_F(HistoryTest, CtrlZTakesBackEachKindOfStepAndCtrlYRedoesIt) {
    // Written before the first window starts, so that each window of the loop lists it. Its red of
    // 9 differs from the 3 typed below, so loading it is sure to change something.
    WriteFile(PresetFile("big"),
              "<size>64</size><brick_r>9</brick_r><mortar>2</mortar><plates>4</plates>");
    struct Case {
        const char* name;
        std::function<void()> step;
    };
    // The steps reach the window through Form() when they run. Each case replaces the window, so a
    // reference captured here would not outlive it.
    const Case cases[] = {
        {"mouse edit",
         [this] {
             ClickView({100, 10});
         }},
        {"load",
         [this] {
             ClickPreset("big");
             Click(Ui(Form()).LoadButton());
         }},
        {"reset", [this] { Click(Ui(Form()).ResetButton()); }},
        {"tile size", [this] { ChooseTileSize(48); }},
        {"plates", [this] { ChoosePlates(0); }},
        {"colour dialog",
         [this] {
             // The answer has to be queued before the click, because the dialog is asked for while
             // the click is handled.
             dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {}});
             QTest::mouseClick(Ui(Form()).BrickPanel(), Qt::LeftButton);
         }},
        {"brighten", [this] { Click(Ui(Form()).BrightenMortar()); }},
        {"arrow",
         [this] { QTest::mouseClick(Ui(Form()).MortarSize().upDown->UpArrow(), Qt::LeftButton); }},
        {"new noise", [this] { Click(Ui(Form()).CreateTilesButton()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture sets its rendering counters back to 0 for the new window, but the scripted
        // dialogs are shared by all cases.
        MainWindow& form = Start();
        // Edited first, so that a reset or a load has something to throw away.
        TypeOver(Ui(form).BrickRed().edit, "3");
        ClickView({100, 60}, Qt::RightButton, Qt::ControlModifier);
        const Seen before = SeenNow();
        c.step();
        const Seen after = SeenNow();
        // A step without effect would let the undo and redo checks pass for nothing. The assertion
        // leaves the whole test, so the cases after it do not run.
        ASSERT_NE(after, before) << "the step changed nothing";

        // Counted after the step, so that the difference below belongs to the undo alone: exactly
        // one rendering, not one for each part restored.
        const int regenerations = Regenerations();
        PressUndo(Ui(form).WallView());
        EXPECT_EQ(Regenerations(), regenerations + 1);
        EXPECT_TRUE(SeenNow() == before) << "undo did not bring everything back";

        // Undo went to the wall view and redo goes to the preset list, so the shortcuts have to
        // work from both.
        QTest::keyClick(Ui(form).PresetList(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(SeenNow() == after) << "redo did not bring the step back";
        // Undone once more, so that there is something to redo for the second shortcut.
        PressUndo(Ui(form).PresetList());
        QTest::keyClick(Ui(form).PresetList(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(SeenNow() == after) << "Ctrl+Shift+Z is redo too";
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(HistoryTest, ARunOfTypingIsUndoneAtOnceAndTheFocusedEditDoesNotUndoItself) {
    MainWindow& form = Start();
    const Seen before = SeenNow();
    QLineEdit* green = Ui(form).BrickGreen().edit;
    // The first key replaces the selected text, so the edit passes through 1, 12 and 128. Three
    // changes of the value must still make one step.
    TypeOver(green, "128");
    ASSERT_EQ(GetGreen(Ui(form).Doc().Tile.Params.BrickColor), 128);
    EXPECT_EQ(Ui(form).History().Stack().count(), 1);

    // The edit still has the focus: Ctrl+Z goes to the document, once, and the edit shows
    // what the document holds again instead of undoing its own typing.
    PressUndo(green);
    EXPECT_EQ(green->text(), "96");
    EXPECT_TRUE(SeenNow() == before);
    // Nothing left to undo means that the three keys went back together. A step left to redo means
    // that putting 96 into the edit was not recorded as a new change, which would have dropped it.
    EXPECT_FALSE(Ui(form).History().Stack().canUndo());
    EXPECT_TRUE(Ui(form).History().Stack().canRedo());
}

TEST_F(HistoryTest, WhatChangesNothingAddsNoStep) {
    // The setup brings the window to the point where the action has no effect: mortar size 2
    // before the up arrow, or one copy of the plate colour before the same copy again. Cases with
    // an empty setup rely on the state of a new window, such as tile size 32.
    const struct {
        const char* name;
        std::function<void(MainWindow&)> setup;
        std::function<void(MainWindow&)> action;
    } cases[] = {
        {"an arrow at the end of its range",
         [](MainWindow& f) { TypeOver(Ui(f).MortarSize().edit, "2"); },
         [](MainWindow& f) {
             QTest::mouseClick(Ui(f).MortarSize().upDown->UpArrow(), Qt::LeftButton);
         }},
        {"the default layout when it is the default", [](MainWindow&) {},
         [](MainWindow& f) { QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier); }},
        {"a copy of an equal colour", [](MainWindow& f) { Click(Ui(f).CopyFromPlate()); },
         [](MainWindow& f) { Click(Ui(f).CopyFromPlate()); }},
        {"a click on mortar", [](MainWindow&) {},
         [this](MainWindow&) {
             // The same height as the click at (100, 10) that changes the brick layout in other
             // tests, but here x meets a joint.
             ClickView({45, 10});
         }},
        {"text that is no number", [](MainWindow&) {},
         [](MainWindow& f) { TypeOver(Ui(f).SeamRed().edit, "x"); }},
        {"the item already chosen", [](MainWindow&) {},
         [this](MainWindow&) { ChooseTileSize(32); }},
        {"a cancelled colour dialog", [](MainWindow&) {},
         [](MainWindow& f) { QTest::mouseClick(Ui(f).SeamPanel(), Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& form = Start();
        c.setup(form);
        // Taken after the setup, which may add steps of its own.
        const int steps = Ui(form).History().Stack().count();
        const Document before = Ui(form).Doc();
        c.action(form);
        EXPECT_EQ(Ui(form).History().Stack().count(), steps);
        // The count alone is not enough: a change merged into the previous step would leave it as
        // it was.
        EXPECT_PRED2(SameContent, Ui(form).Doc(), before);
    }
}

TEST_F(HistoryTest, MenuCommandsShowTheirShortcuts) {
    MainWindow& form = Start();
    const struct {
        QAction* action;
        const char* text;
        // All shortcuts in the order the action holds them, joined by ", "; empty for an item
        // without any.
        const char* keys;
    } cases[] = {
        {Ui(form).Action(CommandId::SavePreset), "Save preset", "Ctrl+S"},
        {Ui(form).Action(CommandId::ExportTiles), "Export tiles", "Alt+E"},
        {Ui(form).Action(CommandId::ExportTilesAs), "Export tiles as…", ""},
        {Ui(form).Action(CommandId::ExportTileset), "Export tileset…", "Ctrl+Shift+E"},
        {Ui(form).Action(CommandId::OpenDataFolder), "Open data folder", "Ctrl+O"},
        {Ui(form).Action(CommandId::Quit), "Quit", "Ctrl+Q"},
        {Ui(form).Action(CommandId::Undo), "Undo", "Ctrl+Z"},
        {Ui(form).Action(CommandId::Redo), "Redo", "Ctrl+Y, Ctrl+Shift+Z"},
        {Ui(form).Action(CommandId::DefaultBrickLayout), "Default brick layout", "Ctrl+R"},
        {Ui(form).Action(CommandId::ResetToDefaults), "Reset to defaults", ""},
        {Ui(form).Action(CommandId::NewNoise), "Create tiles", "F5"},
        {Ui(form).Action(CommandId::KeepNoise), "Keep noise while editing", "Ctrl+K"},
        {Ui(form).Action(CommandId::NoiseSeed), "Noise seed…", "Ctrl+Shift+K"},
        {Ui(form).Action(CommandId::KeyboardHelp), "Keyboard and mouse", ""},
        {Ui(form).Action(CommandId::FieldHelp), "Fields", ""},
        {Ui(form).Action(CommandId::About), "About Tessarine", ""},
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
    // This must follow the loop, which expects the plain "Undo" of an empty history.
    EXPECT_EQ(Ui(form).Action(CommandId::Undo)->text(), "Undo Brick layout");
    EXPECT_TRUE(Ui(form).Action(CommandId::Undo)->isEnabled());
    EXPECT_FALSE(Ui(form).Action(CommandId::Redo)->isEnabled());
}

// The command table is the one place a command is written: each row of the menu bar must be
// what the menu bar shows (in its menu, with its shortcuts) and what Help > "Keyboard and
// mouse" lists; each row of the preset list what its context menu shows, and each row of the
// map window what its toolbar shows.
TEST_F(HistoryTest, TheCommandTableIsWhatTheMenusAndTheHelpShow) {
    MainWindow& form = Start();
    QStringList menuTitles;
    for (QAction* entry : form.menuBar()->actions())
        menuTitles.append(entry->text());
    // The titles include their mnemonic marks. "Ed&it" answers to Alt+I, which leaves Alt+E to the
    // export command.
    EXPECT_EQ(menuTitles, (QStringList{"&File", "Ed&it", "&Noise", "&Palette", "&View", "&Help"}));
    const QString help = MainWindow::KeyboardHelpText();
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const Command& command = kCommands[i];
        SCOPED_TRACE(command.Text);
        EXPECT_EQ(static_cast<size_t>(command.Id), i) << "rows are in the order of CommandId";
        QStringList table;
        for (const char* key : command.Keys) {
            // Unused key slots are null. The others are compared with QKeySequence::toString(), so
            // the table must spell keys in its portable form, such as "Ctrl+Shift+Z".
            if (key) table.append(QString::fromLatin1(key));
        }
        if (command.Place != CommandPlace::MenuBar) {
            QList<QAction*> place;
            if (command.Place == CommandPlace::PresetList) {
                place = Ui(form).PresetMenu()->actions();
            } else {
                // The map window is opened first, so that there is a toolbar to search. This
                // happens again for each map row.
                Ui(form).Action(CommandId::Map)->trigger();
                place = Ui(form).Map()->findChild<QToolBar*>()->actions();
            }
            const auto item = std::find_if(place.begin(), place.end(), [&](QAction* a) {
                return a->text() == QString::fromUtf8(command.Text);
            });
            // Must stop here when nothing was found, since the iterator is dereferenced next.
            ASSERT_NE(item, place.end()) << "in its own place";
            QStringList keys;
            for (const QKeySequence& key : (*item)->shortcuts())
                keys.append(key.toString());
            EXPECT_EQ(keys, table);
            EXPECT_EQ((*item)->isCheckable(), command.Checkable);
            // Rows outside the menu bar are done: the menu and help checks below do not apply to
            // them.
            continue;
        }
        QAction* action = Ui(form).Action(command.Id);
        ASSERT_NE(action, nullptr);
        // Holds for Undo only while the history is empty, so nothing in this test may edit the
        // document before this point.
        EXPECT_EQ(action->text(), QString::fromUtf8(command.Text));
        QMenu* menu = nullptr;
        for (QAction* entry : form.menuBar()->actions()) {
            // Compared with the mnemonic mark included, so the table has to write "Ed&it" just as
            // the menu bar does. With no match the menu stays null and the assertion below stops
            // the test.
            if (entry->text() == QString::fromUtf8(command.Menu)) menu = entry->menu();
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(action)) << "in its own menu";
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys.append(key.toString());
        EXPECT_EQ(keys, table);
        // For Redo the line must start with "  Ctrl+Y or Ctrl+Shift+Z  ". The two closing spaces
        // keep a row from matching a line that lists further keys after its own.
        if (!keys.isEmpty()) {
            // The help's line for the item begins with the keys the menu shows and names the
            // item as the menu does, without its "…".
            const QString start = QStringLiteral("  ") + keys.join(QStringLiteral(" or ")) + "  ";
            const QStringList lines = help.split(QLatin1Char('\n'));
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const QString& l) { return l.startsWith(start); });
            ASSERT_NE(line, lines.end()) << start.toStdString();
            // text() returns a copy, so removing the ellipsis leaves the action alone. The line
            // may say more than the name, as in "Create tiles (new noise)".
            EXPECT_TRUE(line->contains(action->text().remove(QChar(0x2026))))
                << line->toStdString();
        }
    }
    // Written out here instead of built from the table, so a wrong key in the table itself shows
    // up for these four commands.
    for (const char* line : {"  Ctrl+Y or Ctrl+Shift+Z  Redo\n", "  F5  Create tiles (new noise)\n",
                             "  Ctrl+O  Open data folder\n", "  Alt+E  Export tiles\n"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(line))) << line;
    }
}

TEST_F(HistoryTest, HelpListsTheWallViewClicksAndAboutShowsTheVersion) {
    MainWindow& form = Start();
    Ui(form).Action(CommandId::KeyboardHelp)->trigger();
    Ui(form).Action(CommandId::About)->trigger();
    // Exactly one message for each command, in the order triggered: the help at index 0, the about
    // text at index 1. The assertion guards both accesses below.
    ASSERT_EQ(dialogs_.information.size(), 2u);
    for (const char* line :
         {"Left click on a brick: narrow it", "Ctrl + right click on a row", "Ctrl+Z  Undo",
          "Ctrl+Shift+K  Noise seed", "Ctrl+Shift+E  Export tileset"}) {
        EXPECT_TRUE(dialogs_.information[0].contains(line)) << line;
    }
    EXPECT_TRUE(dialogs_.information[1].contains(QStringLiteral("Tessarine " TESSARINE_VERSION)));
    // The about text also names the data folder, here the temporary one of this test.
    EXPECT_TRUE(dialogs_.information[1].contains(folders_.Root));
}

}  // namespace
}  // namespace tessarine::testing
