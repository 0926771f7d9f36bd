#pragma once

// A main window in a fresh data folder of its own, driven through its real widgets on the
// offscreen screen. Every question it asks is answered by ScriptedDialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "editor/document.h"
#include "model/plate_layout.h"
#include "model/tile_state.h"
#include "render/bitmap.h"
#include "render/random_source.h"
#include "settings/data_folder.h"
#include "support/radio_items.h"
#include "support/scripted_dialogs.h"
#include "support/window_probe.h"
#include "ui/error_text.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tessarine::testing {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folders_ = DataFolder::At(dir_.path());
    }
    void TearDown() override { form_.reset(); }

    // The window as its creation leaves it: the first tick has not come yet. No events are
    // processed here, so the start-up timer cannot fire behind the test's back.
    MainWindow& Create() {
        form_ = std::make_unique<MainWindow>(dialogs_, folders_, random_);
        regenerations_ = 0;
        mapRenderings_ = 0;
        QObject::connect(form_.get(), &MainWindow::Rendered, [this] { ++regenerations_; });
        QObject::connect(form_.get(), &MainWindow::MapWindowCreated, [this](MapWindow* map) {
            QObject::connect(map, &MapWindow::DocumentShown, [this] { ++mapRenderings_; });
        });
        return *form_;
    }

    // Created, its first tick run, and on screen.
    MainWindow& Start() {
        Create();
        form_->FinishStartup();
        Show();
        return *form_;
    }

    void Show() {
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    MainWindow& Form() { return *form_; }
    // How many renderings the window has shown, and how many documents its map window.
    int Regenerations() const { return regenerations_; }
    int MapRenderings() const { return mapRenderings_; }

    // -- The user's hands ---------------------------------------------------------------

    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Replaces the edit's text by typing, one key at a time, as a person would after
    // selecting everything in it.
    static void TypeOver(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    static void TypeOver(const NumericControl& control, int value) {
        TypeOver(control.edit, QString::number(value));
    }

    // A press and release on the wall view at a view pixel.
    void ClickView(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Ui(*form_).WallView(), button, modifiers, at);
    }

    // The tile size chosen as a click on its item in the radio group, or from Edit > "Tile
    // size" for a size no item offers.
    void ChooseTileSize(int size) {
        const int item = TileSizeItemFor(size);
        if (item < 0) {
            ChooseTileSizeFromMenu(size);
            return;
        }
        QTest::mouseClick(RadioItem(Ui(*form_).TileSizeChoice(), item), Qt::LeftButton);
    }

    // The item of the size in Edit > "Tile size", chosen as the menu chooses it.
    void ChooseTileSizeFromMenu(int size) {
        for (QAction* choice : Ui(*form_).Choices(CommandId::TileSize)) {
            if (choice->data().toInt() == size) {
                choice->trigger();
                return;
            }
        }
        ADD_FAILURE() << "Edit > Tile size offers no " << size;
    }

    // The sizes whose items are checked in Edit > "Tile size", "" for none.
    QString CheckedMenuSizes() const {
        QStringList checked;
        for (QAction* choice : Ui(*form_).Choices(CommandId::TileSize)) {
            if (choice->isChecked()) checked.append(choice->data().toString());
        }
        return checked.join(QLatin1Char(' '));
    }

    // The plates item chosen with the keyboard in the drop-down list, one step at a time.
    void ChoosePlates(int item) {
        DropDownList* list = Ui(*form_).PlatesList();
        list->setFocus();
        while (list->ItemIndex() < item)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->ItemIndex() > item)
            QTest::keyClick(list, Qt::Key_Up);
    }

    QPoint PresetRow(int row) const {
        ListBox* list = Ui(*form_).PresetList();
        return list->visualItemRect(list->item(row)).center();
    }
    void ClickPreset(const QString& name) {
        const int row = Ui(*form_).PresetList()->IndexOf(name, Qt::CaseSensitive);
        ASSERT_GE(row, 0) << name.toStdString() << " is not listed";
        QTest::mouseClick(Ui(*form_).PresetList()->viewport(), Qt::LeftButton, {}, PresetRow(row));
    }

    // -- Files ---------------------------------------------------------------------------

    QString ProgramPath(const QString& name) const { return folders_.Root + name; }
    QString PresetFile(const QString& name) const { return folders_.Presets + name + ".txt"; }

    static void WriteFile(const QString& path, const std::string& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    static std::string ReadFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll().toStdString();
    }

    // -- What the window shows -----------------------------------------------------------

    // Every colour as it stands in the parameters.
    struct Colors {
        TColor brick, mortar, plate, seam;
        friend bool operator==(const Colors&, const Colors&) = default;
    };
    Colors ColorsNow() const {
        const TileParameters& p = Ui(*form_).Doc().Tile.Params;
        return {p.BrickColor, p.MortarColor, p.PlateColor, p.SeamColor};
    }

    // The three channel edits of a group as text, "r g b".
    static QString ChannelTexts(const NumericControl& r, const NumericControl& g,
                                const NumericControl& b) {
        return r.edit->Text() + " " + g.edit->Text() + " " + b.edit->Text();
    }

    // The messages of the error boxes as the user reads them.
    QStringList ShownErrors() const {
        QStringList shown;
        for (const QString& message : dialogs_.errors)
            shown.append(WithFullStop(message));
        return shown;
    }

    QTemporaryDir dir_;
    DataFolder folders_;
    ScriptedDialogs dialogs_;
    RandomSource random_;
    std::unique_ptr<MainWindow> form_;
    int regenerations_ = 0;
    int mapRenderings_ = 0;
};

