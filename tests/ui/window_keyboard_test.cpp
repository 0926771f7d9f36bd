// The window's keyboard shortcuts: seen before the focused control, handled once, and passed
// on to the control.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <functional>
#include <utility>
#include <vector>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Notes every key press that reaches a control, and how often the window had rendered by then.
// Modifier keys are left out: a click with Ctrl held also presses and lets go of Ctrl.
class KeyWitness : public QObject {
  public:
    KeyWitness(QObject* control, std::function<int()> regenerations)
        : regenerations_(std::move(regenerations)) {
        // Qt runs an installed filter before the control's own event handling, so each press is
        // noted before the control acts on it. Qt also drops the filter when the witness is
        // destroyed, which lets a test keep it as a local that dies before the control.
        control->installEventFilter(this);
    }
    struct Seen {
        int key;
        Qt::KeyboardModifiers modifiers;
        int regenerations;
    };
    std::vector<Seen> seen;

  protected:
    // Returns false on every path, so the witness only looks on; true would swallow the event and
    // the control would never get it.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift ||
                key->key() == Qt::Key_Alt) {
                return false;
            }
            // The count is read during the press itself. Read after the key click, it could not
            // tell whether the window acted before or after the control was reached.
            seen.push_back({key->key(), key->modifiers(), regenerations_()});
        }
        return false;
    }

  private:
    std::function<int()> regenerations_;  // how often the window has rendered
};

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, CtrlQClosesTheWindowEvenFromAnEdit) {
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        SCOPED_TRACE(modifiers.toInt());
        // Starts again in each round, because the round before closed the window.
        MainWindow& form = Start();
        QLineEdit* edit = Ui(form).BrickRed().edit;
        edit->setFocus();
        // Without this check, a window that was never shown would pass the test below.
        ASSERT_TRUE(form.isVisible());
        QTest::keyClick(edit, Qt::Key_Q, modifiers);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(KeyboardTest, LettersWithoutCtrlAreNoShortcuts) {
    MainWindow& form = Start();
    QLineEdit* edit = Ui(form).Factor(&TileParameters::NoiseChance).edit;
    TypeOver(edit, "qorsQ");
    EXPECT_EQ(edit->text(), "qorsQ");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs_.calls.empty());
    // The letters stay in the edit but make no number, so the document keeps its 40.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.NoiseChance, 40);
}

TEST_F(KeyboardTest, CtrlOOpensTheProgramFolder) {
    MainWindow& form = Start();
    QTest::keyClick(Ui(form).MortarSize().edit, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.shellPaths.size(), 1u);
    EXPECT_EQ(dialogs_.shellPaths[0], folders_.Root);
    EXPECT_TRUE(dialogs_.shellPaths[0].endsWith('/'));
    // Still the one rendering from the start: opening the folder draws nothing.
    EXPECT_EQ(Regenerations(), 1);
}

