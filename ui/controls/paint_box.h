#pragma once

// A surface the window draws on itself. Every paint, whether the window asks for it (PaintNow)
// or the system does (the view was uncovered), runs the same paint handler, which only draws
// what already exists: a repaint never produces new content.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

#include "presets/tile_files.h"  // ToQImage, for whoever draws a tile here
#include "render/bitmap.h"

class QPainter;

namespace tessarine {

class PaintBox : public QWidget {
    Q_OBJECT
  public:
    using PaintHandler = std::function<void(QPainter&)>;

    explicit PaintBox(QWidget* parent = nullptr);

    void SetPaintHandler(PaintHandler handler) { paint_ = std::move(handler); }

    // Paints at once, before returning, when the box is on screen; a hidden box has nothing to
    // show and is painted when it appears.
    void PaintNow();

  signals:
    // Any mouse button pressed on the box, whether Ctrl was held, and where, in whole pixels of
    // the box from its top-left corner. The second press of a double click counts as a press.
    void MouseDown(Qt::MouseButton button, bool ctrl, QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    PaintHandler paint_;
};

// Draws `image` scaled to fill `target`, each source pixel a block of whole screen pixels with
// no smoothing between them. The painter's other settings are left as they were.
void DrawStretched(QPainter& painter, const QImage& image, const QRect& target);

}  // namespace tessarine
