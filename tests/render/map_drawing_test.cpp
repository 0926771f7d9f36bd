#include "render/map_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/normal_map.h"

namespace tessarine {
namespace {

// None of these three occurs in the 5-pixel tiles, whose red is 1, 41 or 81 and whose green starts
// at 3, so background, grid, untouched and tile pixels cannot be confused.
const TColor kBackground = MakeColor(1, 2, 3);
const TColor kGrid = MakeColor(250, 0, 250);
const TColor kLeftover = MakeColor(9, 9, 9);

// Tiles whose every pixel tells tile, column and row apart, so a pixel from the wrong place
// cannot pass.
std::vector<Bitmap> NumberedTiles(int count, int size) {
    std::vector<Bitmap> tiles;
    for (int t = 0; t < count; ++t) {
        Bitmap tile(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                tile.SetPixel(x, y, MakeColor(40 * t + 1, 7 * x + 3, 11 * y + 5));
        tiles.push_back(tile);
    }
    return tiles;
}

// What one target pixel must show, worked out on its own from the definitions in the header.
TColor Expected(const TileMapPicture& map, const TileMapFrame& frame, int x, int y) {
    // Widened before the multiplication, so the products below are 64-bit as well.
    const int64_t cell = int64_t{map.TileSize} * frame.Zoom;
    const int64_t mx = frame.Left + x, my = frame.Top + y;
    // This has to come before the divisions, which round toward zero: at -3 with cells of 5, mx /
    // cell would be 0 and the margin would pass for column 0.
    if (mx < 0 || my < 0 || mx >= map.Columns * cell || my >= map.Rows * cell)
        return frame.Background;
    const int64_t column = mx / cell, row = my / cell;
    // Grid lines take the first pixel column and row of a cell, except at the map's own left and
    // top edges. They win over the cell's content, so a cell without a tile has them too.
    if (frame.Grid && ((mx % cell == 0 && column > 0) || (my % cell == 0 && row > 0)))
        return frame.GridColor;
    const int32_t id = map.Cells[static_cast<size_t>(row * map.Columns + column)];
    if (id < 0 || id >= static_cast<int32_t>(map.Tiles.size())) return frame.Background;
    // At 3x with 5-pixel tiles a cell is 15 wide, so mx = 22 lies in column 1 and shows tile
    // column 22 % 15 / 3 = 2.
    return map.Tiles[static_cast<size_t>(id)].Pixel(static_cast<int32_t>(mx % cell / frame.Zoom),
                                                    static_cast<int32_t>(my % cell / frame.Zoom));
}

TEST(MapDrawing, EveryPixelIsTheTilePixelOfItsCellAtTheZoomOrTheBackgroundOrTheGrid) {
    const std::vector<Bitmap> tiles = NumberedTiles(3, 5);
    // 4 x 3 cells; the last names no tile.
    const std::vector<int32_t> cells = {0, 1, 2, 0, 2, 2, 1, 0, 1, 0, 0, 7};
    const TileMapPicture map{4, 3, cells, tiles, 5};
    struct Case {
        const char* name;
        int zoom, left, top, width, height;
        bool grid;
    };
    // At 1x the map is 20 x 15 pixels, so the first view runs from -3 to 23 across and -2 to 16
    // down and sees all four margins.
    const Case cases[] = {
        {"1x, the whole map and a margin around it", 1, -3, -2, 27, 19, false},
        {"1x, grid", 1, -3, -2, 27, 19, true},
        {"3x, starting inside a block and a cell", 3, 7, 4, 31, 29, true},
        {"3x, no grid", 3, 7, 4, 31, 29, false},
        {"8x, the view inside one cell's blocks", 8, 45, 13, 17, 9, true},
        {"8x, past the right and bottom edges", 8, 120, 90, 60, 50, true},
        {"2x, a view one pixel wide", 2, 9, 0, 1, 30, true},
        {"2x, a view wholly left of the map", 2, -100, 0, 40, 10, true},
        {"2x, a view wholly below the map", 2, 0, 500, 40, 10, true},
        {"5x, the map smaller than the view, centred", 5, -20, -30, 140, 135, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TileMapFrame frame{c.zoom, c.left, c.top, c.grid, kGrid, kBackground};
        // The target is a window into a larger buffer, whose pixels around it must stay.
        Bitmap buffer(c.width + 4, c.height + 2);
        buffer.Fill(kLeftover);
        const PixelRows target(buffer.Row(1) + 2, buffer.Width(), c.width, c.height);
        DrawTileMap(map, frame, target);
        int wrong = 0;
        for (int y = 0; y < buffer.Height(); ++y) {
            for (int x = 0; x < buffer.Width(); ++x) {
                const bool inside = x >= 2 && x < 2 + c.width && y >= 1 && y < 1 + c.height;
                const TColor expected = inside ? Expected(map, frame, x - 2, y - 1) : kLeftover;
                // The count rises only on a mismatch, and only the first three are printed, so a
                // broken drawing does not flood the log.
                if (buffer.Pixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "buffer pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MapDrawing, AMapWithoutTilesOrCellsIsAllBackground) {
    const std::vector<Bitmap> tiles = NumberedTiles(1, 4);
    const std::vector<int32_t> cells = {0, 0, 0, 0};
    const std::vector<Bitmap> wrong_size = NumberedTiles(1, 3);
    struct Case {
        const char* name;
        TileMapPicture map;
    };
    const Case cases[] = {
        {"tile size 0", {2, 2, cells, tiles, 0}},
        {"fewer cells than columns x rows", {3, 2, cells, tiles, 4}},
        {"no columns", {0, 2, cells, tiles, 4}},
        {"tiles of another size", {2, 2, cells, wrong_size, 4}},
    };
    // The cells and tiles do not fit the sizes given, as with 4 cells for 3 x 2, yet the whole
    // target must still be painted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap target(12, 10);
        target.Fill(kLeftover);
        DrawTileMap(c.map, {2, 0, 0, false, kGrid, kBackground}, target.Rows());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(target.Pixel(x, y), kBackground) << x << "," << y;
    }
}

// The far corner of the largest map a view shows, at the largest zoom and tile size.
TEST(MapDrawing, TheFarCornerOfALargeMapAtTheLargestZoom) {
    const std::vector<Bitmap> tiles = NumberedTiles(2, 64);
    std::vector<int32_t> cells(256 * 256, 0);
    cells.back() = 1;
    const TileMapPicture map{256, 256, cells, tiles, 64};
    const int32_t side = 256 * 64 * 8;
    // The view starts 20 columns and 10 rows before the map's end at 131072, so the rest of the
    // target lies past the corner.
    const TileMapFrame frame{8, side - 20, side - 10, true, kGrid, kBackground};
    Bitmap target(30, 20);
    DrawTileMap(map, frame, target.Rows());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(target.Pixel(x, y), Expected(map, frame, x, y)) << x << "," << y;
    // Column 131052 is 492 pixels into its 512-pixel cell, and 492 / 8 = 61; row 131062 is 502 in,
    // which gives 62.
    EXPECT_EQ(target.Pixel(0, 0), tiles[1].Pixel(61, 62));
    EXPECT_EQ(target.Pixel(25, 15), kBackground);
}

// A light's factor worked out from the header's words: Lambert's cosine between the normal and
// the direction to the light (+Y up, towards smaller rows), the fall-off to half at Reach.
TEST(MapLight, APixelFacingTheLightIsLitMoreThanOneFacingAway) {
    PointLight light;
    light.X = 0.5;
    light.Y = 10.5;
    light.Height = 8.0;
    light.Reach = 100.0;
    // Under the light, flat: all of its strength, the direction straight up.
    EXPECT_NEAR(LightFactor(light, 0, 10, 0, 0, 1), light.Ambient + light.Strength / (1.0 + 0.0064),
                1e-4);
    // Twenty pixels to the light's right: a left-facing pixel faces it, a right-facing one not.
    const float left = LightFactor(light, 20, 10, -0.7071f, 0, 0.7071f);
    const float flat = LightFactor(light, 20, 10, 0, 0, 1);
    const float right = LightFactor(light, 20, 10, 0.7071f, 0, 0.7071f);
    EXPECT_GT(left, flat);
    EXPECT_GT(flat, right);
    // Below the light (larger rows) an up-facing pixel faces it: +Y is up.
    EXPECT_GT(LightFactor(light, 0, 30, 0, 0.7071f, 0.7071f),
              LightFactor(light, 0, 30, 0, -0.7071f, 0.7071f));
    // Facing wholly away: the ambient light alone.
    EXPECT_FLOAT_EQ(LightFactor(light, 20, 10, 1, 0, 0), light.Ambient);
    // Farther is darker.
    EXPECT_GT(flat, LightFactor(light, 60, 10, 0, 0, 1));
}

// Under a light every map pixel is its colour times the light's factor at that map pixel with
// its tile's normal (each channel rounded, capped at 255, the top byte kept); the background
// and the grid are not lit; without normal maps the tiles are lit as flat.
TEST(MapLight, ShadesEveryMapPixelByItsNormalAndNeverTheBackgroundOrTheGrid) {
    const std::vector<Bitmap> tiles = NumberedTiles(2, 4);
    std::vector<Bitmap> normals(2, Bitmap(4, 4));
    for (int t = 0; t < 2; ++t)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                normals[static_cast<size_t>(t)].SetPixel(
                    x, y,
                    EncodeNormal({static_cast<float>(x - 2 + t), static_cast<float>(1 - y), 2}));
    const std::vector<int32_t> cells = {0, 1, 1, 0, 9, 1};
    PointLight light;
    light.X = 5;
    light.Y = 3;
    light.Height = 6;
    light.Reach = 10;
    for (const bool with_normals : {true, false}) {
        for (const int zoom : {1, 3}) {
            SCOPED_TRACE(std::to_string(zoom) + "x" + (with_normals ? "" : ", no normal maps"));
            TileMapPicture map{3, 2, cells, tiles, 4};
            if (with_normals) map.Normals = normals;
            TileMapFrame frame{zoom, -2, -1, true, kGrid, kBackground};
            frame.Light = light;
            const int width = 3 * 4 * zoom + 4, height = 2 * 4 * zoom + 2;
            Bitmap target(width, height);
            DrawTileMap(map, frame, target.Rows());
            TileMapFrame unlit = frame;
            unlit.Light.reset();
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const TColor colour = Expected(map, unlit, x, y);
                    const int64_t mx = frame.Left + x, my = frame.Top + y;
                    const int64_t cell = 4 * zoom;
                    const bool in_map = mx >= 0 && my >= 0 && mx < 3 * cell && my < 2 * cell;
                    if (!in_map || colour == kGrid || colour == kBackground) {
                        ASSERT_EQ(target.Pixel(x, y), colour) << x << "," << y;
                        continue;
                    }
                    const int32_t id = cells[static_cast<size_t>(my / cell * 3 + mx / cell)];
                    const TColor stored = with_normals ? normals[static_cast<size_t>(id)].Pixel(
                                                             static_cast<int32_t>(mx % cell / zoom),
                                                             static_cast<int32_t>(my % cell / zoom))
                                                       : kFlatNormal;
                    const Normal n = DecodeNormal(stored);
                    const float f = LightFactor(light, static_cast<double>(mx / zoom),
                                                static_cast<double>(my / zoom), n.X, n.Y, n.Z);
                    const auto lit = [f](int channel) {
                        return std::min(255, static_cast<int>(std::floor(channel * f + 0.5f)));
                    };
                    const TColor expected =
                        MakeColor(lit(GetRed(colour)), lit(GetGreen(colour)), lit(GetBlue(colour)));
                    ASSERT_EQ(target.Pixel(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