TEST_F(KeyboardTest, CtrlRRestoresTheBrickLayoutAndNothingElse) {
    MainWindow& form = Start();
    TypeOver(Ui(form).MortarSize().edit, "2");
    TypeOver(Ui(form).PlateGreen().edit, "200");
    TypeOver(Ui(form).Factor(&TileParameters::RoundCornerFactor).edit, "33");
    // The clicks change the joints, so there is a layout to restore: index 1 reads "7 22" after
    // them and "7 23" after Ctrl+R.
    ClickView({100, 10});
    ClickView({100, 60}, Qt::RightButton, Qt::ControlModifier);
    // Held by value, so it keeps the state from before Ctrl+R for the comparisons below.
    const Document edited = Ui(form).Doc();
    ASSERT_EQ(Joints(edited.Tile.Bricks, 1), "7 22");

    const int before = Regenerations();
    QTest::keyClick(Ui(form).WallView(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Regenerations(), before + 1);
    const Document after = Ui(form).Doc();
    EXPECT_TRUE(after.Tile.Params == edited.Tile.Params);
    EXPECT_EQ(after.MortarPosition, 2);
    EXPECT_EQ(Joints(after.Tile.Bricks, 1), "7 23");
    EXPECT_EQ(Joints(after.Tile.Bricks, 2), "14 30");  // the default for mortar 2
    // Covers the whole layout; the literal joints above would still catch a default that went
    // wrong on both sides of this comparison.
    EXPECT_EQ(LayoutText(after.Tile), DefaultLayoutText(Ui(form).Doc().Tile));
}

TEST_F(KeyboardTest, CtrlSSavesAPresetLikeTheButton) {
    MainWindow& form = Start();
    // Queued before the key, since keyClick returns only after the press has been handled.
    dialogs_.inputAnswers.push_back("keyed");
    QTest::keyClick(Ui(form).PresetList(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    EXPECT_EQ(dialogs_.inputCalls[0].title, "Save as preset");
    EXPECT_TRUE(QFileInfo(PresetFile("keyed")).isFile());
    EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "keyed");
}

TEST_F(KeyboardTest, F5RegeneratesWhateverModifiersAreHeld) {
    const Qt::KeyboardModifiers cases[] = {{},
                                           Qt::ControlModifier,
                                           Qt::ShiftModifier | Qt::AltModifier,
                                           Qt::ControlModifier | Qt::ShiftModifier};
    MainWindow& form = Start();
    for (Qt::KeyboardModifiers modifiers : cases) {
        SCOPED_TRACE(modifiers.toInt());
        const int before = Regenerations();
        // A copy of the picture before the key: the count alone would not show that the new wall
        // differs.
        const Bitmap wall = Ui(form).Tiles().Wall;
        QTest::keyClick(Ui(form).SeamBlue().edit, Qt::Key_F5, modifiers);
        EXPECT_EQ(Regenerations(), before + 1);
        EXPECT_NE(Ui(form).Tiles().Wall, wall);
    }
}

TEST_F(KeyboardTest, TheWindowSeesAKeyFirstAndOnceAndTheControlStillGetsIt) {
    // Each key goes to a control that does not take it, so it travels up through the group
    // box to the window; the window must act on it once all the same.
    MainWindow& form = Start();
    QLineEdit* edit = Ui(form).Factor(&TileParameters::FloorNoiseFactor).edit;
    KeyWitness witness(edit, [this] { return Regenerations(); });

    QTest::keyClick(edit, Qt::Key_F5);
    ASSERT_EQ(witness.seen.size(), 1u);
    EXPECT_EQ(witness.seen[0].key, Qt::Key_F5);
    EXPECT_EQ(witness.seen[0].regenerations, 2);  // the window acted before the edit saw it
    // One rendering from the start and one from F5. Acting again as the unused key travelled up
    // would make it 3.
    EXPECT_EQ(Regenerations(), 2);

    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(Regenerations(), 3);

    dialogs_.inputAnswers.push_back(std::nullopt);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.inputCalls.size(), 1u);
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.shellPaths.size(), 1u);
    // F5 twice, then S and O. The witness skips the two presses of Ctrl itself, which would
    // otherwise make it 6 and shift the indexes.
    ASSERT_EQ(witness.seen.size(), 4u);
    EXPECT_EQ(witness.seen[3].key, Qt::Key_O);
    EXPECT_EQ(witness.seen[3].modifiers, Qt::ControlModifier);

    // A key the control takes does not travel further; the window still saw it first.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "11");
    // The prompt from Ctrl+S and the folder from Ctrl+O; Ctrl+Up adds no call.
    EXPECT_EQ(dialogs_.calls.size(), 2u);
}

TEST_F(KeyboardTest, KeysOnTheWindowItselfAndOnItsDirectChildrenCountOnce) {
    MainWindow& form = Start();
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(Regenerations(), 2);
    QTest::keyClick(Ui(form).ResetButton(), Qt::Key_F5);
    EXPECT_EQ(Regenerations(), 3);
    QTest::keyClick(Ui(form).WallView(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Regenerations(), 4);
}

TEST_F(KeyboardTest, AltWithTheAccessKeyPressesTheButton) {
    MainWindow& form = Start();
    form.activateWindow();
    // Access keys are shortcuts of the window, and Qt fires those only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    // Qt answers an access key with an animated click, so the button's action comes a little after
    // keyClick returns. Checking at once would still find 1, hence the wait of up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Regenerations() == 2; }, 2000));
    dialogs_.inputAnswers.push_back(std::nullopt);
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs_.inputCalls.empty(); }, 2000));
}

}  // namespace
}  // namespace tessarine::testing
