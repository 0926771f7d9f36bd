#include "ui/controls/message_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace tessarine {

namespace {

// QStatusBar's own margins around its message.
constexpr int kMessageLeft = 6;
constexpr int kMessageRightMargin = 12;
constexpr int kGapToPermanent = 2;

}  // namespace

MessageBar::MessageBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this] { UpdateToolTip(); });
}

QRect MessageBar::MessageRect() const {
    // While a message shows, only the permanent widgets are visible; the window has no other
    // kind, and no size grip.
    int right = width() - kMessageRightMargin;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<const QSizeGrip*>(child)) continue;
        right = std::min(right, child->x() - kGapToPermanent);
    }
    return QRect(kMessageLeft, 0, std::max(0, right - kMessageLeft), height());
}

QString MessageBar::ShownMessage() const {
    return fontMetrics().elidedText(currentMessage(), Qt::ElideMiddle, MessageRect().width(),
                                    Qt::TextSingleLine);
}

void MessageBar::paintEvent(QPaintEvent* event) {
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    // QStatusBar's painting of a message, with the text elided rather than cut.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<const QSizeGrip*>(child)) continue;
        const QRect around = child->geometry().adjusted(-2, -1, 2, 1);
        if (!event->rect().intersects(around)) continue;
        QStyleOption frame(0);
        frame.rect = around;
        frame.palette = palette();
        frame.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, child);
    }
    painter.setPen(palette().windowText().color());
    painter.drawText(MessageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     ShownMessage());
    // The permanent widgets may have moved since the message came.
    UpdateToolTip();
}

void MessageBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    UpdateToolTip();
}

void MessageBar::UpdateToolTip() {
    const QString message = currentMessage();
    setToolTip(ShownMessage() == message ? QString() : message);
}

}  // namespace tessarine
