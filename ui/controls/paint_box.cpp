#include "ui/controls/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "render/screen_pixels.h"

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

void CopyIntoImage(const Bitmap& bitmap, QImage& image, int scale) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0 || scale < 1) {
        image = QImage();
        return;
    }
    const QSize size(bitmap.Width() * scale, bitmap.Height() * scale);
    if (image.size() != size || image.format() != QImage::Format_RGB32) {
        image = QImage(size, QImage::Format_RGB32);
    }
    // bits() detaches first, so a copy someone else still holds keeps its pixels.
    ToScreenPixelsEnlarged(bitmap, scale, image.bits(), image.bytesPerLine());
}

int WholeScale(const Bitmap& bitmap, const QSize& box) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0 || box.width() % w != 0 || box.height() % h != 0) return 1;
    const int scale = box.width() / w;
    return scale >= 1 && box.height() / h == scale ? scale : 1;
}

}  // namespace tessarine
