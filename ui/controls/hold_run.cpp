#include "ui/controls/hold_run.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStyle>

namespace tessarine {

HoldRun::HoldRun(QAbstractButton* button) : QObject(button), button_(button) {
    button->setAutoRepeat(true);
    TakeRepeatTimes();
    button->installEventFilter(this);
    // A repeat is "released", "clicked", "pressed" while the button stays down; a new hold
    // starts with a "pressed" that follows no repeat.
    connect(button, &QAbstractButton::pressed, this, [this] {
        if (!repeating_) emit Began();
        repeating_ = false;
    });
    connect(button, &QAbstractButton::clicked, this, [this] {
        const bool held = button_->isDown();
        repeating_ = held;
        emit Clicked();
        if (!held) emit Ended();
    });
}

void HoldRun::TakeRepeatTimes() {
    // A spin box's arrows are the closest thing the styles describe: the delay before the
    // first repeat and the rate after it are what the desktop's style sets for them (500 ms
    // and 150 ms in Qt's own styles), where QAbstractButton's defaults are fixed numbers.
    // A style that names no time keeps the button's own.
    const QStyle* style = button_->style();
    const int delay =
        style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, button_);
    const int interval = style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, button_);
    if (delay > 0) button_->setAutoRepeatDelay(delay);
    if (interval > 0) button_->setAutoRepeatInterval(interval);
}

bool HoldRun::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && event->type() == QEvent::StyleChange) TakeRepeatTimes();
    return QObject::eventFilter(watched, event);
}

}  // namespace tessarine
