// Rename and Duplicate a preset from the preset list: F2 and the list's context menu, the
// name rules and the question of Save, and what stays when a file cannot be touched.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QStatusBar>

#include "io/atomic_write.h"
#include "settings/file_messages.h"
#include "support/file_test_helpers.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using filetest::ImmutableFile;
using filetest::RunningAsRoot;
using filetest::Snapshot;
using filetest::Tree;

// A test puts preset files on disk, selects one with ClickPreset(), runs Copy() and then checks
// the outcome from several sides: the files, the list and its selection, the status bar and the
// calls recorded in dialogs_.
class PresetRenameTest : public WindowTest {
  protected:
    // Two presets whose bytes tell them apart, the window started on them.
    MainWindow& StartWithPresets() {
        // Written before Start(), so that the window lists them as it comes up; for presets
        // written later the tests call RefreshPresetList(). The lines end in CR LF, so a byte
        // comparison also shows that the file was copied as it is, not parsed and saved anew.
        WriteFile(PresetFile("stone"), "<size>48</size>\r\n");
        WriteFile(PresetFile("wall"), "<size>64</size>\r\n");
        return Start();
    }

    // Rename (F2 in the list) or Duplicate (its context menu item) of the selected preset,
    // answering the name box with `entered` (nothing: Cancel).
    void Copy(bool rename, const std::optional<QString>& entered) {
        // The answer must be waiting before the key or the menu item, as the name box is asked and
        // answered inside that call. When the window refuses to ask, the answer stays queued and
        // the test has to clear it.
        dialogs_.inputAnswers.push_back(entered);
        if (rename) {
            ListBox* list = Ui(Form()).PresetList();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
        } else {
            MenuItem("Duplicate…")->trigger();
        }
    }

