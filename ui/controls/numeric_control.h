#pragma once

// An edit with an up-down beside it: the numeric control of the window (an edit 33 x 24 and its
// up-down 16 x 24 right of it). The window's handlers are written against these rules:
//
//  - SetPosition from code clamps to Min..Max. A value equal to the current position (as
//    Position() reads it) does nothing at all. Otherwise the edit shows the number, and the
//    edit's Changed fires when that changed its text. The up-down's Clicked does not fire.
//  - An arrow click, or the Up or Down key in the edit, steps the position by one without
//    wrapping: the edit shows the number and fires Changed, then the up-down fires Clicked.
//    An arrow held down repeats its step (ui/controls/hold_run.h); HoldBegan and HoldEnded
//    bound each hold, and ArrowStep tells a Clicked of an arrow from one of a key.
//    At an end of the range there is no step to take, and nothing fires: a click that changes
//    nothing must not throw away work the way a real change would (a size change resets the
//    brick layout).
//  - The edit fires Changed at every change of its text: typing, an arrow step, a write from
//    code. A write of the same text is no change and fires nothing.
//  - Position() is the number the edit shows when that is a whole number (ParseDecimal32: an
//    optional sign and ASCII digits, nothing else) within the range,
//    else the last such number. Typed text outside the range stays shown ("300" in 0..255).
//
// The up-down keeps the last valid number up to date at every change of the edit's text,
// before Changed fires, so a handler reading Position() inside Changed sees the typed value.

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QToolButton;

namespace tessarine {

class UpDown;

class NumericEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumericEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Fires Changed when the text differs from what is shown.
    void SetText(const QString& value) { setText(value); }

  signals:
    void Changed();
    // The user changed the text by typing, pasting or deleting; never for a write from code
    // or an arrow step.
    void Typed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class UpDown;
    QPointer<UpDown> upDown_;
};

class UpDown : public QWidget {
    Q_OBJECT
  public:
    // Throws std::invalid_argument when min > max. `position` is clamped to the range.
    UpDown(int min, int max, int position, QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }

    int Position() const;
    void SetPosition(int value);

    // Binds the edit to this up-down: the edit shows the position and its Up and Down keys step
    // it. An edit bound elsewhere before is released from there.
    void SetAssociate(NumericEdit* edit);

    // The two arrows, for the window's layout and for tests that click them.
    QAbstractButton* UpArrow() const;
    QAbstractButton* DownArrow() const;

    // Within Clicked: whether an arrow, not a key, stepped the position.
    bool ArrowStep() const { return arrowStep_; }

  signals:
    void Clicked();
    // An arrow went down for a new hold; the last step of a hold has been handled.
    void HoldBegan();
    void HoldEnded();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class NumericEdit;
    void LayoutArrows();
    void Step(int delta);
    void NoteEditText(const QString& text);
    int Clamp(int value) const;
    bool InRange(int value) const { return value >= min_ && value <= max_; }

    int min_;
    int max_;
    int position_;  // the last valid number
    bool arrowStep_ = false;
    QPointer<NumericEdit> edit_;
    QToolButton* up_;
    QToolButton* down_;
};

struct NumericControl {
    NumericEdit* edit;
    UpDown* upDown;
};

// The edit at (x, y) and its up-down right of it, both children of `parent`; the edit shows
// `position`. Nothing is connected yet, so creating fires no handler.
NumericControl CreateNumericControl(QWidget* parent, int x, int y, int min, int max, int position);

}  // namespace tessarine
