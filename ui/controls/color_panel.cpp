#include "ui/controls/color_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/look.h"

namespace tessarine {

ColorPanel::ColorPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Filled edge to edge: nothing under it needs painting when its colour changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::SetColor(TColor color) {
    // The top byte is no channel; dropping it keeps Color() equal to what is shown.
    color = MakeColor(GetRed(color), GetGreen(color), GetBlue(color));
    if (color == color_) return;
    color_ = color;
    update();
}

void ColorPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    if (hasFocus()) {
        // Dotted in black and white, so the mark shows on every colour.
        QPen pen(Qt::white, 1, Qt::SolidLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        pen.setColor(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void ColorPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit Clicked();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // Letting go outside the panel takes the click back.
    if (rect().contains(event->position().toPoint())) emit Clicked();
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

}  // namespace tessarine
