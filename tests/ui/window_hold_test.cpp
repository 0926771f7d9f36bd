// Holding a brighten or darken button or an arrow of an up-down: it repeats at the style's
// rate, and the whole hold is one undo step.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStyle>
#include <functional>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class HoldTest : public WindowTest {
  protected:
    int Steps() { return Ui(Form()).History().Stack().index(); }

    // Presses the button and keeps it down until `done` holds (or five seconds have passed,
    // for a machine too busy to run the timer), then lets go.
    static void Hold(QAbstractButton* button, const std::function<bool()>& done) {
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(button->isDown());
        QElapsedTimer waited;
        waited.start();
        // Past the delay before the first repeat in any case.
        QTest::qWait(button->autoRepeatDelay() + button->autoRepeatInterval() / 2);
        while (!done() && waited.elapsed() < 5000)
            QTest::qWait(button->autoRepeatInterval());
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_FALSE(button->isDown());
    }
};

TEST_F(HoldTest, ButtonsAndArrowsRepeatAtTheStylesSpinBoxRate) {
    MainWindow& form = Start();
    QStyle* style = form.style();
    const int delay = style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    const int interval = style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate);
    ASSERT_GT(delay, 0);
    ASSERT_GT(interval, 0);
    NumericControl& noise = Ui(form).Factor(&TileParameters::NoiseChance);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(Ui(form).BrightenBrick()),
                                    static_cast<QAbstractButton*>(Ui(form).DarkenSeam()),
                                    noise.upDown->UpArrow(), noise.upDown->DownArrow()}) {
        EXPECT_TRUE(button->autoRepeat());
        EXPECT_EQ(button->autoRepeatDelay(), delay);
        EXPECT_EQ(button->autoRepeatInterval(), interval);
    }
    // The buttons that are no steps of a value do not repeat.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(Ui(form).SaveButton()),
                                    static_cast<QAbstractButton*>(Ui(form).CopyFromBrick())})
        EXPECT_FALSE(button->autoRepeat());
}

TEST_F(HoldTest, AHeldButtonStepsSeveralTimesAndIsOneUndoStep) {
    MainWindow& form = Start();
    struct Case {
        const char* name;
        std::function<QAbstractButton*()> button;
        std::function<int()> value;
        int step;  // what one click adds
    };
    NumericControl& noise = Ui(form).Factor(&TileParameters::NoiseChance);
    const Case cases[] = {
        {"brighten brick", [&] { return Ui(form).BrightenBrick(); },
         [&] { return GetRed(Ui(form).Doc().Tile.Params.BrickColor); }, 5},
        {"darken plate", [&] { return Ui(form).DarkenPlate(); },
         [&] { return GetGreen(Ui(form).Doc().Tile.Params.PlateColor); }, -5},
        {"noise chance up", [&] { return noise.upDown->UpArrow(); },
         [&] { return int{Ui(form).Doc().Tile.Params.NoiseChance}; }, 1},
        {"noise chance down", [&] { return noise.upDown->DownArrow(); },
         [&] { return int{Ui(form).Doc().Tile.Params.NoiseChance}; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document before = Ui(form).Doc();
        const int start = c.value();
        const int steps = Steps();
        Hold(c.button(), [&] { return (c.value() - start) / c.step >= 3; });
        const int clicks = (c.value() - start) / c.step;
        EXPECT_GE(clicks, 3) << "several steps of change";
        EXPECT_EQ(c.value(), start + clicks * c.step);
        EXPECT_EQ(Steps(), steps + 1) << "one undo step";
        Ui(form).Run(CommandId::Undo);
        EXPECT_EQ(Ui(form).Doc(), before);
        EXPECT_EQ(c.value(), start);

        // A single click is one step of one change, and the next click another step.
        Click(c.button());
        EXPECT_EQ(c.value(), start + c.step);
        EXPECT_EQ(Steps(), steps + 1);
        Click(c.button());
        EXPECT_EQ(c.value(), start + 2 * c.step);
        EXPECT_EQ(Steps(), steps + 2);
        Ui(form).Run(CommandId::Undo);
        EXPECT_EQ(c.value(), start + c.step);
        Ui(form).Run(CommandId::Undo);
        EXPECT_EQ(Ui(form).Doc(), before);
    }
}

TEST_F(HoldTest, TwoHoldsAreTwoStepsAndAHoldDoesNotJoinTyping) {
    MainWindow& form = Start();
    NumericControl& noise = Ui(form).Factor(&TileParameters::NoiseChance);
    TypeOver(noise, 50);
    const int typed = Steps();
    const auto held = [&] { return Ui(form).Doc().Tile.Params.NoiseChance >= 52; };
    Hold(noise.upDown->UpArrow(), held);
    EXPECT_EQ(Steps(), typed + 1);
    const int first = Ui(form).Doc().Tile.Params.NoiseChance;
    Hold(noise.upDown->UpArrow(),
         [&] { return Ui(form).Doc().Tile.Params.NoiseChance >= first + 2; });
    EXPECT_EQ(Steps(), typed + 2);
    Ui(form).Run(CommandId::Undo);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.NoiseChance, first);
    Ui(form).Run(CommandId::Undo);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.NoiseChance, 50);

    // The Up key in the edit stays a step of its own at every press.
    noise.edit->setFocus();
    const int keys = Steps();
    QTest::keyClick(noise.edit, Qt::Key_Up);
    QTest::keyClick(noise.edit, Qt::Key_Up);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.NoiseChance, 52);
    EXPECT_EQ(Steps(), keys + 2);
}

