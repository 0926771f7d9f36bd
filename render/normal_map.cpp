#include "render/normal_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/neighbour_mask.h"
#include "render/materials/material_table.h"

namespace tessarine {

namespace {

int Channel(float component) {
    return std::clamp(static_cast<int>(std::lround(128.0f + 127.0f * component)), 0, 255);
}

// Every slope a pixel of whole-pixel heights can have from neighbours a few pixels apart,
// encoded once per steepness: the kit's rims and the bricks change by at most a pixel or two
// from corner to corner, so nearly every pixel is a look-up.
class SlopeColours {
  public:
    // Twice a pixel's slope, the sum of two corner differences, in -kReach..kReach.
    static constexpr int32_t kReach = 8;

    // `tilt`: a slope towards the viewer's bottom edge added to every pixel (a face's).
    explicit SlopeColours(int32_t steepness, float tilt = 0.0f)
        : scale_(static_cast<float>(steepness) / 200.0f), tilt_(tilt) {
        for (int32_t dy = -kReach; dy <= kReach; ++dy) {
            for (int32_t dx = -kReach; dx <= kReach; ++dx)
                table_[Index(dx, dy)] = Compute(dx, dy);
        }
    }

    // dx and dy: twice the slope along +x (right) and along the image's rows (down).
    TColor Of(int32_t dx, int32_t dy) const {
        if (dx < -kReach || dx > kReach || dy < -kReach || dy > kReach) return Compute(dx, dy);
        return table_[Index(dx, dy)];
    }

  private:
    static std::size_t Index(int32_t dx, int32_t dy) {
        return static_cast<std::size_t>((dy + kReach) * (2 * kReach + 1) + dx + kReach);
    }
    // A surface rising to the right faces left; one rising down the image faces up (+Y).
    TColor Compute(int32_t dx, int32_t dy) const {
        return EncodeNormal(
            {-scale_ * static_cast<float>(dx), scale_ * static_cast<float>(dy) - tilt_, 1.0f});
    }

    float scale_;
    float tilt_;
    std::array<TColor, (2 * kReach + 1) * (2 * kReach + 1)> table_{};
};

void SizeTo(Bitmap& image, int32_t size) {
    if (image.Width() != size || image.Height() != size) image.SetSize(size, size);
}

void Rows(const HeightField& heights, const SlopeColours& colours, int32_t first_row,
          int32_t end_row, Bitmap& normals) {
    const int32_t size = heights.Size();
    first_row = std::max(first_row, 0);
    end_row = std::min({end_row, size, normals.Height()});
    const int32_t width = std::min(size, normals.Width());
    for (int32_t y = first_row; y < end_row; ++y) {
        TColor* out = normals.Row(y);
        const int32_t* above = heights.Row(y);
        const int32_t* below = heights.Row(y + 1);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = above[x] + below[x], right = above[x + 1] + below[x + 1];
            const int32_t top = above[x] + above[x + 1], bottom = below[x] + below[x + 1];
            out[x] = colours.Of(right - left, bottom - top);
        }
    }
}

}  // namespace

TColor EncodeNormal(Normal n) {
    const float length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    if (!(length > 0.0f)) return kFlatNormal;
    return MakeColor(Channel(n.X / length), Channel(n.Y / length), Channel(n.Z / length));
}

Normal DecodeNormal(TColor pixel) {
    const auto component = [](int channel) { return static_cast<float>(channel - 128) / 127.0f; };
    return {component(GetRed(pixel)), component(GetGreen(pixel)), component(GetBlue(pixel))};
}

void NormalRows(const HeightField& heights, int32_t steepness, int32_t first_row, int32_t end_row,
                Bitmap& normals) {
    Rows(heights, SlopeColours(steepness), first_row, end_row, normals);
}

void RenderTileNormals(const TileState& state, int32_t steepness, TileImages& normals) {
    const SlopeColours colours(steepness);
    const int32_t size = std::max(state.Params.TileSize, 0);
    SizeTo(normals.Wall, size);
    Rows(WallFaceHeights(state), colours, 0, size, normals.Wall);
    normals.WallTop = normals.Wall;
    SizeTo(normals.Floor, size);
    Rows(FloorSurfaceHeights(state), colours, 0, size, normals.Floor);
}

void RenderKitNormals(const TileState& state, const KitParameters& kit, int32_t steepness,
                      KitImages& normals, const KitImages* tops_from) {
    const SlopeColours colours(steepness);
    // A flat normal map stays flat: steepness 0 asks for no relief at all.
    const SlopeColours face_colours(steepness, steepness > 0 ? kFaceTilt : 0.0f);
    const KitGeometry g = KitGeometryOf(state.Params, kit);
    const HeightField wall = WallFaceHeights(state);
    // A material's top has a relief of its own, over the rims'.
    const bool plain_top = WallTopSameInEveryVariant(state);
    const HeightField top = plain_top ? HeightField() : WallTopHeights(state);
    if (!plain_top) tops_from = nullptr;
    for (std::size_t i = 0; i < normals.Shapes.size(); ++i) {
        const uint8_t mask = kBlobMasks[i];
        Bitmap& tile = normals.Shapes[i];
        SizeTo(tile, g.Size);
        const bool face = g.Faces && (mask & kSouth) == 0;
        if (!face && tops_from != nullptr) {
            tile = tops_from->Shapes[i];
            continue;
        }
        const int32_t surface_rows = face ? g.Lip : g.Size;
        HeightField surface = KitSurfaceHeights(mask, g);
        if (top.Size() == surface.Size()) {
            for (int32_t y = 0; y <= g.Size; ++y) {
                for (int32_t x = 0; x <= g.Size; ++x)
                    surface.At(x, y) += top.At(x, y);
            }
        }
        Rows(surface, colours, 0, surface_rows, tile);
        if (face) Rows(KitFaceHeights(mask, g, wall), face_colours, surface_rows, g.Size, tile);
    }
    SizeTo(normals.Floor, g.Size);
    Rows(FloorSurfaceHeights(state), colours, 0, g.Size, normals.Floor);
    normals.Plan = nullptr;
}

}  // namespace tessarine
