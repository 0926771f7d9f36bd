#pragma once

// The height of a tile's surface, in pixels, at the corners of its pixels: the geometry the
// renderers draw their bevels from, as a relief. A normal map (render/normal_map.h) takes each
// pixel's slope from its four corners, so a slope between two corners lands on exactly the
// pixel between them: a brick's one-pixel bevel slopes, the mortar beside it and the face
// inside it stay flat.
//
// Heights are whole pixels: a brick or a plate stands one pixel above its mortar or seam, its
// edge pixels rising from the mortar's level at their outer corners to the brick's at their
// inner ones; a kit's top stands its rim's width above the floor, its rim falling one pixel
// per pixel towards every side that meets floor, as the renderer's rim is that wide.

#include <cstdint>
#include <vector>

#include "model/brick_layout.h"
#include "model/plate_layout.h"
#include "model/tile_parameters.h"
#include "render/kit_tiles.h"

namespace tessarine {

class HeightField {
  public:
    HeightField() = default;
    // A flat field for a size x size tile: (size + 1) x (size + 1) corners at height 0.
    explicit HeightField(int32_t size);

    int32_t Size() const { return size_; }
    // Corner (x, y) is the top-left corner of pixel (x, y); x and y in 0..Size().
    int32_t At(int32_t x, int32_t y) const {
        return heights_[static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x)];
    }
    int32_t& At(int32_t x, int32_t y) {
        return heights_[static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x)];
    }
    // Corner row y: Size() + 1 corners, x from 0.
    const int32_t* Row(int32_t y) const {
        return heights_.data() + static_cast<std::size_t>(y) * Stride();
    }
    // Adds `by` to every corner of the inclusive range, clipped to the field.
    void Raise(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t by);

    friend bool operator==(const HeightField&, const HeightField&) = default;

  private:
    std::size_t Stride() const { return static_cast<std::size_t>(size_) + 1; }

    int32_t size_ = 0;
    std::vector<int32_t> heights_;
};

// The wall tile (and the wall-top tile, its shaded copy): every brick one pixel above the
// mortar, with the edges the renderer bevels; a brick continued across the tile's border has
// no edge there, so the relief runs on into the next tile. Without mortar or courses the wall
// has no edges and is flat.
HeightField WallHeights(const TileParameters& params, const BrickLayout& bricks);

// The floor tile: every plate one pixel above the seams, all four edges sloping. A floor of no
// plates is flat.
HeightField FloorHeights(const TileParameters& params, const PlateLayout& plates);

// The upper surface of a kit shape of that mask (one of the 47): the top, or a face's lip,
// `Rim` pixels high, falling along each side that meets floor, mitred at outer corners and
// notched at inner ones, as render/kit_tiles.h draws its rims. Used for the rows above the
// face's bricks (all rows of a top).
HeightField KitSurfaceHeights(uint8_t mask, const KitGeometry& g);

// The bricks of a face: the wall's relief shifted down under the lip as the face's bricks are,
// falling at an end that meets floor over the rim's width. Used for the rows from the lip down.
HeightField KitFaceHeights(uint8_t mask, const KitGeometry& g, const HeightField& wall);

}  // namespace tessarine
