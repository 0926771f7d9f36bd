/*
 * Provides a widget painted by a handler, and the means to get bitmaps onto it. A view can ask
 * ScreenRowsUnder for the screen's own rows and write there, or else fill a QImage with
 * CopyIntoImage and draw that. WholeScale tells whether enlarging by a whole factor fills the box
 * exactly; DrawStretched scales an image to any rectangle.
 */
#include "ui/controls/paint_box.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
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
        // A different size or format calls for new memory; otherwise the old pixels are simply
        // overwritten.
        image = QImage(size, QImage::Format_RGB32);
    }
    // bits() detaches first, so a copy someone else still holds keeps its pixels.
    ToScreenPixelsEnlarged(bitmap, scale, image.bits(), image.bytesPerLine());
}

int WholeScale(const Bitmap& bitmap, const QSize& box) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0 || box.width() % w != 0 || box.height() % h != 0) return 0;
    const int scale = box.width() / w;
    // Both directions must agree: 16 x 16 fills 48 x 48 at 3, but 48 x 32 would need 3 and 2 and
    // gives 0. An empty box also gives 0.
    return scale >= 1 && box.height() / h == scale ? scale : 0;
}

bool ScreenRowsUnder(QPainter& painter, const QSize& size, PixelRows& rows) {
    QPaintEngine* engine = painter.paintEngine();
    // Pixels written straight into the image bypass the painter, so a clip set on it would have no
    // effect on them.
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) {
        return false;
    }
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            return false;
    }
    if (image->devicePixelRatio() != 1.0) return false;
    const QTransform to_device = painter.deviceTransform();
    // Qt orders its transform types by complexity, so this turns away scaling, rotation and shear.
    if (to_device.type() > QTransform::TxTranslate) return false;
    const QPoint origin(qRound(to_device.dx()), qRound(to_device.dy()));
    // An offset of 10.5 rounds to 11 and differs from it, so a box between pixels is refused.
    if (origin.x() != to_device.dx() || origin.y() != to_device.dy()) return false;
    const QRect box(origin, size);
    // Rows reaching past the image would be written outside its memory.
    if (!image->rect().contains(box)) return false;
    // Pixels outside the region being painted may belong to something on top of the box.
    const QRegion clip = engine->systemClip();
    // An empty system clip means that no limit is set. Otherwise the clip must cover the whole
    // box, as the caller will write all of it.
    if (!clip.isEmpty() && !(QRegion(box) - clip).isEmpty()) return false;
    // The engine made the image its own when painting began, so bits() copies nothing.
    uchar* first = image->bits() + static_cast<qsizetype>(box.y()) * image->bytesPerLine();
    // The row offset above counts bytes, this one pixels. The rows borrow the image's memory and
    // own nothing.
    rows = PixelRows(reinterpret_cast<TColor*>(first) + box.x(),
                     image->bytesPerLine() / static_cast<qsizetype>(sizeof(TColor)), size.width(),
                     size.height());
    return true;
}

}  // namespace tessarine
