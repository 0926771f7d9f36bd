#pragma once

// Normal maps of the tiles, for 2D lighting: each pixel the direction its surface faces, taken
// from the tile's height field (render/height_field.h), never from its colours, so noise and a
// palette leave it alone and every variant of a tile has the same normals.
//
// The convention is the one Godot's 2D lights read (and OpenGL's): tangent space, +X to the
// right, +Y up towards the top of the image, +Z out of it towards the viewer. Each component n
// in -1..1 is stored as the channel 128 + 127 n rounded to the nearest integer (red X, green
// Y, blue Z), so a flat pixel is (128, 128, 255). A brick's left edge, which falls to the left,
// faces left (red below 128); its top edge faces up (green above 128).

#include <cstdint>

#include "model/kit_parameters.h"
#include "model/tile_state.h"
#include "render/bitmap.h"
#include "render/height_field.h"
#include "render/kit_tiles.h"
#include "render/tile_images.h"

namespace tessarine {

inline constexpr TColor kFlatNormal = MakeColor(128, 128, 255);

// A kit face stands upright and looks south, towards the viewer's bottom edge, yet is drawn
// in the plane of the map: its normals lean that way by this slope (Y less by kFaceTilt for
// every unit of Z), so a light in front of a wall lights its face and one behind it does not.
// The bricks' relief is kept on top of the lean. A flat face pixel is (0, -0.6, 0.8); at a
// steepness of 0 the whole map is flat, the faces too.
inline constexpr float kFaceTilt = 0.75f;

struct Normal {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 1.0f;
};

// The stored pixel of a direction, scaled to unit length first; (0, 0, 0) is flat.
TColor EncodeNormal(Normal n);
// The direction a stored pixel holds, as 2D lights read it back: (channel - 128) / 127.
Normal DecodeNormal(TColor pixel);

// Rows first_row..end_row - 1 of `normals` (which must be heights.Size() square) from the
// heights: each pixel's slope the mean of its four corners' differences, times
// steepness / 100 (model/light_parameters.h).
void NormalRows(const HeightField& heights, int32_t steepness, int32_t first_row, int32_t end_row,
                Bitmap& normals);

// The normal maps of the three tiles: the wall's, the wall-top's (the same: the wall-top is a
// shaded copy of the wall) and the floor's, each TileSize square. The rectangles of `state`
// must be current.
void RenderTileNormals(const TileState& state, int32_t steepness, TileImages& normals);

// The normal maps of the kit's 47 shapes and its floor (Plan stays empty): a top's surface
// with its rim, and a face's lip above the wall's bricks, which lean south by kFaceTilt. A top
// holds no bricks, so where `tops_from` holds the normals of another variant of the same
// parameters, kit and steepness (one whose bricks and plates differ), its tops are copied and only
// the faces and the floor are drawn anew.
void RenderKitNormals(const TileState& state, const KitParameters& kit, int32_t steepness,
                      KitImages& normals, const KitImages* tops_from = nullptr);

}  // namespace tessarine
