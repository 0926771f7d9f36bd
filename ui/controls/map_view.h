#pragma once

// A tile map shown at a whole zoom, 1x to 8x, each tile pixel a block of whole screen pixels.
// The map can be far larger than any image (256 x 256 cells of 64 px at 8x), so a paint draws
// only the part the view shows, straight onto the screen where it can (render/map_drawing.h).
//
// The mouse wheel and Ctrl+plus / Ctrl+minus zoom, keeping the map pixel under the pointer
// (for a key, the view's centre) where it is; the scroll bars, the arrow keys and a drag with
// the left button pan. A map smaller than the view sits in its middle.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "render/bitmap.h"
#include "render/map_drawing.h"

namespace tessarine {

class MapView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 8;
    // The grid's colour, in the screen's pixel layout: a colour of the tool, not of the tiles.
    static constexpr uint32_t kGridColor = 0xFF00FFFFu;

    explicit MapView(QWidget* parent = nullptr);

    // The cells, row by row from the top left: each an index into the tiles.
    void SetCells(int32_t columns, int32_t rows, std::vector<int32_t> cells);
    // The tiles, each tile_size x tile_size, and the colour around the map, in the screen's
    // pixel layout. The view is repainted.
    void SetTiles(std::vector<Bitmap> tiles, int32_t tile_size, uint32_t background);

    int Zoom() const { return zoom_; }
    // A zoom limited to kMinZoom..kMaxZoom, keeping the map pixel under `anchor` (a point of
    // the viewport) in place.
    void ZoomAt(int zoom, QPoint anchor);
    void ZoomIn();
    void ZoomOut();

    bool GridShown() const { return grid_; }
    void ShowGrid(bool shown);

    // The tiles' normal maps, in the order of the tiles and in the renderer's pixel layout
    // (render/normal_map.h), for the light.
    void SetNormals(std::vector<Bitmap> normals);
    // A point light that follows the pointer over the map (render/map_drawing.h: PointLight),
    // standing where the pointer last was; at first, over the view's centre.
    bool LightShown() const { return light_; }
    void ShowLight(bool shown);
    // The light as the next paint draws it: over the map pixel under `at`, a point of the
    // viewport.
    PointLight LightAt(QPoint at) const;
    QPoint LightPoint() const { return lightPoint_; }

    // The map pixel, counted at the zoom, under the viewport's top-left pixel; negative where
    // the map starts inside the viewport.
    QPoint Origin() const;
    // The map's size in screen pixels at the zoom.
    QSize MapPixels() const;

  signals:
    void ZoomChanged(int zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateScrollBars();
    QPoint ViewportCentre() const;

    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<int32_t> cells_;
    std::vector<Bitmap> tiles_;
    int32_t tileSize_ = 0;
    uint32_t background_ = 0xFF000000u;
    int zoom_ = 2;
    bool grid_ = false;
    std::vector<Bitmap> normals_;
    bool light_ = false;
    bool lightPlaced_ = false;  // by the pointer; until then the light stands at the centre
    QPoint lightPoint_;
    // Wheel turns short of a whole notch, kept for the next event (a touchpad sends many
    // small ones).
    int wheelRest_ = 0;
    bool dragging_ = false;
    QPoint dragFrom_;
    QPoint scrollAtDragStart_;
    // The view drawn here when it cannot be drawn straight onto the screen (a grab).
    QImage image_;
};

}  // namespace tessarine