// The joints of a course, "7 23".
inline std::string Joints(const BrickLayout& layout, int course) {
    std::string joints;
    for (int k = 1; k <= layout.BrickCount(course); ++k) {
        if (k > 1) joints += " ";
        joints += std::to_string(layout.Grid(course, k));
    }
    return joints;
}

// The part of the layouts that the renderers read, as text: joints, brick and plate rectangles.
// Table slots beyond the counts in use keep whatever they last held and are left out.
inline std::string LayoutText(const TileState& tile) {
    std::ostringstream text;
    auto rect = [&text](const Rect& r) {
        text << " (" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
    };
    const BrickLayout& bricks = tile.Bricks;
    text << "course height " << bricks.CourseHeight;
    for (int c = 1; c <= std::min(tile.Params.Layers, BrickLayout::kCourses); ++c) {
        text << "\ncourse " << c << ": joints " << Joints(bricks, c) << "; bricks";
        for (int b = 1; b <= bricks.RectCount(c); ++b)
            rect(bricks.BrickRect(c, b));
    }
    text << "\nplate size " << tile.PlateRects.PlateSize << "; plates";
    for (int p = 1; p <= DrawnPlateCount(tile.Params.Plates); ++p)
        rect(tile.PlateRects.PlateRect(p));
    return text.str();
}

// Compares two editor states part by part, so a failure names the part that differs.
inline void ExpectSameState(const Document& actual, const Document& expected) {
    EXPECT_TRUE(actual.Tile.Params == expected.Tile.Params) << "parameters differ";
    EXPECT_EQ(LayoutText(actual.Tile), LayoutText(expected.Tile));
    EXPECT_EQ(actual.TileSizeItem, expected.TileSizeItem);
    EXPECT_EQ(actual.PlatesItem, expected.PlatesItem);
    EXPECT_EQ(actual.MortarPosition, expected.MortarPosition);
    EXPECT_EQ(actual.SeamPosition, expected.SeamPosition);
    EXPECT_EQ(actual.Palette, expected.Palette);
    EXPECT_EQ(actual.Dither, expected.Dither);
}

// The layout a layout reset gives for the parameters `tile` holds now.
inline std::string DefaultLayoutText(TileState tile) {
    ResetLayout(tile);
    return LayoutText(tile);
}

}  // namespace tessarine::testing
