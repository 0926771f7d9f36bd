/*
 * Shows a tile map at whole-number zooms in a scroll area, with dragging, wheel and key zooming,
 * and an optional light under the pointer. The scroll bars hold the pan position in zoomed pixels,
 * and Origin turns them into the map point at the viewport's top left corner, which painting,
 * zooming and the light all start from. Whatever changes the map's size, the tile size, the zoom
 * or the viewport must therefore run UpdateScrollBars before the next paint. Painting redraws the
 * whole viewport from the stored cells, tiles and normals.
 */
#include "ui/controls/map_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "render/map_drawing.h"
#include "ui/controls/paint_box.h"

namespace tessarine {

namespace {

constexpr int kWheelNotch = 120;  // QWheelEvent's angle of one notch, in eighths of a degree

}  // namespace

MapView::MapView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the viewport is drawn at each paint: nothing is to be painted under it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::OpenHandCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MapView::SetCells(int32_t columns, int32_t rows, std::vector<int32_t> cells) {
    columns_ = columns;
    rows_ = rows;
    cells_ = std::move(cells);
    UpdateScrollBars();
    viewport()->update();
}

// The scroll ranges depend on the tile size and not on the pictures, so new tiles of the same size
// keep the view where it was.
void MapView::SetTiles(std::vector<Bitmap> tiles, int32_t tile_size, uint32_t background) {
    tiles_ = std::move(tiles);
    background_ = background;
    if (tile_size != tileSize_) {
        tileSize_ = tile_size;
        UpdateScrollBars();
    }
    viewport()->update();
}

void MapView::SetNormals(std::vector<Bitmap> normals) {
    normals_ = std::move(normals);
    if (light_) viewport()->update();
}

// The light's last point is kept while it is off, so switching it on again starts it there until
// the pointer moves.
void MapView::ShowLight(bool shown) {
    if (light_ == shown) return;
    light_ = shown;
    // Without a light, a move of the pointer costs nothing.
    viewport()->setMouseTracking(shown);
    viewport()->update();
}

// Takes a viewport point and gives the light in unzoomed tile pixels: with the origin at 100, the
// pointer at 60 and zoom 2, X is 80. Height and reach are in the same unit, so zooming leaves the
// lit area of the map unchanged.
PointLight MapView::LightAt(QPoint at) const {
    const QPoint map = Origin() + at;
    const double zoom = std::max(1, zoom_);
    PointLight light;
    // A light a tile and a half above the floor, reaching across a room.
    light.X = map.x() / zoom;
    light.Y = map.y() / zoom;
    light.Height = 1.5 * tileSize_;
    light.Reach = 6.0 * tileSize_;
    return light;
}

QSize MapView::MapPixels() const {
    const int cell = tileSize_ * zoom_;
    return QSize(columns_ * cell, rows_ * cell);
}

// On an axis where the map fits, the origin is zero or negative and centres it: a map 300 wide in
// a view of 500 gives -100, so drawing starts 100 pixels in.
QPoint MapView::Origin() const {
    const QSize map = MapPixels();
    const QSize view = viewport()->size();
    const int x = map.width() > view.width() ? horizontalScrollBar()->value()
                                             : -(view.width() - map.width()) / 2;
    const int y = map.height() > view.height() ? verticalScrollBar()->value()
                                               : -(view.height() - map.height()) / 2;
    return {x, y};
}

void MapView::UpdateScrollBars() {
    const QSize map = MapPixels();
    const QSize view = viewport()->size();
    const int cell = std::max(1, tileSize_ * zoom_);
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    across->setRange(0, std::max(0, map.width() - view.width()));
    across->setPageStep(view.width());
    across->setSingleStep(cell);
    down->setRange(0, std::max(0, map.height() - view.height()));
    down->setPageStep(view.height());
    down->setSingleStep(cell);
}

QPoint MapView::ViewportCentre() const {
    return {viewport()->width() / 2, viewport()->height() / 2};
}

// Keeps the map point under the anchor in place. With zoom 2, origin 100 and anchor 60 the point
// is 80; at zoom 3 the scroll value becomes 80 * 3 - 60 = 180, which puts 80 under the anchor
// again. Near the map's edges the scroll bars clamp the value and the point shifts.
void MapView::ZoomAt(int zoom, QPoint anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    // The map point under the anchor, in tile pixels, before and after.
    const QPoint origin = Origin();
    const double x = (origin.x() + anchor.x()) / static_cast<double>(zoom_);
    const double y = (origin.y() + anchor.y()) / static_cast<double>(zoom_);
    zoom_ = zoom;
    // The ranges must grow first: setValue clamps to the current range, and the old one could cut
    // the new position short.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(x * zoom_ - anchor.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(y * zoom_ - anchor.y())));
    viewport()->update();
    emit ZoomChanged(zoom_);
}

void MapView::ZoomIn() {
    ZoomAt(zoom_ + 1, ViewportCentre());
}

void MapView::ZoomOut() {
    ZoomAt(zoom_ - 1, ViewportCentre());
}

void MapView::ShowGrid(bool shown) {
    if (grid_ == shown) return;
    grid_ = shown;
    viewport()->update();
}

void MapView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const TileMapPicture map{columns_, rows_, cells_, tiles_, tileSize_, normals_};
    const QPoint origin = Origin();
    TileMapFrame frame{zoom_, origin.x(), origin.y(), grid_, kGridColor, background_};
    // Until the pointer has moved with the light on, the light stands in the middle of the view.
    if (light_) frame.Light = LightAt(lightPlaced_ ? lightPoint_ : ViewportCentre());
    const QSize size = viewport()->size();
    PixelRows screen;
    // Draws straight into the painter's own pixels where they can be had, and otherwise through
    // image_, which is kept between paints and made anew when the size changes.
    if (ScreenRowsUnder(painter, size, screen)) {
        DrawTileMap(map, frame, screen);
        return;
    }
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    if (image_.isNull()) return;
    // bytesPerLine counts bytes, while the row step passed here counts pixels, hence the division.
    DrawTileMap(map, frame,
                PixelRows(reinterpret_cast<TColor*>(image_.bits()),
                          image_.bytesPerLine() / static_cast<qsizetype>(sizeof(TColor)),
                          image_.width(), image_.height()));
    painter.drawImage(0, 0, image_);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void MapView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // Drawn anew as a whole rather than moved and patched: the whole view is one straight
    // pass onto the screen, where a patch would be drawn through an image of its own.
    viewport()->update();
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels send parts of a notch, so the rest is carried over: three events of 50
    // make 150, which is one zoom step with 30 left. Division truncates towards zero, so turning
    // back works the same way.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ -= notches * kWheelNotch;
    if (notches != 0) ZoomAt(zoom_ + notches, event->position().toPoint());
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    // Moves are measured from the start of the drag, not from the previous move, so a pointer that
    // overshoots the map's edge and returns finds the same map point under it.
    scrollAtDragStart_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (light_) {
        lightPoint_ = event->position().toPoint();
        lightPlaced_ = true;
        viewport()->update();
    }
    // With the light on, mouse tracking also delivers moves with no button held; these must not
    // scroll.
    if (!dragging_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // The map follows the pointer: dragging it right shows what lies left of it.
    const QPoint moved = event->position().toPoint() - dragFrom_;
    horizontalScrollBar()->setValue(scrollAtDragStart_.x() - moved.x());
    verticalScrollBar()->setValue(scrollAtDragStart_.y() - moved.y());
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    viewport()->setCursor(Qt::OpenHandCursor);
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl and the key of "+" or "=", which share a key on many keyboards, or of "-".
        switch (event->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Equal:
                ZoomIn();
                event->accept();
                return;
            case Qt::Key_Minus:
                ZoomOut();
                event->accept();
                return;
            default:
                break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace tessarine