    // Finds an item by its exact text, the "…" character included. The menu need not be open,
    // since QAction::trigger() works without it. A text not found fails the test and gives
    // nullptr.
    QAction* MenuItem(const QString& text) {
        for (QAction* action : Ui(Form()).PresetMenu()->actions()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    QString Status() { return Form().statusBar()->currentMessage(); }
    QStringList Listed() { return Ui(Form()).PresetList()->Items(); }
    QString Selected() { return Ui(Form()).PresetList()->SelectedText(); }
};

TEST_F(PresetRenameTest, F2RenamesTheSelectedPresetAndSelectsTheResult) {
    MainWindow& form = StartWithPresets();
    const Document shown = Ui(form).Doc();
    ClickPreset("stone");
    // The blanks and the tab around the name are trimmed before it is used: "  slate\t" gives the
    // file, list entry and status text "slate".
    Copy(true, "  slate\t");
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    const ScriptedDialogs::InputCall& call = dialogs_.inputCalls[0];
    EXPECT_EQ(call.title, "Rename preset");
    EXPECT_EQ(call.prompt, "Enter a new name for the preset \"stone\"");
    EXPECT_EQ(call.initial, "stone");
    EXPECT_EQ(call.maxLength, 255);

    EXPECT_EQ(ReadFile(PresetFile("slate")), "<size>48</size>\r\n");
    EXPECT_FALSE(QFileInfo::exists(PresetFile("stone")));
    EXPECT_EQ(Listed(), (QStringList{"slate", "wall"}));
    EXPECT_EQ(Selected(), "slate");
    EXPECT_EQ(Status(), "Renamed preset \"stone\" to \"slate\"");
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(Ui(form).Doc(), shown) << "renaming loads nothing";

    // Help > "Keyboard and mouse" names the key.
    EXPECT_TRUE(MainWindow::KeyboardHelpText().contains("F2 renames"));
}

TEST_F(PresetRenameTest, ContextMenuActsOnThePresetUnderThePointer) {
    MainWindow& form = StartWithPresets();
    ListBox* list = Ui(form).PresetList();
    // Selected first so that the right click on row 1 has something to change: "wall" as the
    // selection afterwards shows that the menu's target follows the pointer, not the earlier
    // selection.
    ClickPreset("stone");
    auto open_menu_at = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    };
    open_menu_at(PresetRow(1));
    QMenu* menu = Ui(form).PresetMenu();
    EXPECT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* action : menu->actions()) {
        items.append(action->text());
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(items, (QStringList{"Rename…", "Duplicate…"}));
    EXPECT_EQ(MenuItem("Rename…")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(Selected(), "wall");

    Copy(false, "wall copy");
    menu->hide();
    EXPECT_EQ(dialogs_.inputCalls.back().title, "Duplicate preset");
    EXPECT_EQ(dialogs_.inputCalls.back().initial, "wall");
    EXPECT_EQ(ReadFile(PresetFile("wall copy")), "<size>64</size>\r\n");
    EXPECT_EQ(ReadFile(PresetFile("wall")), "<size>64</size>\r\n");
    EXPECT_EQ(Listed(), (QStringList{"stone", "wall", "wall copy"}));
    EXPECT_EQ(Selected(), "wall copy");
    EXPECT_EQ(Status(), "Duplicated preset \"wall\" as \"wall copy\"");

    dialogs_.inputAnswers.push_back("plaster");
    MenuItem("Rename…")->trigger();
    EXPECT_EQ(Listed(), (QStringList{"plaster", "stone", "wall"}));
    EXPECT_EQ(Selected(), "plaster");

    // Below the last item, with nothing selected, the menu offers nothing.
    list->SetItemIndex(-1);
    // Three pixels above the bottom edge, past the three rows, so that no item lies under the
    // pointer.
    open_menu_at(QPoint(5, list->viewport()->height() - 3));
    EXPECT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isEnabled());
    menu->hide();
    EXPECT_EQ(dialogs_.inputCalls.size(), 2u);
}

TEST_F(PresetRenameTest, CancelABlankNameOrTheSameNameChangeNothing) {
    MainWindow& form = StartWithPresets();
    const Tree files = Snapshot(folders_.Root);
    struct Case {
        std::optional<QString> entered;
        bool same;  // the preset's own name, which the status bar points out
    };
    const Case cases[] = {
        {std::nullopt, false},
        {QString(" \t "), false},
        {QString("stone"), true},
        {QString("  stone "), true},
    };
    for (bool rename : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entered.value_or("<cancel>").toStdString() + (rename ? " rename" : ""));
            // A cancelled or blank name is expected to leave the status bar empty. Without the
            // clearing, the "already named" text from the end of the rename round would still be
            // there when the duplicate round starts with Cancel.
            form.statusBar()->clearMessage();
            ClickPreset("stone");
            Copy(rename, c.entered);
            // The preset's own name is compared after trimming: "  stone " counts as "stone" and
            // gets the hint for its mode, while " \t " trims to nothing and is passed over
            // silently like Cancel.
            const QString status = !c.same  ? QString()
                                   : rename ? "The preset is already named \"stone\""
                                            : "A copy of \"stone\" needs another name";
            EXPECT_EQ(Status(), status);
            EXPECT_TRUE(Snapshot(folders_.Root) == files);
            EXPECT_EQ(Listed(), (QStringList{"stone", "wall"}));
            EXPECT_EQ(Selected(), "stone");
        }
    }
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(dialogs_.unanswered.empty());
}

TEST_F(PresetRenameTest, NamesSaveRefusesAreRefusedAndReported) {
    StartWithPresets();
    const Tree files = Snapshot(folders_.Root);
    struct Case {
        const char* entered;
        const char* error;
    };
    // The messages quote the name after trimming, so " .. " is reported as "..": surrounding
    // blanks do not get a reserved name past the check.
    const Case cases[] = {
        {"a/b", "The preset name \"a/b\" contains \"/\", which a file name cannot hold"},
        {" .. ", "The preset name \"..\" is reserved for folders"},
        {".", "The preset name \".\" is reserved for folders"},
    };
    for (bool rename : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.entered) + (rename ? " rename" : ""));
            ClickPreset("stone");
            Copy(rename, QString(c.entered));
            ASSERT_FALSE(dialogs_.errors.empty());
            EXPECT_EQ(dialogs_.errors.back(), c.error);
            EXPECT_TRUE(Snapshot(folders_.Root) == files);
            EXPECT_EQ(Listed(), (QStringList{"stone", "wall"}));
            EXPECT_EQ(Selected(), "stone");
        }
    }
}

