#include "render/floor_tile.h"

#include "model/int32_math.h"
#include "render/shading.h"

namespace tessarine {

void RenderFloorTile(const TileParameters& params, const PlateLayout& plates, Bitmap& floor,
                     RandomSource& random) {
    const int32_t plate_count = DrawnPlateCount(params.Plates);
    if (floor.Width() != params.TileSize || floor.Height() != params.TileSize)
        floor.SetSize(params.TileSize, params.TileSize);
    // The background, then the plates over it, one row at a time: every pixel is written while
    // its row is in the cache, where filling the whole tile and then each plate would go over
    // most of it twice.
    const TColor background = params.Plates != 0 ? params.SeamColor : params.PlateColor;
    for (int32_t y = 0; y < floor.Height(); ++y) {
        floor.FillRect(0, y, floor.Width() - 1, y, background);
        for (int32_t p = 1; p <= plate_count; ++p) {
            const Rect& r = plates.PlateRect(p);
            if (r.Top <= y && y <= r.Bottom)
                floor.FillRect(r.Left, y, r.Right, y, params.PlateColor);
        }
    }

    AddNoise(floor, params.FloorNoiseChance, params.FloorNoiseFactor, random);

    const float light = Factor(params.PlateLightEdgeFactor);
    const float dark = Factor(params.PlateDarkEdgeFactor);
    const float corner = Factor(params.PlateCornerFactor);
    // Unlike bricks, plates are never continued across the tile's border: every plate gets
    // all four edges, even at a factor of 100, where scaling changes nothing.
    for (int32_t p = 1; p <= plate_count; ++p) {
        const Rect& r = plates.PlateRect(p);
        const int32_t below_top = Add32(r.Top, 1);
        ScaleRegion(floor, r.Left, r.Top, r.Right, r.Top, light);
        ScaleRegion(floor, r.Left, below_top, r.Left, r.Bottom, light);
        ScaleRegion(floor, Add32(r.Left, 1), r.Bottom, r.Right, r.Bottom, dark);
        ScaleRegion(floor, r.Right, below_top, r.Right, Sub32(r.Bottom, 1), dark);
        if (params.PlateCornerFactor != 100) {
            BlendPixel(floor, r.Left, r.Top, params.SeamColor, corner);
            BlendPixel(floor, r.Right, r.Top, params.SeamColor, corner);
            BlendPixel(floor, r.Left, r.Bottom, params.SeamColor, corner);
            BlendPixel(floor, r.Right, r.Bottom, params.SeamColor, corner);
        }
    }
}

}  // namespace tessarine
