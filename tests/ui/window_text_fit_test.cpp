// Every text of the form fits its control in the font in use, and the window fits the screen:
// at its full size where the screen is large enough, in a scroll area where it is not.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "support/break_opportunities.h"
#include "ui/controls/look.h"
#include "ui/controls/message_bar.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using TextFitTest = WindowTest;

// The caption as drawn: the access key's "&" takes no room.
QString Drawn(const QString& caption) {
    QString drawn = caption;
    drawn.remove(QRegularExpression("&(?!&)"));
    return drawn;
}

// The widest line of a text in the widget's font.
int TextWidth(const QWidget* widget, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QRegularExpression("\r\n|\n")))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// What a text needs in its parent's coordinates, and where the parent lets it go.
struct Placed {
    QString what;
    const QWidget* widget;
    QRect needs;
};

QString Describe(const QWidget* w) {
    return QString("%1 \"%2\"")
        .arg(w->metaObject()->className(),
             w->objectName().isEmpty() ? w->property("text").toString() : w->objectName());
}

// Where a control draws: a radio item draws its circle and text centred in its row, the
// rest fills its rectangle.
QRect Drawn(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w)) {
        const QSize hint = w->sizeHint();
        return QRect(w->x(), w->y() + (w->height() - hint.height()) / 2, hint.width(),
                     hint.height());
    }
    return w->geometry();
}

// The room inside a group box below its title and inside its frame line.
QRect Inside(const QWidget* parent) {
    if (const auto* box = qobject_cast<const QGroupBox*>(parent)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, box);
        // Clear of the frame line by half the margin the form keeps to it (16 pixels).
        return frame.adjusted(8, 1, -8, -1);
    }
    return parent->rect();
}

TEST_F(TextFitTest, EveryTextFitsItsControlAndRunsIntoNoNeighbour) {
    MainWindow& form = Start();
    ASSERT_FALSE(Ui(form).FormArea()->font().family().isEmpty());
    EXPECT_EQ(Ui(form).FormArea()->font().family(), FormFontFamily());

    std::vector<Placed> texts;
    for (const QLabel* label : Ui(form).FormArea()->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(Ui(form).FormArea())) continue;
        const QRect needs(label->pos(),
                          QSize(TextWidth(label, label->text()), label->fontMetrics().height()));
        texts.push_back({"label", label, needs});
    }
    for (const QPushButton* button : Ui(form).FormArea()->findChildren<QPushButton*>()) {
        // The text between the button's frame and focus margins must fit its width.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed = TextWidth(button, Drawn(button->text())) + margin;
        EXPECT_LE(needed, button->width()) << Describe(button).toStdString();
    }
    for (const QRadioButton* radio : Ui(form).FormArea()->findChildren<QRadioButton*>()) {
        // The circle, the gap and the text, from the item's left edge.
        texts.push_back({"radio item", radio, Drawn(radio)});
    }
    for (const QGroupBox* box : Ui(form).FormArea()->findChildren<QGroupBox*>()) {
        // The style sizes the title from its text; it must stay within the box and clear of
        // the controls inside it.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        EXPECT_GE(title.width(), TextWidth(box, box->title().trimmed()))
            << box->title().toStdString();
        EXPECT_LE(title.right(), box->width() - 1) << box->title().toStdString();
        for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(child->isVisibleTo(box) && Drawn(child).intersects(title))
                << box->title().toStdString() << " runs into " << Describe(child).toStdString();
        }
    }
    // The twenty labels of the two groups and the three tile-size items.
    ASSERT_GE(texts.size(), 23u);

    for (const Placed& t : texts) {
        const QWidget* parent = t.widget->parentWidget();
        const std::string name = (t.what + " " + Describe(t.widget)).toStdString();
        EXPECT_TRUE(Inside(parent).contains(t.needs))
            << name << " needs " << t.needs.x() << "," << t.needs.y() << " " << t.needs.width()
            << "x" << t.needs.height();
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == t.widget || !other->isVisibleTo(Ui(form).FormArea())) continue;
            if (qobject_cast<const QFrame*>(other) && !qobject_cast<const QLabel*>(other) &&
                other->geometry().height() <= 3) {
                continue;  // a separator line below or above the text
            }
            EXPECT_FALSE(other->geometry().intersects(t.needs))
                << name << " runs into " << Describe(other).toStdString();
        }
    }
}

TEST_F(TextFitTest, ErrorBoxesWrapLongPathsSoTheReasonShows) {
    const QString name(280, u'n');
    const QString message = "Cannot create file /home/user/Presets/" + name + ".txt";
    const std::unique_ptr<QMessageBox> box = CreateErrorBox(nullptr, message);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // Every character is there, with places to break the line between them.
    EXPECT_EQ(WithoutBreakOpportunities(box->text()), message + ".");
    EXPECT_GT(box->text().size(), message.size() + 5);
    // The box stays narrower than a small screen, and its label is tall enough for every line.
    EXPECT_LE(box->width(), 800);
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(label->heightForWidth(label->width()), 3 * label->fontMetrics().height());
}

