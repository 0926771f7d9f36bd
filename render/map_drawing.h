#pragma once

// Draws the part of a tile map that a view shows: each cell one of a few square tiles, every
// tile pixel a block of zoom x zoom view pixels. A map of 256 x 256 cells of 64 px tiles is
// 131072 px a side at 8x, far too large to exist as one image, so only the rows and columns
// of the view are ever written, straight into its pixels.
//
// The function copies pixels and never looks into them: tiles, background and grid colour
// must all be in the layout the target wants (the screen's, for a view).

#include <cstdint>
#include <optional>
#include <span>

#include "render/bitmap.h"
#include "render/pixel_rows.h"

namespace tessarine {

struct TileMapPicture {
    int32_t Columns = 0;
    int32_t Rows = 0;
    // Row by row from the top left: the index into Tiles of each cell's tile. A cell whose
    // index names no tile shows the background.
    std::span<const int32_t> Cells;
    // Each TileSize x TileSize.
    std::span<const Bitmap> Tiles;
    int32_t TileSize = 0;
    // The tiles' normal maps (render/normal_map.h), in the order of Tiles and in the
    // renderer's pixel layout whatever the layout of the tiles; only read under a light. A tile
    // without one (none at all, or one of another size) is lit as flat.
    std::span<const Bitmap> Normals = {};
};

// A point light over the map, as a 2D engine's: each map pixel is lit by how squarely its
// normal faces the light (Lambert's cosine) and how near the light is, over a share of ambient
// light that reaches everywhere. Positions and lengths are in tile pixels at 1x.
struct PointLight {
    double X = 0.0;
    double Y = 0.0;
    double Height = 32.0;  // above the surface
    // The distance at which the light has fallen to half its strength.
    double Reach = 192.0;
    float Ambient = 0.3f;
    // A pixel squarely under the light, right beside it, has its colour times
    // Ambient + Strength (channels capped at 255).
    float Strength = 1.1f;
};

// The factor a map pixel's colour is multiplied by under `light`: its centre at (x + 0.5,
// y + 0.5) tile pixels, facing `normal` (tangent space, +Y up: towards smaller y).
float LightFactor(const PointLight& light, double x, double y, float normal_x, float normal_y,
                  float normal_z);

struct TileMapFrame {
    int32_t Zoom = 1;  // 1 or more
    // The map pixel, counted at the zoom, that lands on the target's top-left pixel; negative
    // where the map starts inside the target (a map smaller than the view, centred in it).
    int32_t Left = 0;
    int32_t Top = 0;
    // One-pixel lines between the cells, over the first pixel column and row of every cell
    // but those of the map's left and top edges.
    bool Grid = false;
    TColor GridColor = 0;
    TColor Background = 0;  // every target pixel outside the map
    // Shades every pixel of the map (never those around it, nor the grid) by LightFactor, each of
    // the colour's three low bytes scaled and capped at 255, the top byte kept, so it works in the
    // renderer's layout and in the screen's alike.
    std::optional<PointLight> Light = {};
};

// Fills every pixel of `target`.
void DrawTileMap(const TileMapPicture& map, const TileMapFrame& frame, const PixelRows& target);

}  // namespace tessarine
