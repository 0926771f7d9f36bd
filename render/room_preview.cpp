#include "render/room_preview.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "render/vector_level.h"

namespace tessarine {

namespace {

class RoomGrid {
  public:
    RoomGrid(PixelRows preview, int64_t origin_x, int64_t origin_y, int64_t pitch)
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
    PixelRows preview_;
    int64_t x0_, y0_, pitch_;
};

// Clears everything but the square [x0, x0 + side) x [y0, y0 + side), which the caller
// covers with tiles. Clearing only the margin halves the cost of a composition.
void ClearAround(PixelRows preview, int64_t x0, int64_t y0, int64_t side, TColor background) {
    const int32_t last_x = preview.Width() - 1;
    const int32_t last_y = preview.Height() - 1;
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, -1, INT32_MAX));
    };
    const int32_t left = clamp(x0), top = clamp(y0);
    const int32_t right = clamp(x0 + side - 1), bottom = clamp(y0 + side - 1);
    preview.FillRect(0, 0, last_x, top - 1, background);
    preview.FillRect(0, bottom + 1, last_x, last_y, background);
    preview.FillRect(0, top, left - 1, bottom, background);
    preview.FillRect(right + 1, top, last_x, bottom, background);
}

void CopyPixels(TColor* to, const TColor* from, int64_t count) {
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(TColor));
}

// The room when it is a full square of tiles that lies wholly inside the preview: row by row
// from the top, each written once, and the identical floor bands copied as whole blocks.
void ComposeSquareRoom(const TileImages& tiles, int64_t t, int64_t n, int64_t x0, int64_t y0,
                       PixelRows preview, TColor background) {
    const int64_t width = preview.Width();
    const int64_t height = preview.Height();
    const auto clear_rows = [&](int64_t top, int64_t bottom) {
        preview.FillRect(0, static_cast<int32_t>(top), static_cast<int32_t>(width - 1),
                         static_cast<int32_t>(bottom), background);
    };
    // Above and below the room.
    clear_rows(0, y0 - 1);
    const int64_t room_end = y0 + n * t;
    clear_rows(room_end, height - 1);

    // One band of tile rows: `ends` at both sides, `inner` between them.
    const auto band = [&](int64_t b, const Bitmap& ends, const Bitmap& inner) {
        for (int64_t ty = 0; ty < t; ++ty) {
            const int32_t y = static_cast<int32_t>(y0 + b * t + ty);
            TColor* row = preview.Row(y);
            preview.FillRect(0, y, static_cast<int32_t>(x0 - 1), y, background);
            TColor* at = row + x0;
            CopyPixels(at, ends.Row(static_cast<int32_t>(ty)), t);
            const TColor* inner_row = inner.Row(static_cast<int32_t>(ty));
            for (int64_t c = 1; c <= n - 2; ++c)
                CopyPixels(at + c * t, inner_row, t);
            CopyPixels(at + (n - 1) * t, ends.Row(static_cast<int32_t>(ty)), t);
            const int64_t right = x0 + n * t;
            preview.FillRect(static_cast<int32_t>(right), y, static_cast<int32_t>(width - 1), y,
                             background);
        }
    };
    band(0, tiles.Wall, tiles.WallTop);
    band(1, tiles.Wall, tiles.Floor);
    // The inner floor bands are copies of the first. Where the rows follow one another in
    // memory a band is one block; in a screen's wider image it is copied row by row.
    const bool contiguous = preview.Stride() == width;
    const int64_t rows_per_copy = contiguous ? t : 1;
    const std::size_t copy_bytes = static_cast<std::size_t>(rows_per_copy * width) * sizeof(TColor);
    for (int64_t b = 2; b <= n - 2; ++b) {
        for (int64_t ty = 0; ty < t; ty += rows_per_copy) {
            std::memcpy(preview.Row(static_cast<int32_t>(y0 + b * t + ty)),
                        preview.Row(static_cast<int32_t>(y0 + t + ty)), copy_bytes);
        }
    }
    band(n - 1, tiles.WallTop, tiles.WallTop);
}

}  // namespace

void ComposePreview(int32_t tile_size, const TileImages& tiles, Bitmap& preview,
                    TColor background) {
    ComposePreview(tile_size, tiles, preview.Rows(), background);
}

void ComposePreview(int32_t tile_size, const TileImages& tiles, PixelRows preview,
                    TColor background) {
    ClearUpperVectorState();
    const auto fill = [&] {
        preview.FillRect(0, 0, preview.Width() - 1, preview.Height() - 1, background);
    };
    if (tile_size <= 0) {
        fill();
        return;
    }
    const int64_t width = preview.Width();
    const int64_t height = preview.Height();
    const int64_t t = tile_size;
    const int64_t n = RoomSide(width, t);
    const int64_t x0 = (width - n * t - 64) / 2 + 32;
    const int64_t y0 = (height - n * t - 64) / 2 + 32;
    // From three tiles a side on, the room is a full square of tiles; smaller rooms leave
    // holes, so everything is cleared first.
    const bool room_is_square = n >= 3 && tiles.Wall.Width() == t && tiles.WallTop.Width() == t &&
                                tiles.Floor.Width() == t && tiles.Wall.Height() == t &&
                                tiles.WallTop.Height() == t && tiles.Floor.Height() == t;
    const bool room_inside = x0 >= 0 && y0 >= 0 && x0 + n * t <= width && y0 + n * t <= height;
    if (room_is_square && room_inside) {
        ComposeSquareRoom(tiles, t, n, x0, y0, preview, background);
        return;
    }
    if (room_is_square) {
        ClearAround(preview, x0, y0, n * t, background);
    } else {
        fill();
    }
    RoomGrid grid(preview, x0, y0, t);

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
