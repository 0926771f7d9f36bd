#include "ui/user_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "export/export_formats.h"
#include "map/dungeon.h"
#include "model/range_error.h"
#include "support/scripted_dialogs.h"
#include "ui/controls/look.h"
#include "ui/error_text.h"
#include "ui/export_dialogs.h"

namespace tessarine {
namespace {

// The end of the message decides: a letter or decimal digit gets a full stop, any other ending
// leaves the text as it is. A combining mark counts with its base, so "Cafe" plus an accent gets
// the stop while a lone accent does not.
TEST(WithFullStop, AddsAFullStopAfterALetterOrDigitOfAnyScript) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // Input and expected text are both UTF-8 bytes. The digit U+1D7D7 fills two UTF-16 units in a
    // QString, so code that looked at the last QChar alone would see half a surrogate pair and
    // miss the digit.
    const Case cases[] = {
        {"Range check error", "Range check error."},
        {"Cannot create file /tmp/Presets/stone.txt", "Cannot create file /tmp/Presets/stone.txt."},
        {"'$zz' is not a valid integer value", "'$zz' is not a valid integer value."},
        {"value 42", "value 42."},
        {"Maß", "Maß."},
        {"\u5927\u5C0F", "\u5927\u5C0F."},  // CJK ideographs
        {"\u0661\u0662", "\u0661\u0662."},  // Arabic-Indic digits
        {"\U0001D7D7", "\U0001D7D7."},      // a digit outside the BMP
        {"Cafe\u0301", "Cafe\u0301."},      // e + combining acute
        {"Done.", "Done."},
        {"Really?", "Really?"},
        {"folder/", "folder/"},
        {"(x)", "(x)"},
        {"Error ", "Error "},
        {"squared \u00B2", "squared \u00B2"},  // a superscript is no decimal digit
        {"\U0001F600", "\U0001F600"},          // an emoji
        {"\u0301", "\u0301"},                  // a lone mark
        {"", ""},
    };
    for (const Case& c : cases) {
        // Names the message in a failure report; EXPECT_EQ lets the loop go on, so one bad case
        // does not hide the others.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(WithFullStop(QString::fromUtf8(c.message)).toStdString(), c.shown);
    }
}

TEST(RunReportingErrors, AnErrorEndsTheActionThereAndIsShown) {
    testing::ScriptedDialogs dialogs;
    std::vector<int> steps;
    // The false result is how a caller learns that the action was cut short; the exception itself
    // must not get out of RunReportingErrors.
    EXPECT_FALSE(RunReportingErrors(dialogs, nullptr, [&] {
        steps.push_back(1);
        throw RangeError();
        // Not reached after the throw. If the action were somehow resumed, steps would hold 1 and
        // 2 and the comparison below would fail.
        steps.push_back(2);
    }));
    EXPECT_EQ(steps, std::vector<int>{1});
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Range check error");

    // A successful action returns true and reports nothing, so the error count stays at 1 from the
    // call before.
    EXPECT_TRUE(RunReportingErrors(dialogs, nullptr, [&] { steps.push_back(3); }));
    EXPECT_EQ(steps, (std::vector<int>{1, 3}));
    EXPECT_EQ(dialogs.errors.size(), 1u);

    // Messages carry paths in UTF-8.
    RunReportingErrors(dialogs, nullptr,
                       [] { throw std::runtime_error("Cannot open file /tmp/Maß"); });
    // The ß is two bytes in what(). Decoding them as Latin-1 would give two wrong characters, so
    // this comparison pins UTF-8.
    EXPECT_EQ(dialogs.errors.back(), QString::fromUtf8("Cannot open file /tmp/Maß"));
}

TEST(ScriptedDialogs, AnswersInOrderAndChangesCustomSlotsOnlyOnOk) {
    testing::ScriptedDialogs dialogs;
    // The caller owns the 16 slots and the dialog edits them in place. A value of -1 fills the
    // slots that hold no colour of their own.
    std::array<int32_t, 16> custom;
    custom.fill(-1);
    // An answer pairs the colour, or nullopt for Cancel, with the slot edits made while the dialog
    // was open. This one is a cancel, so its edit to slot 0 has to be dropped.
    dialogs.colorAnswers.push_back({std::nullopt, {{0, 0x123456}}});
    dialogs.colorAnswers.push_back({MakeColor(1, 2, 3), {{1, 0x654321}}});
    EXPECT_EQ(dialogs.ChooseColor(nullptr, 7, custom), std::nullopt);
    EXPECT_EQ(custom[0], -1);
    EXPECT_EQ(dialogs.ChooseColor(nullptr, 8, custom), MakeColor(1, 2, 3));
    EXPECT_EQ(custom[1], 0x654321);
    // Both queued answers are used up, so the third call behaves like a cancel and its name goes
    // into unanswered, where a test can notice the call it did not expect.
    EXPECT_EQ(dialogs.ChooseColor(nullptr, 9, custom), std::nullopt);
    ASSERT_EQ(dialogs.colorCalls.size(), 3u);
    EXPECT_EQ(dialogs.colorCalls[2].initial, 9u);
    // Each call is recorded with the slots it was given, so the third one shows the edit that the
    // second one's OK left in slot 1.
    EXPECT_EQ(dialogs.colorCalls[2].custom[1], 0x654321);

    dialogs.inputAnswers.push_back(QString(300, u'a'));
    EXPECT_EQ(dialogs.InputBox(nullptr, "Save as preset", "Enter a name for the preset", "", 255),
              QString(255, u'a'));
    dialogs.yesNoAnswers.push_back(true);
    EXPECT_TRUE(dialogs.AskYesNo(nullptr, "Really delete this preset?", UserDialogs::Answer::Yes));
    // The single queued yes was taken by the call before, so this one gets false and is noted as
    // unanswered.
    EXPECT_FALSE(dialogs.AskYesNo(nullptr, "again?", UserDialogs::Answer::No));
    dialogs.OpenInShell("/tmp/Tiles/");
    EXPECT_EQ(dialogs.calls,
              (std::vector<std::string>{"ChooseColor", "ChooseColor", "ChooseColor", "InputBox",
                                        "AskYesNo", "AskYesNo", "OpenInShell"}));
    // calls lists every call in order, while unanswered lists just those that found their queue
    // empty: the third ChooseColor and the second AskYesNo.
    EXPECT_EQ(dialogs.unanswered, (std::vector<std::string>{"ChooseColor", "AskYesNo"}));
    EXPECT_EQ(dialogs.shellPaths, std::vector<QString>{"/tmp/Tiles/"});
}

// A real dialog blocks in its own event loop until it is answered. This answers the first modal
// dialog that opens, from a timer inside that loop, the way a person would; a dialog the answer
// left open is cancelled, so a faulty test fails instead of hanging.
class ModalAnswer {
  public:
    // Construct it before the blocking call, since nothing after that call runs until the dialog
    // closes. The timer starts here but can fire only once an event loop runs, which is the
    // dialog's own. The connection captures this, and ends when timer_ is destroyed with the
    // object.
    explicit ModalAnswer(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    bool Answered() const { return answered_; }

  private:
    // Runs on each tick until a dialog is found. A modal widget that is not a QDialog also gives
    // nullptr here and is waited past.
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // Gives up 10 seconds after construction. answered_ then stays false, and the test's
            // check of Answered() reports that no dialog came.
            if (clock_.elapsed() > 10000) timer_.stop();
            return;
        }
        // Stopped before the answer runs, because simulated input can process events: a timer
        // still running could enter Poll again and answer the same dialog twice. It also means one
        // ModalAnswer serves one dialog, so a second dialog needs a second object.
        timer_.stop();
        // Set before the answer runs, so it tells that a dialog opened even when the answer leaves
        // early on a failed check.
        answered_ = true;
        answer_(*dialog);
        // A failed ASSERT in the answer returns from that lambda alone and leaves the dialog open,
        // which is when this closes it. A dialog already accepted or rejected is hidden, so its
        // result is not overwritten.
        if (dialog->isVisible()) dialog->reject();
    }