TEST_F(TextFitTest, OnALargeScreenTheFormKeepsItsFullSize) {
    MainWindow& form = Start();
    form.FitToScreen(QRect(0, 0, 1280, 1024));
    EXPECT_EQ(Ui(form).ScrollArea(), nullptr);
    EXPECT_EQ(form.centralWidget(), Ui(form).FormArea());
    EXPECT_EQ(Ui(form).FormArea()->size(), QSize(929, 785));
    EXPECT_EQ(form.width(), 929);
    EXPECT_EQ(form.height(), form.menuBar()->height() + 785 + form.statusBar()->height());
    // Centred.
    const QRect frame = form.frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - 640), 1);
    EXPECT_LE(std::abs(frame.center().y() - 512), 1);
}

TEST_F(TextFitTest, OnASmallScreenTheFormScrollsAndTheWindowFits) {
    MainWindow& form = Start();
    const QRect laptop(0, 0, 1366, 768);
    form.FitToScreen(laptop);
    ASSERT_NE(Ui(form).ScrollArea(), nullptr);
    EXPECT_EQ(form.centralWidget(), Ui(form).ScrollArea());
    EXPECT_EQ(Ui(form).ScrollArea()->widget(), Ui(form).FormArea());
    EXPECT_EQ(Ui(form).FormArea()->size(), QSize(929, 785)) << "the form itself keeps its size";
    EXPECT_TRUE(laptop.contains(form.frameGeometry())) << "the window fits the screen";
    QTest::qWait(20);
    EXPECT_TRUE(Ui(form).ScrollArea()->verticalScrollBar()->isVisible());
    EXPECT_GT(Ui(form).ScrollArea()->verticalScrollBar()->maximum(), 0);
    // The tile-size items at the bottom of the form can be scrolled to and used.
    Ui(form).ScrollArea()->ensureWidgetVisible(Ui(form).TileSizeChoice());
    ChooseTileSize(48);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);

    // Back on a large screen, nothing is left of the scroll area.
    form.FitToScreen(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(Ui(form).ScrollArea(), nullptr);
    EXPECT_EQ(form.centralWidget(), Ui(form).FormArea());
    EXPECT_EQ(form.width(), 929);
}

// At the window's narrowest, its form's own width, every status message can be read whole:
// one that fits is drawn as it is, one too long for the room the labels leave is elided in the
// middle, keeping what was done and where, with the whole message as the tooltip. A large
// tileset export names its files by their number.
TEST_F(TextFitTest, StatusMessagesAtTheNarrowestWindowShowTheWholeMessage) {
    MainWindow& form = Start();
    form.FitToScreen(QRect(0, 0, 1280, 1024));
    ASSERT_EQ(form.width(), 929);
    auto* bar = qobject_cast<MessageBar*>(form.statusBar());
    ASSERT_NE(bar, nullptr);

    const QString deep = dir_.path() + "/a folder/" + QString(60, u'd') + "/tiles";
    dialogs_.tilesetExportAnswers.push_back(
        TilesetExportChoice{deep, TilesetOptions{.Variants = 4,
                                                 .Formats = FormatSet(DefaultTilesetFormats())
                                                                .Set(ExportFormat::Dungeon)
                                                                .Set(ExportFormat::Godot3)
                                                                .Set(ExportFormat::Ldtk),
                                                 .DungeonColumns = 24,
                                                 .DungeonRows = 16}});
    Ui(form).Run(CommandId::ExportTileset);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_TRUE(bar->currentMessage().startsWith("Exported "));
    EXPECT_TRUE(bar->currentMessage().contains(QRegularExpression("^Exported \\d+ files to ")))
        << bar->currentMessage().toStdString();

    const QStringList messages = {
        bar->currentMessage(),
        "Saved preset \"blue-dungeon\" as " + folders_.Presets + "blue-dungeon.txt",
        "Palette " + dir_.path() + "/palettes/" + QString(80, u'p') + "/pico-8.hex",
        "Loaded preset \"ice\"",
    };
    int whole = 0;
    int elided = 0;
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        bar->showMessage(message);
        const QString shown = bar->ShownMessage();
        const QRect room = bar->MessageRect();
        // What the preset, seed, size and palette labels leave it.
        ASSERT_GE(room.width(), 100);
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), room.width());
        if (bar->fontMetrics().horizontalAdvance(message) <= room.width()) {
            EXPECT_EQ(shown, message);
            EXPECT_TRUE(bar->toolTip().isEmpty());
            ++whole;
            continue;
        }
        // Its start (what was done) and its end (the file) are drawn, and the tooltip holds
        // all of it.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        ASSERT_GE(cut, 5) << shown.toStdString();
        EXPECT_TRUE(message.startsWith(shown.left(cut)));
        const QString end = shown.mid(cut + 1);
        EXPECT_GE(end.size(), 5) << shown.toStdString();
        EXPECT_TRUE(message.endsWith(end)) << shown.toStdString();
        EXPECT_EQ(bar->toolTip(), message);
        ++elided;
    }
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(elided, 3);
    // The message is painted as ShownMessage says: the bar draws without trouble.
    EXPECT_FALSE(bar->grab().isNull());
}

}  // namespace
}  // namespace tessarine::testing
