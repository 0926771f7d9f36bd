/*
 * Computes the inclusive plate rectangles from the tile and seam sizes, in wrapping arithmetic so
 * that extreme values stay defined.
 */
#include "model/plate_layout.h"

#include "model/int32_math.h"

namespace tessarine {

namespace {

Rect SquareAt(int32_t left, int32_t top, int32_t size) {
    return {left, top, Sub32(Add32(left, size), 1), Sub32(Add32(top, size), 1)};
}

}  // namespace

void BuildPlateRects(const TileParameters& params, PlateLayout& layout) {
    const int32_t size = params.TileSize;
    const int32_t seam = params.SeamSize;
    switch (params.Plates) {
        case 0:
            // PlateSize and the rectangles of an earlier layout stay as they are.
            return;
        case 1:
            layout.PlateSize = Sub32(size, seam);
            layout.PlateRect(1) = SquareAt(seam, seam, layout.PlateSize);
            return;
        case 4: {
            // Two seams and two plates share the tile: size 32 and seam 1 give 15, so the plates
            // cover 1..15 and 17..31. An odd remainder is dropped, leaving one pixel over at the
            // right and bottom.
            layout.PlateSize = Div32(Sub32(size, Mul32(2, seam)), 2);
            const int32_t plate = layout.PlateSize;
            const int32_t gap = Add32(seam, 1);  // from one plate's last pixel to the next's first
            const Rect p1 = layout.PlateRect(1) = SquareAt(seam, seam, plate);
            layout.PlateRect(2) = SquareAt(Add32(p1.Right, gap), seam, plate);
            const Rect p3 = layout.PlateRect(3) = SquareAt(seam, Add32(p1.Bottom, gap), plate);
            layout.PlateRect(4) = SquareAt(Add32(p3.Right, gap), p3.Top, plate);
            return;
        }
        default:
            layout.PlateSize = size;
            layout.PlateRect(1) = {1, 1, Sub32(size, 1), Sub32(size, 1)};
            return;
    }
}

int32_t DrawnPlateCount(int32_t plates) {
    if (plates == 0 || plates == 1 || plates == 4) return plates;
    // Other positive counts draw the one rectangle BuildPlateRects sets in its default case.
    return plates > 0 ? 1 : 0;
}

}  // namespace tessarine
