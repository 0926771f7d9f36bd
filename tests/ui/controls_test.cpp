/*
 * Drives the window's controls with simulated mouse and key input or with calls from code, and
 * compares the signals they fire, and what a handler reads at that moment, with exact
 * expectations. A fresh unshown host window is built for each fixture test; derived fixtures add
 * their control as its child, and Show must run before input is sent. One contrast runs through
 * the tests: a selection made by code is silent in the radio group, drop-down and list box, while
 * a numeric control's edit also fires for a changed value written by code, and its up-down click
 * stays out. The recorder declares Q_OBJECT in a source file, which is why the generated moc file
 * is included at the very end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/bitmap.h"
#include "support/radio_items.h"
#include "support/to_qimage.h"
#include "ui/controls/color_panel.h"
#include "ui/controls/drop_down_list.h"
#include "ui/controls/frames.h"
#include "ui/controls/list_box.h"
#include "ui/controls/look.h"
#include "ui/controls/numeric_control.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/radio_group.h"

namespace tessarine {
namespace {

// Writes one line per event, with what a handler would read at that moment: the edit's text,
// and the up-down's position.
class Recorder : public QObject {
    Q_OBJECT
  public:
    // Entries look like "edit '31' @31": the source, the text in quotes, then the position.
    std::vector<std::string> log;

    // Attach this after any preparing steps: whatever fires earlier is not logged, and that is how
    // a test keeps its setup out of the expected events.
    void Watch(const NumericControl& control) {
        // Stored before the connections, because Note reads through these pointers as soon as a
        // slot runs.
        control_ = control;
        // Both slots are called directly during the emit, so the order of the log is the order in
        // which the control fires.
        connect(control.edit, &NumericEdit::Changed, this, &Recorder::EditChanged);
        connect(control.upDown, &UpDown::Clicked, this, &Recorder::UpDownClicked);
    }

  public slots:
    void EditChanged() { Note("edit"); }
    void UpDownClicked() { Note("updown"); }

  private:
    // Reads text and position at the moment of the event rather than afterwards, so a signal sent
    // before the value was updated shows up as a stale number in the log.
    void Note(const std::string& what) {
        log.push_back(what + " '" + control_.edit->Text().toStdString() + "' @" +
                      std::to_string(control_.upDown->Position()));
    }
    // Holds null pointers until Watch fills it. The widgets are not owned here; the test that made
    // them deletes them.
    NumericControl control_{};
};

// A shown window for the controls: clicks and key presses behave as on screen.
class Host : public ::testing::Test {
  protected:
    // The window stays hidden here so that a test can place its children first and decide itself
    // when to show them.
    void SetUp() override {
        host_ = std::make_unique<QWidget>();
        host_->resize(500, 400);
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test then runs on
    // with the failure recorded.
    void Show() {
        host_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    }
    // Parent of the controls made in the tests, so Qt deletes them with it and the raw pointers in
    // derived fixtures need no cleanup.
    std::unique_ptr<QWidget> host_;
};

// The numeric control: every way its value changes, with the events each one fires, in order.
class NumericControlTest : public Host {};

// Each row builds a new control, runs its unrecorded preparation, attaches a recorder, performs
// one action and then compares three things: the full event list, the text left in the edit and
// the position left in the up-down.
TEST_F(NumericControlTest, FiresExactlyTheEventsTheWindowRelyOn) {
    using Action = std::function<void(NumericControl&)>;
    // Keys arrive one at a time, so type("128") on an empty edit gives three events, at positions
    // 1, 12 and 128. The lambda keeps just the pointer, which works because string literals live
    // for the whole program.
    const auto type = [](const char* keys) {
        return [keys](NumericControl& c) { QTest::keyClicks(c.edit, keys); };
    };
    const auto clear = [](NumericControl& c) { c.edit->clear(); };
    // Clicks the real arrow, the user's path: a step gives the edit's event first and the
    // up-down's click second.
    const auto up = [](NumericControl& c) {
        QTest::mouseClick(c.upDown->UpArrow(), Qt::LeftButton);
    };
    const auto down = [](NumericControl& c) {
        QTest::mouseClick(c.upDown->DownArrow(), Qt::LeftButton);
    };
    // The path taken by code: it clamps, fires the edit's event if the position changes, and gives
    // no up-down click. With a range of 0 to 255, set(300) from 30 ends at 255 with one event.
    const auto set = [](int v) { return [v](NumericControl& c) { c.upDown->SetPosition(v); }; };
    const auto key = [](Qt::Key k) {
        return [k](NumericControl& c) { QTest::keyClick(c.edit, k); };
    };
    // A callable that does nothing, since calling an empty std::function would throw and the loop
    // runs the preparation without a test for null.
    const Action nothing = [](NumericControl&) {};

    struct Case {
        const char* what;
        int min, max, start;
        Action before;  // not recorded
        Action act;
        // The exact sequence, order included. An empty list demands silence; it does not mean that
        // events are ignored.
        std::vector<std::string> events;
        // Text and position are checked apart because they may differ: after "0" is typed behind
        // "30" the edit shows "300" while the position stays at 30, the last value within range.
        const char* text;
        int position;
    };
    // The rows with typed text rest on the position being the last valid value. Over a typed "300"
    // with position 30, set(30) changes nothing, so it fires nothing and leaves "300" standing,
    // whereas the up arrow counts from 30 and replaces the text with "31".
    const Case cases[] = {
        {"code writes the value it holds", 0, 255, 30, nothing, set(30), {}, "30", 30},
        {"code writes a new value", 0, 255, 30, nothing, set(31), {"edit '31' @31"}, "31", 31},
        {"code write above the range",
         0,
         255,
         30,
         nothing,
         set(300),
         {"edit '255' @255"},
         "255",
         255},
        {"code write below the range",
         100,
         200,
         115,
         nothing,
         set(50),
         {"edit '100' @100"},
         "100",
         100},
        {"clamped code write equal to the value held",
         0,
         255,
         255,
         nothing,
         set(400),
         {},
         "255",
         255},
        {"code write of the last valid value over typed 300",
         0,
         255,
         30,
         type("0"),
         set(30),
         {},
         "300",
         30},
        {"code write of a new value over typed text",
         0,
         255,
         30,
         type("x"),
         set(40),
         {"edit '40' @40"},
         "40",
         40},
        {"up arrow", 0, 255, 30, nothing, up, {"edit '31' @31", "updown '31' @31"}, "31", 31},
        {"down arrow", 0, 255, 30, nothing, down, {"edit '29' @29", "updown '29' @29"}, "29", 29},
        {"up arrow at the top", 0, 255, 255, nothing, up, {}, "255", 255},
        {"down arrow at the bottom", 0, 2, 0, nothing, down, {}, "0", 0},
        {"up arrow over typed 300 steps from 30",
         0,
         255,
         30,
         type("0"),
         up,
         {"edit '31' @31", "updown '31' @31"},
         "31",
         31},
        {"down arrow over a cleared edit",
         0,
         255,
         77,
         clear,
         down,
         {"edit '76' @76", "updown '76' @76"},
         "76",
         76},
        {"Up key in the edit",
         0,
         255,
         30,
         nothing,
         key(Qt::Key_Up),
         {"edit '31' @31", "updown '31' @31"},
         "31",
         31},
        {"Down key in the edit",
         0,
         255,
         30,
         nothing,
         key(Qt::Key_Down),
         {"edit '29' @29", "updown '29' @29"},
         "29",
         29},
        {"Up key at the top", 0, 2, 2, nothing, key(Qt::Key_Up), {}, "2", 2},
        {"typing 128 over an empty edit",
         0,
         255,
         0,
         clear,
         type("128"),
         {"edit '1' @1", "edit '12' @12", "edit '128' @128"},
         "128",
         128},
        {"typing 300 after 30",
         0,
         255,
         0,
         [](NumericControl& c) {
             // The control starts at 0, so the position 30 that the row expects can only come from
             // this typing, not from construction.
             c.edit->clear();
             QTest::keyClicks(c.edit, "30");
         },
         type("0"),
         {"edit '300' @30"},
         "300",
         30},
        {"typing 5 into a 0..2 size", 0, 2, 1, clear, type("5"), {"edit '5' @1"}, "5", 1},
        {"clearing the edit", 0, 255, 77, nothing, clear, {"edit '' @77"}, "", 77},
        {"text set by code",
         0,
         255,
         30,
         nothing,
         [](NumericControl& c) { c.edit->SetText("12"); },
         {"edit '12' @12"},
         "12",
         12},
        {"text set by code equal to the text shown",
         0,
         255,
         30,
         nothing,
         [](NumericControl& c) { c.edit->SetText("30"); },
         {},
         "30",
         30},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NumericControl control =
            CreateNumericControl(host_.get(), 10, 10, c.min, c.max, c.start);
        // The host is already visible, and Qt leaves a child added to a visible parent hidden
        // until it is shown explicitly.
        control.edit->show();
        control.upDown->show();
        // Actions take a non-const reference. The copy holds the same widget pointers, so acting
        // on it acts on the control being recorded.
        NumericControl mutable_control = control;
        c.before(mutable_control);
        Recorder recorder;
        recorder.Watch(control);
        c.act(mutable_control);
        EXPECT_EQ(recorder.log, c.events);
        EXPECT_EQ(control.edit->Text().toStdString(), c.text);
        EXPECT_EQ(control.upDown->Position(), c.position);
        // Removed in each pass so that controls at the same place do not pile up. The recorder is
        // still alive here; Qt drops its connections when either end is destroyed.
        delete control.edit;
        delete control.upDown;
    }
}

// A start of 300 in a range of 0 to 255 must already be clamped when the control is created, in
// the text as well as in the position.
TEST_F(NumericControlTest, StartsShowingItsClampedPositionAtItsPlace) {
    const NumericControl control = CreateNumericControl(host_.get(), 72, 56, 0, 255, 300);
    EXPECT_EQ(control.edit->Text(), "255");
    EXPECT_EQ(control.upDown->Position(), 255);
    EXPECT_EQ(control.edit->geometry(), QRect(72, 56, 33, 24));
    // The up-down sits flush against the edit: 72 + 33 = 105, with the same top and height.
    EXPECT_EQ(control.upDown->geometry(), QRect(105, 56, 16, 24));
    // The edit is bound to its up-down: its Down key steps the up-down.
    Show();
    control.edit->setFocus();
    QTest::keyClick(control.edit, Qt::Key_Down);
    EXPECT_EQ(control.upDown->Position(), 254);
    EXPECT_EQ(control.edit->Text(), "254");
    EXPECT_THROW(UpDown(5, 4, 4), std::invalid_argument);
}

// Signals run their handlers inside the emit, so a write made in the red edit's handler finishes,
// with its own event, before the red up-down gets to send its click.
TEST_F(NumericControlTest, ANestedWriteInsideTheEditHandlerHappensBeforeTheUpDownClick) {
    // The colour handlers write the other channels while an arrow click is being handled.
    Show();
    const NumericControl red = CreateNumericControl(host_.get(), 10, 10, 0, 255, 10);
    const NumericControl green = CreateNumericControl(host_.get(), 70, 10, 0, 255, 20);
    std::vector<std::string> log;
    QObject::connect(red.edit, &NumericEdit::Changed, [&] {
        log.push_back("red edit " + std::to_string(red.upDown->Position()));
        // With red going from 10 to 11 this writes 22 into green, which logs its line at once.
        // Green's up-down has no line in the log, nor should a click from it be expected, since
        // this is a write by code.
        green.upDown->SetPosition(red.upDown->Position() * 2);
    });
    QObject::connect(green.edit, &NumericEdit::Changed, [&] {
        log.push_back("green edit " + std::to_string(green.upDown->Position()));
    });
    QObject::connect(red.upDown, &UpDown::Clicked, [&] { log.push_back("red click"); });
    QTest::mouseClick(red.upDown->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"red edit 11", "green edit 22", "red click"}));
}

class RadioGroupTest : public Host {
  protected:
    // Order matters: setting items clears the selection, so the index is set after them, and the
    // handler is connected last so that this preparation is not part of what it sees.
    void SetUp() override {
        Host::SetUp();
        group_ = new RadioGroup(" Tile size ", host_.get());
        group_->setGeometry(16, 16, 225, 49);
        group_->SetColumns(3);
        group_->SetItems({"32 x 32", "48 x 48", "64 x 64"});
        group_->SetItemIndex(0);
        // What a handler sees when the click arrives.
        QObject::connect(group_, &RadioGroup::Clicked,
                         [this] { seen_.push_back(group_->Items().value(group_->ItemIndex())); });
        Show();
    }
    RadioGroup* group_ = nullptr;
    // Text of the item selected when the signal arrived. With no selection, value() would add an
    // empty string instead of failing.
    QStringList seen_;
};

// A handler acts on what the user did; a selection from code (the window showing its
// document) must not come back to it as a user's choice.
TEST_F(RadioGroupTest, CodeSelectionFiresNothing) {
    // Selecting the item already selected is checked apart from selecting another one: neither may
    // reach the handler.
    group_->SetItemIndex(0);
    EXPECT_TRUE(seen_.isEmpty());
    group_->SetItemIndex(2);
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_EQ(group_->ItemIndex(), 2);
    EXPECT_TRUE(RadioItem(group_, 2)->isChecked());
    EXPECT_FALSE(RadioItem(group_, 0)->isChecked());

    // An index of -1 stands for no selection. Radio buttons that exclude each other normally
    // refuse to be unchecked, so each button is looked at, not just the index reported.
    group_->SetItemIndex(-1);
    EXPECT_EQ(group_->ItemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(RadioItem(group_, i)->isChecked());
    group_->SetItemIndex(1);
    EXPECT_TRUE(RadioItem(group_, 1)->isChecked());
    EXPECT_TRUE(seen_.isEmpty());

    // With three items, 3 is one past the end and -2 lies below the "none" value. Both must throw
    // and leave item 1 selected.
    EXPECT_THROW(group_->SetItemIndex(3), std::out_of_range);
    EXPECT_THROW(group_->SetItemIndex(-2), std::out_of_range);
    EXPECT_EQ(group_->ItemIndex(), 1);
    EXPECT_TRUE(seen_.isEmpty());

    // The user's next click still fires, from the item code selected.
    QTest::mouseClick(RadioItem(group_, 0), Qt::LeftButton);
    EXPECT_EQ(seen_, QStringList{"32 x 32"});
}

TEST_F(RadioGroupTest, UserSelectionFiresOnlyForAnotherItem) {
    // Item 0 was selected in SetUp, so this click changes nothing and must stay silent.
    QTest::mouseClick(RadioItem(group_, 0), Qt::LeftButton);
    EXPECT_TRUE(seen_.isEmpty());
    QTest::mouseClick(RadioItem(group_, 1), Qt::LeftButton);
    EXPECT_EQ(seen_, QStringList{"48 x 48"});
    // Arrow keys move the selection from the focused button; from item 1 the Right key goes to
    // item 2 and counts as a user's choice.
    RadioItem(group_, 1)->setFocus();
    QTest::keyClick(RadioItem(group_, 1), Qt::Key_Right);
    EXPECT_EQ(seen_, (QStringList{"48 x 48", "64 x 64"}));
    EXPECT_EQ(group_->ItemIndex(), 2);
}

TEST_F(RadioGroupTest, ReplacingItemsSelectsNoneAndFiresNothing) {
    group_->SetItems({"a", "b"});
    EXPECT_EQ(group_->ItemIndex(), -1);
    EXPECT_EQ(group_->Items(), (QStringList{"a", "b"}));
    EXPECT_TRUE(seen_.isEmpty());
    // Counts the buttons themselves: if the three old ones stayed beside the two new ones, this
    // would be 5.
    EXPECT_EQ(RadioItems(group_).size(), 2) << "the old items are gone";
}

TEST_F(RadioGroupTest, ThreeColumnsShowTheItemsSideBySideInsideTheBox) {
    const QRect inside = group_->rect();
    // Starting at 0 with a strict comparison also makes the first item begin to the right of the
    // box's left edge.
    int previousRight = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect r = RadioItem(group_, i)->geometry();
        EXPECT_TRUE(inside.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_EQ(r.top(), RadioItem(group_, 0)->geometry().top());
        // QRect's right() is the last column inside the rectangle, so a strictly greater left
        // means that neighbours do not share a pixel column.
        EXPECT_GT(r.left(), previousRight);
        previousRight = r.right();
    }
}

TEST_F(Host, DropDownListFiresOnlyForTheUsersChoiceOfAnotherItem) {
    auto* list = new DropDownList(host_.get());
    int changes = 0;
    QString seen;
    QObject::connect(list, &DropDownList::Changed, [&] {
        ++changes;
        seen = list->Text();
    });
    // Filling the list must leave nothing selected; a plain QComboBox would choose its first entry
    // here.
    list->SetItems({"0", "1", "4"});
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(1);
    EXPECT_EQ(list->Text(), "1");
    list->SetItemIndex(-1);
    list->SetItemIndex(2);
    EXPECT_EQ(changes, 0);
    EXPECT_THROW(list->SetItemIndex(3), std::out_of_range);
    EXPECT_EQ(list->ItemIndex(), 2);

    Show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // already the last item
    EXPECT_EQ(changes, 0);
    // From index 2, two Up presses reach "1" and then "0", one signal each, and the handler
    // already reads the new text.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "1");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seen, "0");
    EXPECT_FALSE(list->isEditable());
}

class ListBoxTest : public Host {
  protected:
    void SetUp() override {
        Host::SetUp();
        list_ = new ListBox(host_.get());
        list_->setGeometry(16, 24, 209, 249);
        QObject::connect(list_, &ListBox::DoubleClicked,
                         [this] { doubleClicked_.push_back(list_->SelectedText()); });
        list_->SetItems({"b", "A", "c"});
        Show();
    }
    // The rectangle is in viewport coordinates, so clicks built from it must be sent to viewport()
    // and not to the list itself. The row must exist.
    QPoint Centre(int row) const { return list_->visualItemRect(list_->item(row)).center(); }

    ListBox* list_ = nullptr;
    // Selected text read inside the handler, which shows that the selection is in place before the
    // signal is sent.
    QStringList doubleClicked_;
};

TEST_F(ListBoxTest, CodeKeepsTheOrderAndSelectsAtMostOneWithoutFiring) {
    EXPECT_EQ(list_->Items(), (QStringList{"b", "A", "c"}));
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_EQ(list_->SelectedText(), "");
    list_->SetItemIndex(1);
    // A second selection replaces the first rather than adding to it, as the count of selected
    // items confirms.
    list_->SetItemIndex(2);
    EXPECT_EQ(list_->ItemIndex(), 2);
    EXPECT_EQ(list_->SelectedText(), "c");
    EXPECT_EQ(list_->selectedItems().size(), 1);
    EXPECT_THROW(list_->SetItemIndex(3), std::out_of_range);
    EXPECT_EQ(list_->ItemIndex(), 2);
    list_->SetItemIndex(-1);
    EXPECT_EQ(list_->ItemIndex(), -1);

    list_->SetItemIndex(0);
    list_->SetItems({"x"});
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_TRUE(doubleClicked_.isEmpty());
}

TEST_F(ListBoxTest, FindsAnItemWithOrWithoutCase) {
    EXPECT_EQ(list_->IndexOf("a", Qt::CaseInsensitive), 1);
    EXPECT_EQ(list_->IndexOf("a", Qt::CaseSensitive), -1);
    EXPECT_EQ(list_->IndexOf("d", Qt::CaseInsensitive), -1);
}

TEST_F(ListBoxTest, UserClicksSelectOneAndADoubleClickFiresWithItsItemSelected) {
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, Centre(0));
    EXPECT_EQ(list_->SelectedText(), "b");
    // In a list with extended selection, Shift from row 0 to row 2 would mark three rows; here it
    // must still be one.
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(2));
    EXPECT_EQ(list_->selectedItems().size(), 1);

    QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, Centre(1));
    EXPECT_EQ(doubleClicked_, QStringList{"A"});
    // A right double click must add no entry, so the list still holds just the "A" from before.
    QTest::mouseDClick(list_->viewport(), Qt::RightButton, {}, Centre(2));
    EXPECT_EQ(doubleClicked_, QStringList{"A"});
}

TEST_F(Host, ColorPanelShowsItsColourAndReportsLeftClicksOnIt) {
    auto* panel = new ColorPanel(host_.get());
    panel->setGeometry(16, 24, 49, 25);
    panel->SetColor(MakeColor(112, 96, 80));
    Show();
    const QImage shown = panel->grab().toImage();
    // The first and last pixels of the 49 by 25 panel are sampled, so a frame or margin around the
    // colour would be noticed.
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(112, 96, 80));
    EXPECT_EQ(QColor(shown.pixel(48, 24)), QColor(112, 96, 80));
    EXPECT_EQ(panel->Color(), MakeColor(112, 96, 80));

    int clicks = 0;
    QObject::connect(panel, &ColorPanel::Clicked, [&] { ++clicks; });
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    // Pressed on the panel, let go beside it.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // At x = 60 the pointer is beyond the 49 pixel width, so the press is abandoned and the count
    // stays at 1.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Host, ButtonAccessKeyPressesTheButton) {
    auto* create = new Button("&Create tiles", host_.get());
    create->setGeometry(10, 10, 129, 57);
    int clicks = 0;
    QObject::connect(create, &QPushButton::clicked, [&] { ++clicks; });
    Show();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    // Sent to the window instead of the button, so the Alt+C from the "&C" in the caption has to
    // find it. Shortcuts need the active window, hence the wait before.
    QTest::keyClick(host_.get(), Qt::Key_C, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }, 2000));
    EXPECT_EQ(clicks, 1);
}

// Stretching must copy pixels, never blend them: neighbouring tile pixels all differ here.
TEST(DrawStretched, EveryTilePixelBecomesAnUnblendedBlock) {
    for (int size : {32, 48, 64}) {
        SCOPED_TRACE(size);
        Bitmap tile(size, size);
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y)
                tile.SetPixel(x, y, MakeColor(x * 7, y * 5, (x + y) * 3));
        }
        QImage view(192, 192, QImage::Format_RGB32);
        view.fill(Qt::black);
        {
            // The painter lives in its own block because it must be finished before the image's
            // pixels are read below.
            QPainter painter(&view);
            // Turned on by the caller on purpose: the drawing has to ignore smoothing and still
            // hand the painter back with the hint set.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            DrawStretched(painter, ToQImage(tile), QRect(0, 0, 192, 192));
            EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
        }
        // The three sizes divide 192 evenly, into blocks of 6, 4 and 3. At size 32, view pixel
        // (13, 5) belongs to tile pixel (2, 0).
        const int block = 192 / size;
        // Mismatches are counted and checked once, so a bad stretch gives one failure instead of
        // up to 36864.
        int wrong = 0;
        for (int x = 0; x < 192; ++x) {
            for (int y = 0; y < 192; ++y) {
                const TColor expected = tile.Pixel(x / block, y / block);
                if (QColor(view.pixel(x, y)) != ToQColor(expected)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

class PaintBoxTest : public Host {
  protected:
    void SetUp() override {
        Host::SetUp();
        box_ = new PaintBox(host_.get());
        box_->setGeometry(32, 32, 192, 192);
        box_->SetPaintHandler([this](QPainter& painter) {
            ++paints_;
            painter.fillRect(box_->rect(), QColor(10, 20, 30));
        });
    }
    PaintBox* box_ = nullptr;
    int paints_ = 0;
};

TEST_F(PaintBoxTest, PaintNowPaintsBeforeReturningAndRepaintsUseTheSameHandler) {
    box_->PaintNow();  // not on screen yet: nothing to paint
    EXPECT_EQ(paints_, 0);
    Show();
    // How often showing a window paints it depends on the platform, so later counts are measured
    // from here.
    const int afterShow = paints_;
    box_->PaintNow();
    // No events are processed between the call and this check, so a merely scheduled repaint would
    // fail it.
    EXPECT_EQ(paints_, afterShow + 1);

    // A repaint the system asks for runs the handler again, which draws what it drew before.
    const QImage shown = box_->grab().toImage();
    EXPECT_EQ(paints_, afterShow + 2);
    EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(10, 20, 30));
}

TEST_F(PaintBoxTest, ReportsEveryMouseButtonWithCtrlAndPosition) {
    struct Press {
        Qt::MouseButton button;
        bool ctrl;
        QPoint at;
        // Lets whole vectors of presses be compared in a single expectation.
        bool operator==(const Press&) const = default;
    };
    std::vector<Press> presses;
    QObject::connect(box_, &PaintBox::MouseDown, [&](Qt::MouseButton b, bool ctrl, QPoint at) {
        presses.push_back({b, ctrl, at});
    });
    Show();
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
        bool ctrl;
    };
    const Case cases[] = {
        {"left", Qt::LeftButton, Qt::NoModifier, {100, 10}, false},
        // (0, 0) would stand for the centre in QTest.
        {"right", Qt::RightButton, Qt::NoModifier, {0, 1}, false},
        {"Ctrl + left", Qt::LeftButton, Qt::ControlModifier, {191, 191}, true},
        {"Ctrl + Shift + right",
         Qt::RightButton,
         Qt::ControlModifier | Qt::ShiftModifier,
         {5, 7},
         true},
        {"Shift + left", Qt::LeftButton, Qt::ShiftModifier, {5, 7}, false},
        {"Alt + right", Qt::RightButton, Qt::AltModifier, {5, 7}, false},
        {"Ctrl + middle", Qt::MiddleButton, Qt::ControlModifier, {50, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presses.clear();
        QTest::mousePress(box_, c.button, c.modifiers, c.at);
        QTest::mouseRelease(box_, c.button, c.modifiers, c.at);
        // Checked after press and release: one entry means that the release adds nothing. Only
        // Ctrl sets the flag; Shift and Alt leave it false.
        EXPECT_EQ(presses, (std::vector<Press>{{c.button, c.ctrl, c.at}}));
    }
}

TEST_F(PaintBoxTest, FramesAroundItLetTheMouseThrough) {
    // Made after the box, so they lie on top of it.
    CreateBevel(host_.get(), QRect(16, 16, 225, 225));
    CreateSeparator(host_.get(), 16, 100, 193);
    Show();
    // The box covers 32 to 223 in the host and lies under the bevel here. Finding it shows that
    // the frame is skipped, and (18, 18), which has only the bevel over it, finds no child at all.
    EXPECT_EQ(host_->childAt(QPoint(40, 40)), box_);
    EXPECT_EQ(host_->childAt(QPoint(18, 18)), nullptr);
    EXPECT_EQ(host_->childAt(QPoint(100, 100)), box_);
}

TEST(Hint, ShowsCrLfLinesAsLinesAndKeepsTheTextAsSet) {
    QWidget control;
    const QString hint = "LMB on a brick to decrease width\r\nRMB on a brick to increase width";
    SetHint(&control, hint);
    // The hint is read back with its CR LF, although the tooltip gets plain line feeds, so the two
    // are stored separately.
    EXPECT_EQ(HintOf(&control), hint);
    EXPECT_EQ(control.toolTip(),
              "LMB on a brick to decrease width\nRMB on a brick to increase width");
}

TEST(ColourConversion, RoundTripsTheChannelsAndDropsTheTopByte) {
    EXPECT_EQ(ToQColor(MakeColor(112, 96, 80)), QColor(112, 96, 80));
    // Red is the lowest byte: 0x01563412 gives red 0x12, green 0x34, blue 0x56, and the 0x01 on
    // top is discarded.
    EXPECT_EQ(ToQColor(0x01563412u), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(FromQColor(QColor(45, 38, 32)), MakeColor(45, 38, 32));
    // A colour specified as hue, saturation and value must be converted to its red, green and blue
    // channels before they are packed.
    EXPECT_EQ(FromQColor(QColor::fromHsv(0, 255, 255)), MakeColor(255, 0, 0));
}

}  // namespace
}  // namespace tessarine

#include "controls_test.moc"