TEST_F(HoldTest, AHoldLetGoOffTheButtonEndsThereAndTheNextPressStartsAStep) {
    MainWindow& form = Start();
    QAbstractButton* darken = Ui(form).DarkenBrick();
    const int steps = Steps();
    QTest::mousePress(darken, Qt::LeftButton);
    QTest::qWait(darken->autoRepeatDelay() + 2 * darken->autoRepeatInterval());
    // Dragged off the button, it is up and repeats no more; let go there, it gives no click.
    const QPoint off(-20, -20);
    QTest::mouseMove(darken, off);
    EXPECT_FALSE(darken->isDown());
    QTest::mouseRelease(darken, Qt::LeftButton, {}, off);
    const TColor held = Ui(form).Doc().Tile.Params.BrickColor;
    EXPECT_LT(GetRed(held), GetRed(kDefaultBrickColor));
    EXPECT_EQ(Steps(), steps + 1);
    QTest::qWait(2 * darken->autoRepeatInterval());
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, held);

    Click(darken);
    EXPECT_EQ(GetRed(Ui(form).Doc().Tile.Params.BrickColor), GetRed(held) - 5);
    EXPECT_EQ(Steps(), steps + 2) << "a press of its own";
    Ui(form).Run(CommandId::Undo);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, held);
}

TEST_F(HoldTest, AHoldThatReachesTheEndOfTheRangeIsStillOneStep) {
    MainWindow& form = Start();
    TypeOver(Ui(form).BrickRed(), 245);
    TypeOver(Ui(form).BrickGreen(), 250);
    TypeOver(Ui(form).BrickBlue(), 255);
    Ui(form).BrickBlue().edit->clearFocus();
    const int steps = Steps();
    QAbstractButton* brighten = Ui(form).BrightenBrick();
    // Held well past the two steps that reach 255: the repeats change nothing more.
    QTest::mousePress(brighten, Qt::LeftButton);
    QTest::qWait(brighten->autoRepeatDelay() + 4 * brighten->autoRepeatInterval());
    QTest::mouseRelease(brighten, Qt::LeftButton);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(255, 255, 255));
    EXPECT_EQ(Steps(), steps + 1);
    Ui(form).Run(CommandId::Undo);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(245, 250, 255));
}

}  // namespace
}  // namespace tessarine::testing