TEST_F(PresetRenameTest, ANameInUseAsksFirstWithNoPreselectedAndOnlyYesReplacesIt) {
    MainWindow& form = StartWithPresets();
    for (bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "duplicate");
        // Put back for each round: the rename round ends with "stone" gone and "wall" holding size
        // 48, while the duplicate round needs both as they were at first.
        WriteFile(PresetFile("stone"), "<size>48</size>\r\n");
        WriteFile(PresetFile("wall"), "<size>64</size>\r\n");
        form.RefreshPresetList();
        dialogs_.questions.clear();
        dialogs_.preselectedAnswers.clear();
        ClickPreset("stone");
        // The first try is answered No and must leave both files untouched; the second, answered
        // Yes, puts size 48 in "wall". Then a rename removes "stone" and a duplicate keeps it,
        // hence `!rename` in the check.
        dialogs_.yesNoAnswers.push_back(false);
        Copy(rename, " wall ");
        ASSERT_EQ(dialogs_.questions.size(), 1u);
        EXPECT_EQ(dialogs_.questions[0], "A preset named \"wall\" exists already.\n\nReplace it?");
        EXPECT_EQ(dialogs_.preselectedAnswers[0], UserDialogs::Answer::No);
        EXPECT_EQ(ReadFile(PresetFile("wall")), "<size>64</size>\r\n");
        EXPECT_EQ(ReadFile(PresetFile("stone")), "<size>48</size>\r\n");
        EXPECT_EQ(Selected(), "stone");

        dialogs_.yesNoAnswers.push_back(true);
        Copy(rename, "wall");
        EXPECT_EQ(dialogs_.questions.size(), 2u);
        EXPECT_EQ(ReadFile(PresetFile("wall")), "<size>48</size>\r\n");
        EXPECT_EQ(QFileInfo::exists(PresetFile("stone")), !rename);
        EXPECT_EQ(Listed(), rename ? QStringList{"wall"} : (QStringList{"stone", "wall"}));
        EXPECT_EQ(Selected(), "wall");
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(PresetRenameTest, RenamingToAnotherCaseIsAnotherPresetHereAsForSave) {
    StartWithPresets();
    ClickPreset("stone");
    // Names are compared with case, on a file system that tells case apart: "Stone" is neither the
    // preset's own name nor one in use, so the rename goes through without a question.
    Copy(true, "Stone");
    EXPECT_TRUE(dialogs_.questions.empty()) << "no preset of that case yet";
    EXPECT_EQ(Listed(), (QStringList{"Stone", "wall"}));
    EXPECT_EQ(Selected(), "Stone");
    EXPECT_EQ(ReadFile(PresetFile("Stone")), "<size>48</size>\r\n");

    // With both cases there, the other one is a preset of that name, and is asked about.
    WriteFile(PresetFile("STONE"), "upper");
    // The folder now holds STONE, Stone and wall. Renaming the first to the second replaces a
    // different file, so it asks, and afterwards two presets are left, with "upper" in "Stone".
    Form().RefreshPresetList();
    ClickPreset("STONE");
    dialogs_.yesNoAnswers.push_back(true);
    Copy(true, "Stone");
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(ReadFile(PresetFile("Stone")), "upper");
    EXPECT_EQ(Listed(), (QStringList{"Stone", "wall"}));
    EXPECT_EQ(Selected(), "Stone");
}

TEST_F(PresetRenameTest, ALinkAtTheNewNameIsReplacedAndTheStatusSaysSo) {
    StartWithPresets();
    const QString target = ProgramPath("elsewhere.txt");
    WriteFile(target, "keep me");
    ASSERT_TRUE(QFile::link(target, PresetFile("linked")));
    Form().RefreshPresetList();
    ClickPreset("stone");
    dialogs_.yesNoAnswers.push_back(true);
    Copy(true, "linked");
    // The link itself makes way for a plain file. Writing through it would have put the preset's
    // text into elsewhere.txt, outside the preset folder.
    EXPECT_FALSE(QFileInfo(PresetFile("linked")).isSymLink());
    EXPECT_EQ(ReadFile(PresetFile("linked")), "<size>48</size>\r\n");
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_EQ(Status(), "Renamed preset \"stone\" to \"linked\"; " +
                            LinkNotice({PresetFile("linked"), target}));
}

TEST_F(PresetRenameTest, APresetThatVanishedIsNotAskedAboutAndTheListIsReadAgain) {
    MainWindow& form = StartWithPresets();
    for (bool rename : {true, false}) {
        WriteFile(PresetFile("stone"), "x");
        form.RefreshPresetList();
        ClickPreset("stone");
        // Removed behind the window's back, so the list still shows and selects "stone". The
        // window has to look for the file before it opens the name box.
        ASSERT_TRUE(QFile::remove(PresetFile("stone")));
        Copy(rename, "slate");
        dialogs_.inputAnswers.clear();
        EXPECT_TRUE(dialogs_.inputCalls.empty());
        EXPECT_EQ(Status(), "The preset \"stone\" is no longer in " +
                                QDir::toNativeSeparators(folders_.Presets) +
                                "; the list is read again");
        EXPECT_EQ(Listed(), QStringList{"wall"});
        EXPECT_FALSE(QFileInfo::exists(PresetFile("slate")));
    }
    // Nothing selected: nothing to ask about.
    Copy(true, "slate");
    dialogs_.inputAnswers.clear();
    EXPECT_TRUE(dialogs_.inputCalls.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(PresetRenameTest, AReadOnlyPresetFolderRefusesBothAndKeepsThePreset) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    StartWithPresets();
    // Mode 0555 takes away the write permission of the folder, so no entry can be made or deleted
    // in it, while reading still works for the list and the snapshot.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0555), 0);
    const Tree files = Snapshot(folders_.Root);
    for (bool rename : {true, false}) {
        ClickPreset("stone");
        Copy(rename, "slate");
        ASSERT_FALSE(dialogs_.errors.empty());
        // Both modes fail with the same message, because a rename too begins by creating the new
        // file; "stone" would be removed only after that, so nothing is lost.
        EXPECT_EQ(dialogs_.errors.back(),
                  "Cannot create file " + PresetFile("slate") + ": Permission denied");
        EXPECT_TRUE(Snapshot(folders_.Root) == files);
        EXPECT_EQ(Listed(), (QStringList{"stone", "wall"}));
        EXPECT_EQ(Selected(), "stone");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0755), 0);
}

TEST_F(PresetRenameTest, AnOldFileThatCannotBeRemovedIsReportedAndBothAreListed) {
    StartWithPresets();
    // An immutable file can be read but not changed, renamed or deleted, even by root, so the copy
    // to "slate" succeeds and the removal of "stone" fails.
    ImmutableFile fixed(PresetFile("stone"));
    if (!fixed.Set()) GTEST_SKIP() << "no immutable flag on this file system";
    ClickPreset("stone");
    Copy(true, "slate");
    // A rename writes the new file first and removes the old one last. A failure in between leaves
    // the preset twice rather than not at all, with one error for both facts and the new name
    // selected.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0],
              "The preset was written as \"slate\", and \"stone\" is kept as well: Cannot delete "
              "file " +
                  PresetFile("stone") + ": Operation not permitted");
    EXPECT_EQ(ReadFile(PresetFile("slate")), "<size>48</size>\r\n");
    EXPECT_EQ(ReadFile(PresetFile("stone")), "<size>48</size>\r\n");
    EXPECT_EQ(Listed(), (QStringList{"slate", "stone", "wall"}));
    EXPECT_EQ(Selected(), "slate");
}

}  // namespace
}  // namespace tessarine::testing
