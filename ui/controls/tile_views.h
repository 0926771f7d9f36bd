#pragma once

// The form's views of the tiles: the wall and the floor tile, each enlarged over a view of its
// own, and the room preview. Each view keeps what it shows, converts it to the screen's pixel
// layout itself and paints itself from it; a repaint never renders anything anew.
//
// Both paint straight into the screen's image where the painter allows it (ScreenRowsUnder),
// which saves a pass over every pixel at every change; a grab or a scaled screen gets the
// same pixels through an image of the view's own.

#include <QImage>
#include <cstdint>

#include "render/bitmap.h"
#include "render/tile_images.h"
#include "ui/controls/paint_box.h"

class QPainter;

namespace tessarine {

// One tile enlarged over the whole view, each tile pixel a block of whole screen pixels.
class TileZoomView : public PaintBox {
    Q_OBJECT
  public:
    explicit TileZoomView(QWidget* parent = nullptr);

    // Shows `tile`, in the tiles' own colours, from the next painting pass on; an empty tile
    // shows nothing.
    void Show(const Bitmap& tile);

  private:
    void Paint(QPainter& painter);

    Bitmap tile_;
    // The enlarged tile, where the view cannot be painted straight onto the screen.
    QImage image_;
};

// The room built from the wall, wall-top and floor tiles (render/room_preview.h), at the
// tiles' own size, on the palette's background.
class RoomPreviewView : public PaintBox {
    Q_OBJECT
  public:
    explicit RoomPreviewView(QWidget* parent = nullptr);

    // Shows the room of `tiles`, laid out for `tile_size`, on `background`; the tiles in their
    // own colours, the background in the screen's (ScreenBackground). Painted from the next
    // painting pass on; until the first, the view paints nothing.
    void Show(int32_t tile_size, const TileImages& tiles, uint32_t background);
    // Shows a room already composed (a kit's, map/kit_preview.h), in its own colours, drawn
    // from the view's top left; the view's pixels past it show `background` (the screen's).
    void ShowComposed(int32_t tile_size, const Bitmap& room, uint32_t background);

    // The tile size the room shown was laid out for; 0 before the first Show.
    int32_t TileSize() const { return tileSize_; }

  private:
    void Paint(QPainter& painter);

    bool shown_ = false;
    bool composed_ = false;  // the room came composed (ShowComposed)
    int32_t tileSize_ = 0;
    // The tiles and the background in the screen's pixel layout: the room is composed from
    // them at every paint.
    TileImages screenTiles_;
    TColor background_ = 0xFF000000u;
    // The room composed where it cannot go straight onto the screen, and an image that looks
    // at its pixels to draw it.
    Bitmap screenRoom_;
    QImage image_;
};

}  // namespace tessarine
