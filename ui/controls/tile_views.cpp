#include "ui/controls/tile_views.h"

#include <QPainter>
#include <cstddef>

#include "render/pixel_rows.h"
#include "render/room_preview.h"
#include "render/screen_pixels.h"

namespace tessarine {

TileZoomView::TileZoomView(QWidget* parent) : PaintBox(parent) {
    SetPaintHandler([this](QPainter& painter) { Paint(painter); });
}

void TileZoomView::Show(const Bitmap& tile) {
    tile_ = tile;
    // Both ways of painting cover the whole view.
    SetCoveredByHandler(tile_.Width() > 0 && tile_.Height() > 0);
    update();
}

void TileZoomView::Paint(QPainter& painter) {
    if (tile_.Width() <= 0 || tile_.Height() <= 0) return;
    // Where the view is a whole multiple of the tile, the tile is enlarged to whole blocks
    // here, straight onto the screen where it can be; a general stretch would look up the
    // source of every screen pixel.
    const int scale = WholeScale(tile_, size());
    PixelRows screen;
    if (scale > 0 && ScreenRowsUnder(painter, size(), screen)) {
        ToScreenPixelsEnlarged(tile_, scale, reinterpret_cast<unsigned char*>(screen.Row(0)),
                               screen.Stride() * static_cast<std::ptrdiff_t>(sizeof(TColor)));
        return;
    }
    CopyIntoImage(tile_, image_, scale > 0 ? scale : 1);
    if (image_.size() == size()) {
        painter.drawImage(0, 0, image_);
    } else {
        DrawStretched(painter, image_, rect());
    }
}

RoomPreviewView::RoomPreviewView(QWidget* parent) : PaintBox(parent) {
    SetPaintHandler([this](QPainter& painter) { Paint(painter); });
}

void RoomPreviewView::ShowComposed(int32_t tile_size, const Bitmap& room, uint32_t background) {
    shown_ = true;
    composed_ = true;
    tileSize_ = tile_size;
    background_ = background;
    screenRoom_.SetSize(std::max(width(), 1), std::max(height(), 1));
    screenRoom_.Fill(background);
    Bitmap screen;
    ToScreenPixels(room, screen);
    screenRoom_.Rows().Draw(screen, 0, 0);
    image_ = QImage(reinterpret_cast<const uchar*>(screenRoom_.Row(0)), screenRoom_.Width(),
                    screenRoom_.Height(), screenRoom_.Width() * int(sizeof(TColor)),
                    QImage::Format_RGB32);
    SetCoveredByHandler(true);
    update();
}

void RoomPreviewView::Show(int32_t tile_size, const TileImages& tiles, uint32_t background) {
    shown_ = true;
    composed_ = false;
    tileSize_ = tile_size;
    ToScreenPixels(tiles.Wall, screenTiles_.Wall);
    ToScreenPixels(tiles.WallTop, screenTiles_.WallTop);
    ToScreenPixels(tiles.Floor, screenTiles_.Floor);
    background_ = background;
    // The room is composed over every pixel of the view.
    SetCoveredByHandler(true);
    update();
}

void RoomPreviewView::Paint(QPainter& painter) {
    if (!shown_ || width() <= 0 || height() <= 0) return;
    if (composed_) {
        painter.drawImage(0, 0, image_);
        return;
    }
    // Composed straight onto the screen where it can be: one pass over the room's pixels
    // instead of three (composing, then reading and writing them again to draw them).
    PixelRows screen;
    if (ScreenRowsUnder(painter, size(), screen)) {
        ComposePreview(tileSize_, screenTiles_, screen, background_);
        return;
    }
    if (screenRoom_.Width() != width() || screenRoom_.Height() != height()) {
        screenRoom_.SetSize(width(), height());
        image_ = QImage(reinterpret_cast<const uchar*>(screenRoom_.Row(0)), screenRoom_.Width(),
                        screenRoom_.Height(), screenRoom_.Width() * int(sizeof(TColor)),
                        QImage::Format_RGB32);
    }
    ComposePreview(tileSize_, screenTiles_, screenRoom_, background_);
    painter.drawImage(0, 0, image_);
}

}  // namespace tessarine
