// The window without a mouse: the colour panels in the tab order, the preset list's keys, and
// the status bar saying what the quiet actions did.

#include <gtest/gtest.h>

#include <QStatusBar>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Works the window by key presses sent to whichever widget has the focus, and checks the results
// in the document, the preset files, the scripted dialogs and the status bar. StartActive gives
// the focus tests an active window, and TabTo then walks the tab order from the current widget.
// Answers to dialogs are queued before the key that opens them. The export test needs no focus
// walk, so it uses plain Start and clicks the export button.
class KeyboardOnlyTest : public WindowTest {
  protected:
    // Being on screen is not enough: QApplication::focusWidget() is null while no window of the
    // program is active, and TabTo relies on it.
    MainWindow& StartActive() {
        MainWindow& form = Start();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    // Tab from the focused control until `target` has the focus; false when a whole round of
    // the tab order never reaches it.
    bool TabTo(QWidget* target) {
        // The limit of 200 presses ends the walk when the target is not in the tab order. The
        // focus is tested before each press, so a target that already has it needs none.
        for (int i = 0; i < 200; ++i) {
            if (QApplication::focusWidget() == target) return true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Form(),
                            Qt::Key_Tab);
        }
        // Covers the last press, which the loop no longer tests.
        return QApplication::focusWidget() == target;
    }
};

TEST_F(KeyboardOnlyTest, EveryColourPanelIsReachedByTabAndOpensWithSpaceOrReturn) {
    MainWindow& form = StartActive();
    // Qt::Key_Return is the main Return key and Qt::Key_Enter the one on the keypad, so both are
    // tried.
    const struct {
        ColorPanel* panel;
        ColorGroup group;
        Qt::Key key;
    } cases[] = {
        {Ui(form).BrickPanel(), ColorGroup::Brick, Qt::Key_Space},
        {Ui(form).MortarPanel(), ColorGroup::Mortar, Qt::Key_Return},
        {Ui(form).PlatePanel(), ColorGroup::Plate, Qt::Key_Enter},
        {Ui(form).SeamPanel(), ColorGroup::Seam, Qt::Key_Space},
    };
    Ui(form).ResetButton()->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        ASSERT_TRUE(TabTo(c.panel)) << "the panel is not in the tab order";
        dialogs_.colorAnswers.push_back({MakeColor(9, 8, 7), {}});
        // One key press must open exactly one dialog, so the count is compared with the one just
        // before it.
        const size_t calls = dialogs_.colorCalls.size();
        QTest::keyClick(c.panel, c.key);
        ASSERT_EQ(dialogs_.colorCalls.size(), calls + 1);
        EXPECT_EQ(GroupColor(Ui(form).Doc().Tile.Params, c.group), MakeColor(9, 8, 7));
    }
    // The panels come in reading order: brick, mortar, plate, seam.
    Ui(form).ResetButton()->setFocus();
    // TabTo would also find panels in the wrong order by going round again, so the order is
    // recorded here in a single walk from the reset button.
    std::vector<QWidget*> met;
    for (int i = 0; i < 200 && met.size() < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (qobject_cast<ColorPanel*>(QApplication::focusWidget()))
            met.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(met, (std::vector<QWidget*>{Ui(form).BrickPanel(), Ui(form).MortarPanel(),
                                          Ui(form).PlatePanel(), Ui(form).SeamPanel()}));
}

TEST_F(KeyboardOnlyTest, ReturnInThePresetListLoadsAndDeleteAsksToDelete) {
    WriteFile(PresetFile("alpha"), "<size>48</size>\r\n");
    WriteFile(PresetFile("beta"), "<size>64</size>\r\n");
    MainWindow& form = StartActive();
    ListBox* list = Ui(form).PresetList();
    list->setFocus();
    // Down and then Up end on the first row whether Down itself landed on the first row or the
    // second.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);  // the first item, selected
    ASSERT_EQ(list->SelectedText(), "alpha");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(form.statusBar()->currentMessage(), "Loaded preset \"alpha\"");

    // Moving the selection must not load: beta holds size 64, and the last check of the test still
    // expects 48 from alpha.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->SelectedText(), "beta");
    dialogs_.yesNoAnswers.push_back(false);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0], "Really delete this preset?\n\n\"beta\"");
    // The answer was no, so the file stays, and beta stays selected for the second Delete.
    EXPECT_TRUE(QFileInfo(PresetFile("beta")).isFile());

    dialogs_.yesNoAnswers.push_back(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(PresetFile("beta")));
    EXPECT_EQ(list->Items(), QStringList{"alpha"});
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48) << "deleting loads nothing";
}

TEST_F(KeyboardOnlyTest, ExportSaysWhatItWroteAndWhetherAFileManagerOpened) {
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a file manager opens" : "no file manager");
        MainWindow& form = Start();
        // Set after the window has started and before the click that asks for a file manager.
        dialogs_.shellOpens = opens;
        Click(Ui(form).ExportButton());
        QString expected = "Exported Wall.bmp, Wall_top.bmp and Floor.bmp to " + folders_.Tiles;
        if (!opens) expected += "; no file manager could be opened";
        EXPECT_EQ(form.statusBar()->currentMessage(), expected);
        // A missing file manager is reported in the status bar only, not in an error box, because
        // the files were still written.
        EXPECT_TRUE(dialogs_.errors.empty());
    }
    // Ctrl+O says so too when nothing could open the folder.
    QTest::keyClick(&Form(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Form().statusBar()->currentMessage(),
              "No file manager could be opened for " + folders_.Root);
}

}  // namespace
}  // namespace tessarine::testing
