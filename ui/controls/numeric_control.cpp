/*
 * Keeps a text field and a pair of arrow buttons agreeing on one number. Typing, stepping and
 * writes from code all pass through the edit's text, whose change first updates the up-down's
 * stored number and then fires Changed. That stored number stands in whenever the text is not a
 * number in range. The two widgets point at each other through guarded pointers, so either may be
 * destroyed first or be used alone.
 */
#include "ui/controls/numeric_control.h"

#include <QKeyEvent>
#include <QToolButton>
#include <limits>
#include <stdexcept>

#include "editor/typed_text.h"
#include "ui/controls/hold_run.h"
#include "ui/controls/look.h"

namespace tessarine {

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {
    ApplyFieldLook(this);
    // Filled with the window's colour before the style paints the field, so the field counts
    // as opaque: otherwise every keystroke had the group box around it repaint its frame and
    // title underneath first, which cost more than the field itself. The corners the rounded
    // frame leaves get the colour the group box would have painted there.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (upDown_) upDown_->NoteEditText(text);
        emit Changed();
    });
    connect(this, &QLineEdit::textEdited, this, [this] { emit Typed(); });
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    if (upDown_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        upDown_->Step(event->key() == Qt::Key_Up ? 1 : -1);
        // Taken even at an end of the range, where Step does nothing, so the key never travels on
        // to the parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

UpDown::UpDown(int min, int max, int position, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(0) {
    if (min > max) throw std::invalid_argument("UpDown: minimum above maximum");
    position_ = Clamp(position);

    auto make_arrow = [this](Qt::ArrowType type, int delta) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(type);
        // The edit keeps the focus; the arrows are for the mouse, and repeat while held.
        arrow->setFocusPolicy(Qt::NoFocus);
        auto* hold = new HoldRun(arrow);
        connect(hold, &HoldRun::Clicked, this, [this, delta] {
            // Step emits Clicked before it returns, so a directly connected handler runs while the
            // flag is set; a queued one would find it cleared.
            arrowStep_ = true;
            Step(delta);
            arrowStep_ = false;
        });
        connect(hold, &HoldRun::Began, this, &UpDown::HoldBegan);
        connect(hold, &HoldRun::Ended, this, &UpDown::HoldEnded);
        return arrow;
    };
    up_ = make_arrow(Qt::UpArrow, 1);
    down_ = make_arrow(Qt::DownArrow, -1);
    resize(16, 24);
    // Qt holds back the resize event of a hidden widget until it is shown, so the arrows are
    // placed here as well.
    LayoutArrows();
}

int UpDown::Clamp(int value) const {
    return value < min_ ? min_ : (value > max_ ? max_ : value);
}

// With 0..255, typing "300" key by key stores 3, then 30; "300" is out of range, so the position
// stays 30 and an up step shows 31.
int UpDown::Position() const {
    if (edit_) {
        const std::optional<int> shown = ParseDecimal32(edit_->text());
        if (shown && InRange(*shown)) return *shown;
    }
    return position_;
}

void UpDown::SetPosition(int value) {
    value = Clamp(value);
    // Compared by value, not by text: an edit showing "+7" keeps it when 7 is set.
    if (value == Position()) return;
    position_ = value;
    if (edit_) edit_->setText(QString::number(value));
}

void UpDown::Step(int delta) {
    const int current = Position();
    const int next = Clamp(current + delta);
    if (next == current) return;
    position_ = next;
    if (edit_) edit_->setText(QString::number(next));
    emit Clicked();
}

void UpDown::NoteEditText(const QString& text) {
    const std::optional<int> value = ParseDecimal32(text);
    if (value && InRange(*value)) position_ = *value;
}

void UpDown::SetAssociate(NumericEdit* edit) {
    if (edit_ == edit) return;
    if (edit_) edit_->upDown_ = nullptr;
    edit_ = edit;
    if (!edit) return;
    if (edit->upDown_ && edit->upDown_ != this) edit->upDown_->edit_ = nullptr;
    // Linked before the text is written, so the resulting change is noted by this up-down and not
    // by the former one.
    edit->upDown_ = this;
    edit->setText(QString::number(position_));
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutArrows();
}

void UpDown::LayoutArrows() {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

QAbstractButton* UpDown::UpArrow() const {
    return up_;
}
QAbstractButton* UpDown::DownArrow() const {
    return down_;
}

NumericControl CreateNumericControl(QWidget* parent, int x, int y, int min, int max, int position) {
    auto* edit = new NumericEdit(parent);
    edit->setGeometry(x, y, 33, 24);
    auto* upDown = new UpDown(min, max, position, parent);
    upDown->setGeometry(x + 33, y, 16, 24);
    upDown->SetAssociate(edit);
    return {edit, upDown};
}

}  // namespace tessarine
