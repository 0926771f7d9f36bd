#pragma once

// The clicks of a button that repeats while held come in holds: the click of the press, one
// for every repeat while the button stays down, and one at the release. HoldRun makes a button
// repeat at the rate the platform's style gives a spin box's arrows, and says where each hold
// begins and ends, so that a whole hold can be one undo step.

#include <QObject>

class QAbstractButton;

namespace tessarine {

class HoldRun : public QObject {
    Q_OBJECT
  public:
    // Makes `button` repeat while held; the run is the button's child and goes with it.
    explicit HoldRun(QAbstractButton* button);

  signals:
    // The button went down for a new hold: a press, Space, or the pointer back on it.
    void Began();
    // Every click of the button, in the order the button gives them.
    void Clicked();
    // After the Clicked of the release, the last of the hold. A hold let go of with the pointer
    // off the button gives no click and no Ended; the next Began follows all the same.
    void Ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TakeRepeatTimes();

    QAbstractButton* button_;
    // The last click came from the repeat timer, whose "pressed" follows it at once.
    bool repeating_ = false;
};

}  // namespace tessarine
