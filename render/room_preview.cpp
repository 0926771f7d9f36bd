#include "render/room_preview.h"

namespace tessarine {

namespace {

class RoomGrid {
  public:
    RoomGrid(Bitmap& preview, int64_t origin_x, int64_t origin_y, int64_t pitch)
        : preview_(preview), x0_(origin_x), y0_(origin_y), pitch_(pitch) {}

    void Put(const Bitmap& tile, int64_t column, int64_t row) {
        // 64-bit, since a huge tile size puts the second column far past the 32-bit range;
        // such a tile lies wholly outside the preview and is skipped.
        const int64_t x = x0_ + column * pitch_;
        const int64_t y = y0_ + row * pitch_;
        if (x >= preview_.Width() || y >= preview_.Height()) return;
        preview_.Draw(tile, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }

  private:
    Bitmap& preview_;
    int64_t x0_, y0_, pitch_;
};

}  // namespace

void ComposePreview(int32_t tile_size, const TileImages& tiles, Bitmap& preview) {
    preview.Fill(0);
    if (tile_size <= 0) return;
    const int64_t width = preview.Width();
    const int64_t height = preview.Height();
    const int64_t t = tile_size;
    const int64_t n = (width - 64) / t;  // tiles per side; the height does not enter
    RoomGrid grid(preview, (width - n * t - 64) / 2 + 32, (height - n * t - 64) / 2 + 32, t);

    // Top row: the closing wall goes one step right of the last tile drawn, so a room of
    // fewer than three tiles still shows two walls.
    grid.Put(tiles.Wall, 0, 0);
    int64_t column = 1;
    for (; column <= n - 2; ++column)
        grid.Put(tiles.WallTop, column, 0);
    grid.Put(tiles.Wall, column, 0);

    for (int64_t row = 1; row <= n - 2; ++row) {
        grid.Put(tiles.Wall, 0, row);
        for (int64_t c = 1; c <= n - 2; ++c)
            grid.Put(tiles.Floor, c, row);
        grid.Put(tiles.Wall, n - 1, row);
    }

    const int64_t bottom = n < 3 ? 1 : n - 1;
    for (int64_t c = 0; c <= n - 1; ++c)
        grid.Put(tiles.WallTop, c, bottom);
}

}  // namespace tessarine
