#include "render/shadow_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/neighbour_mask.h"
#include "render/palette_mapping.h"

namespace tessarine {

namespace {

struct Cell {
    uint8_t Bit;
    int32_t Column, Row;
};
constexpr Cell kNeighbours[] = {{kNorth, 0, -1},    {kNorthEast, 1, -1}, {kEast, 1, 0},
                                {kSouthEast, 1, 1}, {kSouth, 0, 1},      {kSouthWest, -1, 1},
                                {kWest, -1, 0},     {kNorthWest, -1, -1}};

// Whether the way from (px, py) along (dx, dy) for t in (0, 1] crosses the square
// [left, left + size) x [top, top + size): the slabs of both axes overlap in t. A way that only
// grazes it (through a corner point, or ending on its edge) does not: the rounding of a sine
// must not decide a pixel.
bool Meets(double px, double py, double dx, double dy, double left, double top, double size) {
    constexpr double kGraze = 1e-9;
    double low = 0.0, high = 1.0;
    const auto slab = [&](double p, double d, double from) {
        const double to = from + size;
        if (d == 0.0) return p > from && p < to;
        double a = (from - p) / d, b = (to - p) / d;
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        return low + kGraze < high;
    };
    return slab(px, dx, left) && slab(py, dy, top);
}

}  // namespace

ShadowLight ShadowLightOf(const KitParameters& kit, int32_t tile_size) {
    ShadowLight light;
    light.Size = std::max(tile_size, 0);
    light.Degrees = kit.LightDirection;
    light.Length = std::min(KitPixels(kit.ShadowLength, light.Size), light.Size);
    light.Alpha = static_cast<int32_t>(std::lrint(kit.ShadowStrength * 255.0 / 100.0));
    if (!CastsShadows(kit)) light.Length = light.Alpha = 0;
    return light;
}

bool InShadow(uint8_t mask, int32_t x, int32_t y, const ShadowLight& light) {
    if (light.Length <= 0) return false;
    const double radians = light.Degrees * std::numbers::pi / 180.0;
    // Toward the light, right and down positive, as long as the shadow; a component too small
    // to move a pixel is none, so a light on an axis casts from that side alone.
    double dx = std::sin(radians) * light.Length, dy = -std::cos(radians) * light.Length;
    if (std::abs(dx) < 1e-9) dx = 0.0;
    if (std::abs(dy) < 1e-9) dy = 0.0;
    const double px = x + 0.5, py = y + 0.5, size = light.Size;
    for (const Cell& cell : kNeighbours) {
        if ((mask & cell.Bit) == 0) continue;
        if (Meets(px, py, dx, dy, cell.Column * size, cell.Row * size, size)) return true;
    }
    return false;
}

void RenderShadowTiles(std::span<const uint8_t> masks, const ShadowLight& light, TColor colour,
                       std::vector<Bitmap>& tiles) {
    tiles.resize(masks.size());
    const TColor shade = WithAlpha(colour, light.Alpha);
    const TColor clear = WithAlpha(colour, 0);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        Bitmap& tile = tiles[i];
        if (tile.Width() != light.Size || tile.Height() != light.Size)
            tile.SetSize(light.Size, light.Size);
        for (int32_t y = 0; y < light.Size; ++y) {
            TColor* row = tile.Row(y);
            for (int32_t x = 0; x < light.Size; ++x)
                row[x] = InShadow(masks[i], x, y, light) ? shade : clear;
        }
    }
}

TColor OverOpaque(TColor shadow, TColor under) {
    const int alpha = GetAlpha(shadow);
    if (alpha == 0) return under;
    const auto mix = [alpha](int top, int bottom) {
        return (top * alpha + bottom * (255 - alpha) + 127) / 255;
    };
    return MakeColor(mix(GetRed(shadow), GetRed(under)), mix(GetGreen(shadow), GetGreen(under)),
                     mix(GetBlue(shadow), GetBlue(under)));
}

struct ShadowOverlay::Mapper {
    explicit Mapper(std::span<const TColor> palette) : Palette(palette) {}
    PaletteMapper Palette;
};

ShadowOverlay::ShadowOverlay(std::span<const TColor> palette)
    : mapper_(palette.empty() ? nullptr : std::make_unique<Mapper>(palette)) {}

ShadowOverlay::~ShadowOverlay() = default;

void ShadowOverlay::Lay(const TColor* shadow, int32_t count, TColor* row) {
    for (int32_t x = 0; x < count; ++x) {
        if (GetAlpha(shadow[x]) == 0) continue;
        const TColor mixed = OverOpaque(shadow[x], row[x]);
        row[x] = mapper_ ? mapper_->Palette.Nearest(mixed) : mixed;
    }
}

}  // namespace tessarine
