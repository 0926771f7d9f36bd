/*
 * Works in map pixels counted at the zoom, held in 64 bits: dividing by the zoom gives a tile
 * pixel, dividing by the cell side (TileSize * zoom) gives a cell. DrawTileMap builds the first
 * target row of each block of equal rows from background, enlarged tile rows, light and vertical
 * grid lines, then copies it down the block. The light multiplies what the row already holds, so
 * it must follow the tiles and precede the grid. Horizontal grid lines wait for a last pass, or
 * the copying would thicken them to a whole block.
 */
#include "render/map_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "render/normal_map.h"

namespace tessarine {

namespace {

// `count` target pixels from a tile row enlarged `zoom` times, starting `within` pixels into
// the enlarged row: a first block cut short where `within` falls inside one, then whole blocks.
void Spread(const TColor* tile_row, int64_t within, int64_t zoom, TColor* out, int64_t count) {
    if (zoom == 1) {
        std::memcpy(out, tile_row + within, static_cast<std::size_t>(count) * sizeof(TColor));
        return;
    }
    const TColor* source = tile_row + within / zoom;
    // With zoom 4, within 6 and count 9, the source starts at tile pixel 1 and the blocks are 2, 4
    // and 3 pixels long. The caller keeps within + count inside the enlarged row, so the source is
    // not read past its end.
    int64_t block = std::min(zoom - within % zoom, count);
    while (count > 0) {
        std::fill_n(out, block, *source++);
        out += block;
        count -= block;
        block = std::min(zoom, count);
    }
}

// A normal map's channel as the component it stores, for every byte.
const std::array<float, 256>& Components() {
    static const std::array<float, 256> components = [] {
        std::array<float, 256> c{};
        // Byte 128 gives exactly 0 and 255 gives 1; byte 0 lands just below -1.
        for (int i = 0; i < 256; ++i)
            c[static_cast<std::size_t>(i)] = static_cast<float>(i - 128) / 127.0f;
        return c;
    }();
    return components;
}

// Adding 0.5 before the cast rounds to nearest, and the cap keeps a channel from spilling into its
// neighbour: 200 at 1.4 would be 280 and becomes 255. The factor must not be negative, as the cast
// to unsigned has no defined result there.
TColor Shade(TColor colour, float factor) {
    const auto scaled = [factor](uint32_t channel) {
        return std::min<uint32_t>(
            255u, static_cast<uint32_t>(static_cast<float>(channel) * factor + 0.5f));
    };
    return (colour & 0xFF000000u) | scaled(colour & 0xFF) | (scaled((colour >> 8) & 0xFF) << 8) |
           (scaled((colour >> 16) & 0xFF) << 16);
}

// Shades the target pixels x0..x1-1 of one drawn row (map row map_y at the zoom), each block
// of `zoom` pixels one map pixel, lit once.
void LightRow(const TileMapPicture& map, const PointLight& light, int64_t zoom, int64_t left,
              int64_t map_y, int32_t x0, int32_t x1, TColor* out) {
    const int64_t cell = int64_t{map.TileSize} * zoom;
    const int64_t map_row = map_y / cell;
    const auto tile_y = static_cast<int32_t>(map_y % cell / zoom);
    // Divided as integers first, so every row of a block gets the same y; LightFactor adds the
    // half pixel to reach the centre.
    const double y = static_cast<double>(map_y / zoom);
    const int32_t* cells = map.Cells.data() + map_row * map.Columns;
    const std::array<float, 256>& component = Components();
    // Matches no real pixel, since map_x is 0 or more from x0 on, so the first pixel is always
    // worked out.
    int64_t shown_pixel = -1;
    float factor = 1.0f;
    bool lit = false;
    for (int32_t x = x0; x < x1; ++x) {
        const int64_t map_x = left + x;
        const int64_t pixel = map_x / zoom;
        if (pixel != shown_pixel) {
            shown_pixel = pixel;
            const int32_t id = cells[map_x / cell];
            const auto index = static_cast<std::size_t>(id);
            // A cell that shows the background is left as it is.
            lit = id >= 0 && index < map.Tiles.size() && map.Tiles[index].Width() == map.TileSize &&
                  map.Tiles[index].Height() == map.TileSize;
            // shown_pixel is already set, so the rest of this block skips the lookup and stays
            // unlit too.
            if (!lit) continue;
            const Bitmap* normals = index < map.Normals.size() ? &map.Normals[index] : nullptr;
            TColor normal = kFlatNormal;
            if (normals != nullptr && normals->Width() == map.TileSize &&
                normals->Height() == map.TileSize) {
                normal = normals->Row(tile_y)[map_x % cell / zoom];
            }
            factor = LightFactor(light, static_cast<double>(pixel), y,
                                 component[static_cast<std::size_t>(GetRed(normal))],
                                 component[static_cast<std::size_t>(GetGreen(normal))],
                                 component[static_cast<std::size_t>(GetBlue(normal))]);
        }
        if (lit) out[x] = Shade(out[x], factor);
    }
}

// For value 0 or more and a positive step: 130 with step 64 gives 192, while 128 stays 128.
int64_t CeilingMultiple(int64_t value, int64_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

float LightFactor(const PointLight& light, double x, double y, float normal_x, float normal_y,
                  float normal_z) {
    // From the pixel to the light, in the normal's frame: the image's rows run down, +Y up.
    const double to_x = light.X - (x + 0.5);
    const double to_y = (y + 0.5) - light.Y;
    const double to_z = light.Height;
    const double distance = std::sqrt(to_x * to_x + to_y * to_y + to_z * to_z);
    // Reached when the light lies exactly on the pixel's centre at height 0, where there is no
    // direction to divide out. Written negated so that a NaN distance ends here as well.
    if (!(distance > 0.0)) return light.Ambient + light.Strength;
    const double facing =
        std::max(0.0, (to_x * normal_x + to_y * normal_y + to_z * normal_z) / distance);
    // The floor of 1 avoids dividing by zero. At distance == Reach the divisor below is 2, hence
    // half strength. With the default light straight above a normal of (0, 0, 1), falloff is 32 /
    // 192 and the factor about 0.3 + 1.07.
    const double falloff = distance / std::max(light.Reach, 1.0);
    return light.Ambient + static_cast<float>(light.Strength * facing / (1.0 + falloff * falloff));
}

void DrawTileMap(const TileMapPicture& map, const TileMapFrame& frame, const PixelRows& target) {
    const int32_t width = target.Width();
    const int32_t height = target.Height();
    if (width <= 0 || height <= 0) return;
    const int64_t zoom = std::max(1, frame.Zoom);
    const int64_t cell = int64_t{map.TileSize} * zoom;
    // The signs are tested first because a negative count cast to size_t would turn huge. A map
    // that fails gets size 0, which makes x0 equal x1, so every row is plain background and no
    // division by cell is reached.
    const bool drawable = map.TileSize > 0 && map.Columns > 0 && map.Rows > 0 &&
                          map.Cells.size() >= static_cast<std::size_t>(map.Columns) *
                                                  static_cast<std::size_t>(map.Rows);
    const int64_t map_width = drawable ? map.Columns * cell : 0;
    const int64_t map_height = drawable ? map.Rows * cell : 0;
    const int64_t left = frame.Left;
    const int64_t top = frame.Top;
    // The target's columns x0..x1-1 show the map.
    const auto x0 = static_cast<int32_t>(std::clamp<int64_t>(-left, 0, width));
    // x0 as the lower bound keeps the span from turning negative. A map 512 wide with left -100 in
    // a target 800 wide covers columns 100 to 611.
    const auto x1 = static_cast<int32_t>(std::clamp<int64_t>(map_width - left, x0, width));
    const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(TColor);

    // Rows inside one block of tile pixels are equal: each is drawn once and copied down.
    int64_t drawn_block = -1;
    int32_t drawn_row = -1;
    for (int32_t y = 0; y < height; ++y) {
        TColor* out = target.Row(y);
        const int64_t map_y = top + y;
        if (map_y < 0 || map_y >= map_height || x0 == x1) {
            std::fill_n(out, width, frame.Background);
            continue;
        }
        const int64_t block = map_y / zoom;
        // map_y grows by one per row, so equal blocks are adjacent and the last drawn row is the
        // one to repeat, light and vertical lines included.
        if (block == drawn_block) {
            std::memcpy(out, target.Row(drawn_row), row_bytes);
            continue;
        }
        drawn_block = block;
        drawn_row = y;
        std::fill_n(out, x0, frame.Background);
        std::fill_n(out + x1, width - x1, frame.Background);
        const int64_t map_row = map_y / cell;
        const auto tile_y = static_cast<int32_t>(map_y % cell / zoom);
        const int32_t* cells = map.Cells.data() + map_row * map.Columns;
        int64_t map_x = left + x0;
        for (int32_t x = x0; x < x1;) {
            const int64_t within = map_x % cell;
            // Ends at the cell's edge or at x1, whichever comes first, so one run needs one tile.
            const auto run = static_cast<int32_t>(std::min<int64_t>(cell - within, x1 - x));
            const int32_t id = cells[map_x / cell];
            const bool known = id >= 0 && static_cast<std::size_t>(id) < map.Tiles.size();
            const Bitmap* tile = known ? &map.Tiles[static_cast<std::size_t>(id)] : nullptr;
            if (tile != nullptr && tile->Width() == map.TileSize &&
                tile->Height() == map.TileSize) {
                Spread(tile->Row(tile_y), within, zoom, out + x, run);
            } else {
                std::fill_n(out + x, run, frame.Background);
            }
            x += run;
            map_x += run;
        }
        if (frame.Light) LightRow(map, *frame.Light, zoom, left, map_y, x0, x1, out);
        if (frame.Grid) {
            for (int64_t line = std::max(cell, CeilingMultiple(left + x0, cell)); line < left + x1;
                 line += cell)
                out[line - left] = frame.GridColor;
        }
    }
    if (!frame.Grid || x0 == x1) return;
    // A negative top is raised to 0 because CeilingMultiple needs a value of 0 or more; line - top
    // then still gives the right target row.
    for (int64_t line = std::max(cell, CeilingMultiple(std::max<int64_t>(top, 0), cell));
         line < map_height && line - top < height; line += cell) {
        std::fill_n(target.Row(static_cast<int32_t>(line - top)) + x0, x1 - x0, frame.GridColor);
    }
}

}  // namespace tessarine