    std::function<void(QDialog&)> answer_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool answered_ = false;
};

class QtColorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        custom_.fill(-1);
        // Red sits in the lowest byte of a slot, then green, then blue, so 0x0000FF is pure red
        // and not blue.
        custom_[0] = 0x0000FF;    // red
        // Shown as red 0x56, green 0x34, blue 0x12. The 0x01 above them has no place in a QColor,
        // so it survives only if an untouched slot is not written back.
        custom_[5] = 0x01123456;  // bits above the channels
    }
    QtUserDialogs dialogs_;
    std::array<int32_t, 16> custom_{};
};

TEST_F(QtColorDialogTest, OkReturnsTheColourAndReadsBackOnlyChangedSlots) {
    ModalAnswer answer([](QDialog& d) {
        auto& dialog = dynamic_cast<QColorDialog&>(d);
        EXPECT_EQ(dialog.currentColor(), QColor(112, 96, 80));
        EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
        // Slot 1 holds -1, whose low 24 bits are all ones, so it appears as white.
        EXPECT_EQ(QColorDialog::customColor(1), QColor(255, 255, 255));
        EXPECT_EQ(QColorDialog::customColor(5), QColor(0x56, 0x34, 0x12));
        // The one slot the user changes. The others differ from what a plain conversion back would
        // give, which is what the comparison at the end relies on.
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        dialog.setCurrentColor(QColor(45, 38, 32));
        dialog.accept();
    });
    const std::optional<TColor> chosen =
        dialogs_.ChooseColor(nullptr, MakeColor(112, 96, 80), custom_);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(chosen, MakeColor(45, 38, 32));
    std::array<int32_t, 16> expected;
    // Writing back all 16 slots would turn each -1 into 0x00FFFFFF and slot 5 into 0x00123456.
    // Expecting the old values pins that a slot is stored only when its colour changed.
    expected.fill(-1);
    expected[0] = 0x0000FF;
    expected[3] = static_cast<int32_t>(MakeColor(1, 2, 3));
    expected[5] = 0x01123456;
    EXPECT_EQ(custom_, expected);
}

