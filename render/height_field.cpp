#include "render/height_field.h"

#include <algorithm>

#include "model/int32_math.h"
#include "model/neighbour_mask.h"

namespace tessarine {

namespace {

bool Has(uint8_t mask, uint8_t bit) {
    return (mask & bit) != 0;
}

}  // namespace

HeightField::HeightField(int32_t size)
    : size_(std::max(size, 0)), heights_(Stride() * Stride(), 0) {}

void HeightField::Raise(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t by) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, size_);
    bottom = std::min(bottom, size_);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x)
            At(x, y) += by;
    }
}

HeightField WallHeights(const TileParameters& params, const BrickLayout& bricks) {
    HeightField heights(params.TileSize);
    if (params.MortarSize <= 0 || params.Layers <= 0) return heights;
    const int32_t last_column = Sub32(params.TileSize, 1);
    for (int32_t r = 1; r <= params.Layers; ++r) {
        const int32_t count = bricks.RectCount(r);
        // As the renderer: a course reaching the right border continues into its first brick.
        const bool course_reaches_border =
            count >= 1 && bricks.BrickRect(r, count).Right >= last_column;
        for (int32_t k = 1; k <= count; ++k) {
            const Rect& b = bricks.BrickRect(r, k);
            const bool left_border = b.Left <= 0 && course_reaches_border;
            const bool right_border = b.Right >= last_column;
            // The corners strictly inside the brick are raised; its edge pixels slope between
            // them and its outline. At a border the brick runs on, raised up to the tile's edge.
            heights.Raise(left_border ? b.Left : Add32(b.Left, 1), Add32(b.Top, 1),
                          right_border ? Add32(b.Right, 1) : b.Right, b.Bottom, 1);
        }
    }
    return heights;
}

HeightField FloorHeights(const TileParameters& params, const PlateLayout& plates) {
    HeightField heights(params.TileSize);
    if (params.Plates == 0) return heights;
    for (int32_t p = 1; p <= DrawnPlateCount(params.Plates); ++p) {
        const Rect& r = plates.PlateRect(p);
        heights.Raise(Add32(r.Left, 1), Add32(r.Top, 1), r.Right, r.Bottom, 1);
    }
    return heights;
}

HeightField KitSurfaceHeights(uint8_t mask, const KitGeometry& g) {
    const int32_t size = g.Size;
    const int32_t rim = g.Rim;
    const bool north = Has(mask, kNorth), east = Has(mask, kEast);
    const bool south = Has(mask, kSouth), west = Has(mask, kWest);
    const int32_t height = KitSurfaceRows(mask, g);
    const int32_t turn = g.Lip;
    // Where a lower corner is clear its neighbour is a face: below `turn` the rim runs down
    // beside the face's bricks, above it the lip's rim meets the rim in a notch.
    const bool face_west = south && west && !Has(mask, kSouthWest);
    const bool face_east = south && east && !Has(mask, kSouthEast);
    const bool notch_north_west = north && west && !Has(mask, kNorthWest);
    const bool notch_north_east = north && east && !Has(mask, kNorthEast);
    HeightField heights(size);
    for (int32_t y = 0; y <= size; ++y) {
        // Away from the rows of the north and south rims and of the turn, every term below is
        // past the rim between the west and east rims: those corners are the full height.
        const bool rim_row = y <= rim || y >= height - rim || (y >= turn - rim && y <= turn + rim);
        for (int32_t x = 0; x <= size; ++x) {
            if (!rim_row && x == rim + 1 && size - rim > x) {
                std::fill(&heights.At(x, y), &heights.At(size - rim, y), rim);
                x = size - rim - 1;
                continue;
            }
            // The distance to the nearest edge that falls, up to the rim: the nearest side
            // wins, which mitres an outer corner; an inner corner's notch is a square, the
            // rims of the two neighbours running on into it.
            int32_t d = rim;
            if (!north) d = std::min(d, y);
            if (!south) d = std::min(d, height - y);
            if (!west) d = std::min(d, x);
            if (!east) d = std::min(d, size - x);
            if (notch_north_west) d = std::min(d, std::max(x, y));
            if (notch_north_east) d = std::min(d, std::max(size - x, y));
            if (face_west) d = std::min(d, y >= turn ? x : std::max(x, turn - y));
            if (face_east) d = std::min(d, y >= turn ? size - x : std::max(size - x, turn - y));
            heights.At(x, y) = std::max(d, 0);
        }
    }
    return heights;
}

HeightField KitFaceHeights(uint8_t mask, const KitGeometry& g, const HeightField& wall) {
    const int32_t size = g.Size;
    HeightField heights(size);
    if (size == 0 || wall.Size() != size) return heights;
    const int32_t start = KitSurfaceRows(mask, g);
    for (int32_t y = start; y <= size; ++y) {
        // Pixel row y shows the wall's row y - start, repeating: its corners are the wall's
        // corners of that row, and the wall's first and last corner rows are both mortar.
        const int32_t from = (y - start + size) % size;
        for (int32_t x = 0; x <= size; ++x) {
            int32_t edge = g.Rim;
            if (!Has(mask, kWest)) edge = std::min(edge, x);
            if (!Has(mask, kEast)) edge = std::min(edge, size - x);
            heights.At(x, y) = wall.At(x, from) + edge - g.Rim;
        }
    }
    return heights;
}

}  // namespace tessarine
