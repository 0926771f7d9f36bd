#include "render/floor_tile.h"

#include "model/int32_math.h"
#include "render/shading.h"
#include "render/wall_tile.h"

namespace tessarine {

namespace {

void ShadeRegion(Bitmap& floor, ShadingMarks* marks, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 float f) {
    ScaleRegion(floor, x1, y1, x2, y2, f);
    if (marks != nullptr) MarkRegion(*marks, x1, y1, x2, y2, f);
}

}  // namespace

void RenderFloorTile(const TileParameters& params, const PlateLayout& plates, Bitmap& floor,
                     RandomSource& random, const TileVariation* touches, ShadingMarks* marks) {
    const int32_t plate_count = DrawnPlateCount(params.Plates);
    if (floor.Width() != params.TileSize || floor.Height() != params.TileSize)
        floor.SetSize(params.TileSize, params.TileSize);
    // A variant's plates may each have a tone of their own.
    TColor plate_colors[PlateLayout::kPlates];
    for (int32_t p = 1; p <= PlateLayout::kPlates; ++p) {
        const int16_t tone = touches != nullptr ? touches->Plate(p).TonePercent : 100;
        plate_colors[p - 1] =
            tone == 100 ? params.PlateColor : ScaleColor(params.PlateColor, Factor(tone));
    }
    // The background, then the plates over it, one row at a time: every pixel is written while
    // its row is in the cache, where filling the whole tile and then each plate would go over
    // most of it twice.
    const TColor background = params.Plates != 0 ? params.SeamColor : params.PlateColor;
    for (int32_t y = 0; y < floor.Height(); ++y) {
        floor.FillRect(0, y, floor.Width() - 1, y, background);
        for (int32_t p = 1; p <= plate_count; ++p) {
            const Rect& r = plates.PlateRect(p);
            if (r.Top <= y && y <= r.Bottom)
                floor.FillRect(r.Left, y, r.Right, y, plate_colors[p - 1]);
        }
    }

    if (marks != nullptr) StartMarks(floor, *marks);
    AddNoise(floor, params.FloorNoiseChance, params.FloorNoiseFactor, random);
    if (marks != nullptr) MarkChangesFromBody(floor, *marks);

    const float light = Factor(params.PlateLightEdgeFactor);
    const float dark = Factor(params.PlateDarkEdgeFactor);
    const float corner = Factor(params.PlateCornerFactor);
    // Unlike bricks, plates are never continued across the tile's border: every plate gets
    // all four edges, even at a factor of 100, where scaling changes nothing.
    for (int32_t p = 1; p <= plate_count; ++p) {
        const Rect& r = plates.PlateRect(p);
        const int32_t below_top = Add32(r.Top, 1);
        ShadeRegion(floor, marks, r.Left, r.Top, r.Right, r.Top, light);
        ShadeRegion(floor, marks, r.Left, below_top, r.Left, r.Bottom, light);
        ShadeRegion(floor, marks, Add32(r.Left, 1), r.Bottom, r.Right, r.Bottom, dark);
        ShadeRegion(floor, marks, r.Right, below_top, r.Right, Sub32(r.Bottom, 1), dark);
        if (params.PlateCornerFactor != 100) {
            for (const auto& [x, y] : {std::pair{r.Left, r.Top}, std::pair{r.Right, r.Top},
                                       std::pair{r.Left, r.Bottom}, std::pair{r.Right, r.Bottom}}) {
                BlendPixel(floor, x, y, params.SeamColor, corner);
                if (marks != nullptr) MarkAgainstBody(*marks, x, y, floor.Pixel(x, y));
            }
        }
        if (touches != nullptr)
            ChipCorners(r, touches->Plate(p).Chips, touches->ChipSize, params.SeamColor, floor,
                        marks);
    }
}

}  // namespace tessarine