TEST_F(QtColorDialogTest, CancelChangesNoSlot) {
    const std::array<int32_t, 16> before = custom_;
    ModalAnswer answer([](QDialog& dialog) {
        // QColorDialog keeps its custom colours in static storage, so this edit takes effect there
        // before the cancel. The caller's array must stay as it was all the same.
        QColorDialog::setCustomColor(1, QColor(9, 9, 9));
        dialog.reject();
    });
    EXPECT_EQ(dialogs_.ChooseColor(nullptr, 0, custom_), std::nullopt);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(custom_, before);
}

TEST(QtInputBox, ShowsTheInitialTextSelectedAndReturnsItOnOkOnly) {
    QtUserDialogs dialogs;
    ModalAnswer ok([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save as preset");
        // The null checks stop the lambda before a missing child is dereferenced; ModalAnswer then
        // rejects the dialog that is still open.
        auto* prompt = dialog.findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text(), "Enter a name for the preset");
        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The markup-like text must arrive as typed, and fully selected so that the first key
        // replaces it.
        EXPECT_EQ(edit->text(), "old <b>");
        EXPECT_EQ(edit->selectedText(), "old <b>");
        EXPECT_EQ(edit->maxLength(), 10);
        // Wide enough for the whole title in a title bar, and for a long name.
        EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance("Save as preset") + 200);
        EXPECT_GE(edit->width(), 300);
        // The limit of 10 cuts the typing: two spaces, "stone", a space and "an" make exactly 10
        // characters. The leading spaces come back too, so the box does no trimming.
        QTest::keyClicks(edit, "  stone and more");  // replaces the selection
        QTest::keyClick(edit, Qt::Key_Return);       // OK is the default button
    });
    EXPECT_EQ(
        dialogs.InputBox(nullptr, "Save as preset", "Enter a name for the preset", "old <b>", 10),
        QString("  stone an"));
    EXPECT_TRUE(ok.Answered());

    ModalAnswer cancel([](QDialog& dialog) {
        // Text was typed, yet Escape must give nullopt. That keeps a cancel distinct from an OK
        // with an empty edit.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), "x");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.InputBox(nullptr, "t", "p", "", 255), std::nullopt);
    EXPECT_TRUE(cancel.Answered());
}

TEST(QtYesNo, OnlyYesAnswersTrue) {
    QtUserDialogs dialogs;
    // Each case is one way to leave the box, with the answer it must give. Escape and closing the
    // window count as no, although the call below names Yes as its default answer.
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> act;
        bool result;
    };
    const Case cases[] = {
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"closed", [](QMessageBox& box) { box.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made afresh for each case, since a ModalAnswer stops after its first dialog. Capturing c
        // by reference is fine because the dialog closes before the loop moves on.
        ModalAnswer answer([&c](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_EQ(box.windowTitle(), "Tessarine");
            EXPECT_EQ(box.text(), "Really delete this preset?");
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
            c.act(box);
        });
        EXPECT_EQ(dialogs.AskYesNo(nullptr, "Really delete this preset?", UserDialogs::Answer::Yes),
                  c.result);
        EXPECT_TRUE(answer.Answered());
    }
}

TEST(QtShowError, ShowsThePlainMessageWithItsFullStop) {
    QtUserDialogs dialogs;
    ModalAnswer answer([](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.windowTitle(), "Tessarine");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box.text(), "Cannot create file /tmp/Presets/<b>x</b>.txt.");
        // With Qt's automatic format the <b> in the file name could be taken as markup, and the
        // user would see a path that does not exist.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.ShowError(nullptr, "Cannot create file /tmp/Presets/<b>x</b>.txt");
    EXPECT_TRUE(answer.Answered());
}

TEST(QtShowInformation, ATextTallerThanAScreenScrollsInAFieldOfItsOwn) {
    QtUserDialogs dialogs;
    QStringList lines;
    // Thirty lines are meant to fit the screen, so they go in an ordinary message box.
    for (int i = 1; i <= 30; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    const QString short_text = lines.join('\n');
    ModalAnswer short_answer([&](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.windowTitle(), "Help");
        EXPECT_EQ(box.text(), short_text);
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.ShowInformation(nullptr, "Help", short_text);
    EXPECT_TRUE(short_answer.Answered());

    // The same list grows to 300 lines, which takes the other path: a dialog with a read-only,
    // scrolling text field.
    for (int i = 31; i <= 300; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    const QString long_text = lines.join('\n');
    // short_answer is still alive here, but its timer stopped with the first dialog, so it does
    // not compete for this one.
    ModalAnswer long_answer([&](QDialog& dialog) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(&dialog), nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Fields");
        auto* view = dialog.findChild<QPlainTextEdit*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->toPlainText(), long_text);
        EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "it scrolls";
        // The frame includes the title bar and the available area leaves out panels and docks, so
        // the whole window, with its OK button, stays within reach.
        EXPECT_LE(dialog.frameGeometry().height(),
                  QGuiApplication::primaryScreen()->availableGeometry().height());
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The click is handled at once, so the result can be read while still inside the answer.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    dialogs.ShowInformation(nullptr, "Fields", long_text);
    EXPECT_TRUE(long_answer.Answered());
}

// -- The export dialogs ----------------------------------------------------------------------

// A click on a radio button's or check box's own mark: its row may be wider than the part of it
// that takes clicks.
void ClickMark(QAbstractButton* button) {
    // Four pixels from the left edge, at half height, lands on the mark in a left-to-right layout.
    // A click in the middle of a wide row could miss and change nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Replaces everything in the edit (a spin box's too) by typing, as a person would.
void TypeOver(QWidget* edit, const QString& text) {
    edit->setFocus();
    // Selecting everything first makes the typed text replace the old value; without it "3" typed
    // after "1" would read "13".
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

TEST(QtTilesetExportDialog, ShowsTheChoiceItIsGivenAndReadsBackWhatIsSet) {
    const TilesetExportChoice initial{"/data/Tiles/", TilesetOptions{}};
    TilesetExportDialog dialog(initial, 10);
    EXPECT_EQ(dialog.windowTitle(), "Export tileset");
    // A dialog nobody touched must return exactly what it was given, so that OK alone changes no
    // setting.
    EXPECT_EQ(dialog.Choice(), initial);
    EXPECT_EQ(dialog.Folder->Folder_Edit->text(), "/data/Tiles/");
    EXPECT_EQ(dialog.PreviewRoom_Radio->text(), "As the &preview (10 x 10 tiles)");
    EXPECT_TRUE(dialog.PreviewRoom_Radio->isChecked());
    // The size boxes wait, showing the preview's room, until a size of its own is chosen.
    EXPECT_FALSE(dialog.RoomColumns_SpinBox->isEnabled());
    EXPECT_EQ(dialog.RoomColumns_SpinBox->value(), 10);
    EXPECT_EQ(dialog.RoomRows_SpinBox->value(), 10);
    // The limits come from the shared constants, so a spin box whose range is set apart from them
    // fails here.
    const struct {
        const char* what;
        QSpinBox* box;
        int minimum, maximum;
    } ranges[] = {
        {"variants", dialog.Variants_SpinBox, 1, kMaxVariants},
        {"extrusion", dialog.Extrude_SpinBox, 0, kMaxExtrude},
        {"columns", dialog.RoomColumns_SpinBox, kMinRoomSide, kMaxRoomSide},
        {"rows", dialog.RoomRows_SpinBox, kMinRoomSide, kMaxRoomSide},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.box->minimum(), r.minimum);
        EXPECT_EQ(r.box->maximum(), r.maximum);
    }

    dialog.show();
    // Focus, key and mouse simulation need a window that is really on screen, so nothing is typed
    // or clicked before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TypeOver(dialog.Folder->Folder_Edit, "/srv/my game/tiles");
    TypeOver(dialog.Variants_SpinBox, "3");
    dialog.Extrude_SpinBox->setFocus();
    // Two steps up from the default of 0 give the extrusion of 2 expected below.
    QTest::keyClick(dialog.Extrude_SpinBox, Qt::Key_Up);
    QTest::keyClick(dialog.Extrude_SpinBox, Qt::Key_Up);
    // Has to come before the sizes are typed, because disabled spin boxes take no input.
    ClickMark(dialog.RoomSize_Radio);
    ASSERT_TRUE(dialog.RoomColumns_SpinBox->isEnabled());
    ASSERT_TRUE(dialog.RoomRows_SpinBox->isEnabled());
    TypeOver(dialog.RoomColumns_SpinBox, "20");
    TypeOver(dialog.RoomRows_SpinBox, "12");
    // Both boxes start checked, so these clicks take their formats out and leave TilesetImage and
    // TiledRoom.
    ClickMark(dialog.CheckBoxOf(ExportFormat::TiledTileset));
    ClickMark(dialog.CheckBoxOf(ExportFormat::TiledRoomJson));
    EXPECT_EQ(dialog.Choice(),
              (TilesetExportChoice{
                  "/srv/my game/tiles",
                  {3, 2, 20, 12, {ExportFormat::TilesetImage, ExportFormat::TiledRoom}}}));

    // Back to the preview's room: the size typed stays in its boxes, unused.
    ClickMark(dialog.PreviewRoom_Radio);
    EXPECT_FALSE(dialog.RoomColumns_SpinBox->isEnabled());
    // Zero columns and rows stand for the preview's room. The 20 still in the box must not leak
    // into the options.
    EXPECT_EQ(dialog.Choice().Options.RoomColumns, 0);
    EXPECT_EQ(dialog.Choice().Options.RoomRows, 0);
    EXPECT_EQ(dialog.RoomColumns_SpinBox->value(), 20);
}

// The optional files: the Automapping rules, Godot's files, the LDtk project.
TEST(QtTilesetExportDialog, OptionalFilesAreOffUntilChosenAndShowWhatTheyAreGiven) {
    const struct {
        const char* what;
        ExportFormat format;
    } cases[] = {
        {"Automapping rules", ExportFormat::AutomapRules},
        {"Godot 3", ExportFormat::Godot3},
        {"Godot 4", ExportFormat::Godot4},
        {"LDtk", ExportFormat::Ldtk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TilesetExportDialog dialog({"/t", TilesetOptions{}}, 10);
        EXPECT_FALSE(dialog.CheckBoxOf(c.format)->isChecked());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ClickMark(dialog.CheckBoxOf(c.format));
        // The expected options are the defaults plus this one format, so a box that also switched
        // something else would fail the comparison.
        TilesetOptions chosen;
        chosen.Formats.Set(c.format);
        EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", chosen}));

        // The other direction: options that hold the format must open with its box checked.
        TilesetExportDialog again({"/t", chosen}, 10);
        EXPECT_TRUE(again.CheckBoxOf(c.format)->isChecked());
    }
}

// Every format asked for by a switch has its check box, labelled as its record says and set as
// the options are, and the box asks for that format and no other; the formats that need the
// dungeon have theirs with the dungeon's.
TEST(QtTilesetExportDialog, EverySwitchedFormatHasACheckBoxThatAsksForItAlone) {
    TilesetOptions initial;
    // A dungeon size makes the dungeon part active. Without it the boxes of the formats that need
    // a dungeon would be disabled and the clicks on them lost.
    initial.DungeonColumns = 40;
    initial.DungeonRows = 30;
    TilesetExportDialog dialog({"/t", initial}, 10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Walks the program's own table of formats, so a switched format added there without a check
    // box in the dialog fails this test.
    for (const ExportFormatInfo& format : ExportFormats()) {
        SCOPED_TRACE(format.Name);
        QCheckBox* box = dialog.CheckBoxOf(format.Format);
        if (format.Asked != AskedBy::Switch) {
            // Formats that are not asked for by a switch must give nullptr, so callers of
            // CheckBoxOf have to allow for it.
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(format.DialogLabel));
        EXPECT_EQ(box->isChecked(), format.OnByDefault);
        EXPECT_TRUE(box->isVisibleTo(&dialog));
        // The box must lie inside the dungeon check box's parent exactly when the format needs the
        // dungeon. Being outside for a dungeon format fails as surely as being inside for another.
        EXPECT_EQ(dialog.Dungeon_CheckBox->parentWidget()->isAncestorOf(box),
                  format.Map == MapNeed::Dungeon);
        ClickMark(box);
        TilesetOptions chosen = initial;
        // One click flips the box from its default: a format on by default is taken out of the
        // set, one off by default is added.
        chosen.Formats.Set(format.Format, !format.OnByDefault);
        EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", chosen}));
        // The second click restores the start, so each format is tested against the same options
        // and no change carries over to the next.
        ClickMark(box);
        EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", initial}));
    }
}

TEST(QtTilesetExportDialog, TheDungeonIsOffUntilChosenAndItsSizeAndPictureFollowTheCheckBox) {
    TilesetExportDialog dialog({"/t", TilesetOptions{}}, 10);
    EXPECT_FALSE(dialog.Dungeon_CheckBox->isChecked());
    // The size boxes and the picture's check box wait together until a dungeon is asked for.
    for (QWidget* waiting :
         std::initializer_list<QWidget*>{dialog.DungeonColumns_SpinBox, dialog.DungeonRows_SpinBox,
                                         dialog.CheckBoxOf(ExportFormat::DungeonImage)})
        EXPECT_FALSE(waiting->isEnabled());
    const struct {
        const char* what;
        QSpinBox* box;
    } sizes[] = {{"columns", dialog.DungeonColumns_SpinBox}, {"rows", dialog.DungeonRows_SpinBox}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.what);
        EXPECT_EQ(size.box->minimum(), kMinDungeonSide);
        EXPECT_EQ(size.box->maximum(), kMaxDungeonSide);
    }
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickMark(dialog.Dungeon_CheckBox);
    ASSERT_TRUE(dialog.DungeonColumns_SpinBox->isEnabled());
    ASSERT_TRUE(dialog.CheckBoxOf(ExportFormat::DungeonImage)->isEnabled());
    // The size alone asks for the dungeon; the first comparison below has no picture in it, since
    // DungeonImage is off by default.
    TypeOver(dialog.DungeonColumns_SpinBox, "100");
    TypeOver(dialog.DungeonRows_SpinBox, "60");
    TilesetOptions with_dungeon;
    with_dungeon.DungeonColumns = 100;
    with_dungeon.DungeonRows = 60;
    EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", with_dungeon}));
    ClickMark(dialog.CheckBoxOf(ExportFormat::DungeonImage));
    with_dungeon.Formats.Set(ExportFormat::DungeonImage);
    EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", with_dungeon}));

    // Unchecked, the dungeon is none, the picture with it; the size typed stays in its boxes.
    ClickMark(dialog.Dungeon_CheckBox);
    EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", TilesetOptions{}}));
    EXPECT_FALSE(dialog.CheckBoxOf(ExportFormat::DungeonImage)->isEnabled());
    EXPECT_EQ(dialog.DungeonColumns_SpinBox->value(), 100);

    // A dialog opened with the finished options must show the dungeon and its picture checked and
    // give the same choice back.
    TilesetExportDialog again({"/t", with_dungeon}, 10);
    EXPECT_TRUE(again.Dungeon_CheckBox->isChecked());
    EXPECT_TRUE(again.CheckBoxOf(ExportFormat::DungeonImage)->isChecked());
    EXPECT_EQ(again.Choice(), (TilesetExportChoice{"/t", with_dungeon}));
}

TEST(QtTilesetExportDialog, ARoomTooSmallForWallsStartsTheSizeBoxesAtTheSmallestRoom) {
    TilesetExportDialog dialog({"/t", TilesetOptions{}}, 1);
    // The label keeps the preview's true size of 1 x 1, while the size boxes cannot go below
    // kMinRoomSide and start there.
    EXPECT_EQ(dialog.PreviewRoom_Radio->text(), "As the &preview (1 x 1 tiles)");
    EXPECT_EQ(dialog.RoomColumns_SpinBox->value(), kMinRoomSide);
    EXPECT_EQ(dialog.RoomRows_SpinBox->value(), kMinRoomSide);
}

TEST(QtTilesetExportDialog, OkGivesTheChoiceAsShownAndCancelGivesNothing) {
    QtUserDialogs dialogs;
    // The 20 and 12 are a room size of its own, not the zeros that mean the preview's room, so the
    // dialog must open with RoomSize_Radio checked and its boxes enabled.
    const TilesetExportChoice initial{
        "/t/set",
        {5,
         1,
         20,
         12,
         {ExportFormat::TilesetImage, ExportFormat::TiledTileset, ExportFormat::TiledRoom}}};
    ModalAnswer ok([](QDialog& d) {
        auto& dialog = dynamic_cast<TilesetExportDialog&>(d);
        EXPECT_TRUE(dialog.RoomSize_Radio->isChecked());
        EXPECT_TRUE(dialog.RoomColumns_SpinBox->isEnabled());
        EXPECT_FALSE(dialog.CheckBoxOf(ExportFormat::TiledRoomJson)->isChecked());
        // The focus starts in the folder edit, so Return works straight away, without a click
        // first.
        EXPECT_EQ(dialog.focusWidget(), dialog.Folder->Folder_Edit);
        QTest::keyClick(dialog.Folder->Folder_Edit, Qt::Key_Return);  // OK is the default
    });
    EXPECT_EQ(dialogs.ChooseTilesetExport(nullptr, initial, 10, Look::Classic), initial);
    EXPECT_TRUE(ok.Answered());

    ModalAnswer cancel([](QDialog& d) {
        auto& dialog = dynamic_cast<TilesetExportDialog&>(d);
        // A real change is made before Escape, so a dialog that returned its current state on
        // cancel would be caught.
        TypeOver(dialog.Variants_SpinBox, "7");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.ChooseTilesetExport(nullptr, initial, 10, Look::Classic), std::nullopt);
    EXPECT_TRUE(cancel.Answered());
}

// The look of the walls starts at the choice's own, else at the document's, and what is chosen
// is the look the export draws; a choice that held none keeps none while the document's look,
// which none stands for, is chosen.
TEST(QtTilesetExportDialog, TheLookStartsAtTheDocumentsAndTheChosenOneReachesTheOptions) {
    // The table below and the loops over items count on three looks. A fourth must stop the test
    // here, before it passes with an item left untried.
    ASSERT_EQ(kLooks.size(), 3u);
    const struct {
        const char* what;
        std::optional<Look> given;
        Look document;
        int shown;  // the item, in the order of kLooks
    } starts[] = {
        {"none, a classic document", std::nullopt, Look::Classic, 0},
        {"none, a three-quarter document", std::nullopt, Look::ThreeQuarter, 1},
        {"none, a top-down document", std::nullopt, Look::TopDown, 2},
        {"classic chosen before, a three-quarter document", Look::Classic, Look::ThreeQuarter, 0},
        {"top-down chosen before, a classic document", Look::TopDown, Look::Classic, 2},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        TilesetOptions options;
        options.TileLook = start.given;
        TilesetExportDialog dialog({"/t", options}, 10, nullptr, start.document);
        ASSERT_EQ(dialog.Look_ComboBox->count(), 3);
        EXPECT_EQ(dialog.Look_ComboBox->currentIndex(), start.shown);
        for (int item = 0; item < 3; ++item) {
            dialog.Look_ComboBox->setCurrentIndex(item);
            const Look look = kLooks[static_cast<size_t>(item)].Value;
            TilesetOptions expected = options;
            // With no look given and a Classic document, picking Classic keeps nullopt and picking
            // TopDown stores TopDown. With Classic given and a ThreeQuarter document, picking
            // ThreeQuarter stores ThreeQuarter, because an explicit look stays explicit even when
            // it matches the document.
            expected.TileLook =
                !start.given && look == start.document ? std::nullopt : std::optional<Look>(look);
            EXPECT_EQ(dialog.Choice(), (TilesetExportChoice{"/t", expected})) << item;
        }
    }

    // The note under the files says how Tileset.png lays out the tiles of the look chosen.
    TilesetExportDialog dialog({"/t", TilesetOptions{}}, 10, nullptr, Look::Classic);
    // The dialog opens on item 0, so starting with item 1 makes every step a real change. The text
    // for item 0 is then checked as an update and not just as the initial label.
    for (int item : {1, 0, 2}) {
        dialog.Look_ComboBox->setCurrentIndex(item);
        const QString layout = dialog.Layout_Label->text();
        EXPECT_EQ(layout.contains("7 x 7 block per variant"), item != 0) << layout.toStdString();
        EXPECT_EQ(layout.contains("one row per kind"), item == 0) << layout.toStdString();
    }

    // Its label's Alt+K reaches it; the arrow keys choose, and OK gives the choice.
    QtUserDialogs dialogs;
    ModalAnswer ok([](QDialog& d) {
        auto& dialog = dynamic_cast<TilesetExportDialog&>(d);
        EXPECT_EQ(dialog.Look_ComboBox->currentIndex(), 1);
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->text() == "Loo&k:" && label->buddy() == dialog.Look_ComboBox;
        }));
        // From item 1, ThreeQuarter, one step down reaches item 2, the TopDown expected at the
        // end.
        QTest::keyClick(dialog.Look_ComboBox, Qt::Key_Down);
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<TilesetExportChoice> chosen =
        dialogs.ChooseTilesetExport(nullptr, {"/t", TilesetOptions{}}, 10, Look::ThreeQuarter);
    EXPECT_TRUE(ok.Answered());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Options.TileLook, Look::TopDown);
}

// With a painted level in the map window, the dungeon's check box stands for it, without a
// size of its own, and its choice still asks for the dungeon's files.
TEST(QtTilesetExportDialog, APaintedLevelTakesTheDungeonsPlace) {
    TilesetOptions options;
    options.DungeonColumns = 64;
    options.DungeonRows = 48;
    // The last argument describes the painted level. Its 20 x 13 differs from the 64 x 48 in the
    // options, so the label shows which of the two it follows.
    TilesetExportDialog dialog({"/t", options}, 10, nullptr, Look::ThreeQuarter,
                               "castle.tmx, 20 x 13 cells");
    dialog.show();
    EXPECT_TRUE(dialog.Dungeon_CheckBox->text().contains("castle.tmx, 20 x 13 cells"));
    EXPECT_TRUE(dialog.Dungeon_CheckBox->isChecked());
    EXPECT_FALSE(dialog.DungeonColumns_SpinBox->isVisible());
    EXPECT_FALSE(dialog.DungeonRows_SpinBox->isVisible());
    // A column count above zero is what asks for the dungeon's files, so it must stay positive
    // even though no size can be set here.
    EXPECT_GT(dialog.Choice().Options.DungeonColumns, 0);
    // The same options without a level bring the size boxes back, which shows that the description
    // is what hides them.
    TilesetExportDialog without({"/t", options}, 10, nullptr, Look::ThreeQuarter);
    without.show();
    EXPECT_TRUE(without.DungeonColumns_SpinBox->isVisible());
}

TEST(QtTilesetExportDialog, TabVisitsEveryControlInReadingOrderAndEveryTextFits) {
    // With a dungeon, so that its size boxes and picture box are enabled and take the focus.
    TilesetOptions options{1, 0, 20, 12};
    options.DungeonColumns = 40;
    options.DungeonRows = 30;
    TilesetExportDialog dialog({"/t", options}, 10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // QApplication::focusWidget() gives a widget only while one of the program's windows is
    // active, and the walk below depends on it.
    dialog.activateWindow();
    dialog.Folder->Folder_Edit->setFocus();
    const std::vector<QWidget*> expected = {
        dialog.Folder->Folder_Edit,
        dialog.Folder->Browse_Button,
        dialog.Variants_SpinBox,
        dialog.Extrude_SpinBox,
        dialog.Look_ComboBox,
        // Tab enters the two room buttons once, at the first; the arrow keys choose between them.
        dialog.PreviewRoom_Radio,
        dialog.RoomColumns_SpinBox,
        dialog.RoomRows_SpinBox,
        dialog.CheckBoxOf(ExportFormat::TilesetImage),
        dialog.CheckBoxOf(ExportFormat::NormalMap),
        dialog.CheckBoxOf(ExportFormat::TiledTileset),
        dialog.CheckBoxOf(ExportFormat::TiledRoom),
        dialog.CheckBoxOf(ExportFormat::TiledRoomJson),
        dialog.CheckBoxOf(ExportFormat::AutomapRules),
        dialog.CheckBoxOf(ExportFormat::Godot3),
        dialog.CheckBoxOf(ExportFormat::Godot4),
        dialog.CheckBoxOf(ExportFormat::Ldtk),
        dialog.Dungeon_CheckBox,
        dialog.DungeonColumns_SpinBox,
        dialog.DungeonRows_SpinBox,
        dialog.CheckBoxOf(ExportFormat::DungeonImage),
        dialog.Buttons->button(QDialogButtonBox::Ok),
        dialog.Buttons->button(QDialogButtonBox::Cancel),
    };
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    for (size_t i = 1; i < expected.size(); ++i) {
        // Each Tab goes to the widget that has the focus now, so the walk follows the real chain
        // and one wrong stop shows up in the comparison of the whole list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);

    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        // Hidden widgets have no useful width, and a label that wraps may rightly be narrower than
        // its hint. What is left must be at least as wide as its hint, or its text would be cut
        // off.
        if (!w->isVisible() || (label && label->wordWrap())) continue;
        if (label || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width())
                << w->property("text").toString().toStdString();
        }
    }
}

TEST(QtTilesExportDialog, ChoosesAFormatAndAFolderTypedOrBrowsedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(target));

    // Neither "missing" nor "deeper" exists, so the nearest existing folder is the temporary
    // directory itself.
    TilesExportDialog dialog({dir.filePath("missing/deeper"), ImageFormat::Png});
    EXPECT_EQ(dialog.windowTitle(), "Export tiles as");
    EXPECT_TRUE(dialog.Png_Radio->isChecked());
    EXPECT_FALSE(dialog.Bmp_Radio->isChecked());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickMark(dialog.Bmp_Radio);

    // Browse starts at the nearest folder that exists and puts the folder picked in the edit.
    ModalAnswer browse([&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        // Both sides go through QDir::absolutePath(), so a difference in how the path is written,
        // such as a trailing slash, does not count.
        EXPECT_EQ(QDir(files.directory()).absolutePath(), QDir(dir.path()).absolutePath());
        files.setDirectory(target);
        d.accept();  // QFileDialog's own accept, which takes the folder shown
    });
    // The click does not return until the file dialog has closed, so browse has to be waiting
    // before it.
    QTest::mouseClick(dialog.Folder->Browse_Button, Qt::LeftButton);
    ASSERT_TRUE(browse.Answered());
    EXPECT_EQ(dialog.Choice(), (TilesExportChoice{target, ImageFormat::Bmp}));

    // A cancelled browse keeps what was there.
    ModalAnswer cancel([](QDialog& d) { d.reject(); });
    QTest::mouseClick(dialog.Folder->Browse_Button, Qt::LeftButton);
    ASSERT_TRUE(cancel.Answered());
    EXPECT_EQ(dialog.Folder->Folder_Edit->text(), target);
}

TEST(QtTilesExportDialog, OkGivesTheChoiceAndCancelGivesNothing) {
    QtUserDialogs dialogs;
    ModalAnswer ok([](QDialog& d) {
        auto& dialog = dynamic_cast<TilesExportDialog&>(d);
        EXPECT_TRUE(dialog.Bmp_Radio->isChecked());
        // Folder and format are both changed from what was passed in, so the result cannot match
        // unless it was read from the controls.
        TypeOver(dialog.Folder->Folder_Edit, "/x/png");
        ClickMark(dialog.Png_Radio);
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.ChooseTilesExport(nullptr, {"/x", ImageFormat::Bmp}),
              (TilesExportChoice{"/x/png", ImageFormat::Png}));
    EXPECT_TRUE(ok.Answered());

    ModalAnswer cancel([](QDialog& d) {
        dynamic_cast<TilesExportDialog&>(d).Buttons->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(dialogs.ChooseTilesExport(nullptr, {"/x", ImageFormat::Bmp}), std::nullopt);
    EXPECT_TRUE(cancel.Answered());
}

// QDesktopServices calls its handler through the meta-object system, so this needs Q_OBJECT and a
// slot. Being defined in a source file, it also needs the .moc include at the end of the file.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

TEST(QtOpenInShell, HandsTheDesktopTheFolderAsAFileUrl) {
    UrlCatcher catcher;
    // The slot is found by the text "Open", so renaming UrlCatcher::Open without changing this
    // string still compiles but the URL is no longer caught. While the handler is set, no real
    // file manager opens.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    QtUserDialogs dialogs;
    // '#' and '?' would start a fragment or a query in a URL written as text.
    const QString folder = QString::fromUtf8("/tmp/my tiles #2?/Maß/");
    EXPECT_TRUE(dialogs.OpenInShell(folder));
    // The handler is registered for the whole process. It is taken off before the first ASSERT,
    // which would return on failure and skip this call.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_TRUE(catcher.urls[0].isLocalFile());
    // Converting back to a path must give the same text, with the space, '#', '?', ß and trailing
    // slash intact.
    EXPECT_EQ(catcher.urls[0].toLocalFile(), folder);
}

}  // namespace
}  // namespace tessarine

#include "user_dialogs_test.moc"
