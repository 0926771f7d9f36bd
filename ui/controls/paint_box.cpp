#include "ui/controls/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tessarine {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::PaintNow() {
    repaint();
}

void PaintBox::paintEvent(QPaintEvent* /*event*/) {
    if (!paint_) return;
    QPainter painter(this);
    paint_(painter);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    // Rounding would put a pointer in the last half pixel outside the box.
    const QPointF at = event->position();
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    emit MouseDown(event->button(), event->modifiers().testFlag(Qt::ControlModifier), pixel);
}

void DrawStretched(QPainter& painter, const QImage& image, const QRect& target) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
    painter.restore();
}

}  // namespace tessarine
