#pragma once

// A surface one paint handler draws; the tile views (ui/controls/tile_views.h) are paint boxes
// that set their own. Every paint, whether the program asks for it (PaintNow) or the system
// does (the view was uncovered), runs the same handler, which only draws what already exists:
// a repaint never produces new content.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

#include "render/bitmap.h"
#include "render/pixel_rows.h"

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

    // Whether the handler paints every pixel of the box. Then nothing under the box is painted
    // first, which for the room preview was a whole extra pass over its pixels at every change.
    void SetCoveredByHandler(bool covered) { setAttribute(Qt::WA_OpaquePaintEvent, covered); }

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

// Puts the pixels of `bitmap` into `image` as Format_RGB32, each enlarged to a block of
// scale x scale, reusing the image's memory when it has the size already: a view is refreshed
// at every change, and a new image each time costs more than the copy. An empty bitmap gives
// a null image.
void CopyIntoImage(const Bitmap& bitmap, QImage& image, int scale = 1);

// The whole factor by which `bitmap` fills `box` exactly, or 0 when there is none.
int WholeScale(const Bitmap& bitmap, const QSize& box);

// The rows of the image the painter draws into that lie under a box of `size` at the
// painter's origin: there when the painter draws unscaled, at a whole pixel, straight into an
// image of 32-bit pixels that keep an opaque value as it is, and the whole box is to be
// painted. Then a view can put its pixels there itself, which saves the pass over them that
// drawing an image of its own would take. Anything else (a grab, a scaled screen, a box only
// partly exposed) gives false, and the view draws as usual.
bool ScreenRowsUnder(QPainter& painter, const QSize& size, PixelRows& rows);

}  // namespace tessarine
