#include "render/shadow_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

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

namespace {

// Toward the light, right and down positive, as long as the shadow; a component too small to
// move a pixel is none, so a light on an axis casts from that side alone.
struct Way {
    double Dx, Dy;
};
Way WayOf(const ShadowLight& light) {
    const double radians = light.Degrees * std::numbers::pi / 180.0;
    double dx = std::sin(radians) * light.Length, dy = -std::cos(radians) * light.Length;
    if (std::abs(dx) < 1e-9) dx = 0.0;
    if (std::abs(dy) < 1e-9) dy = 0.0;
    return {dx, dy};
}

// The neighbours whose cell the way from pixel (x, y) crosses: a pixel is in the shadow of a
// mask that holds any of them.
uint8_t CastersOver(int32_t x, int32_t y, const ShadowLight& light, const Way& way) {
    const double px = x + 0.5, py = y + 0.5, size = light.Size;
    uint8_t casters = 0;
    for (const Cell& cell : kNeighbours) {
        if (Meets(px, py, way.Dx, way.Dy, cell.Column * size, cell.Row * size, size))
            casters = static_cast<uint8_t>(casters | cell.Bit);
    }
    return casters;
}

}  // namespace

bool InShadow(uint8_t mask, int32_t x, int32_t y, const ShadowLight& light) {
    if (light.Length <= 0) return false;
    return (CastersOver(x, y, light, WayOf(light)) & mask) != 0;
}

void RenderShadowTiles(std::span<const uint8_t> masks, const ShadowLight& light, TColor colour,
                       std::vector<Bitmap>& tiles) {
    tiles.resize(masks.size());
    const TColor shade = WithAlpha(colour, light.Alpha);
    const TColor clear = WithAlpha(colour, 0);
    // Which walls darken each pixel, worked out once for every shape.
    std::vector<uint8_t> casters(static_cast<std::size_t>(light.Size) *
                                 static_cast<std::size_t>(light.Size));
    if (light.Length > 0) {
        const Way way = WayOf(light);
        for (int32_t y = 0; y < light.Size; ++y) {
            for (int32_t x = 0; x < light.Size; ++x)
                casters[static_cast<std::size_t>(y * light.Size + x)] =
                    CastersOver(x, y, light, way);
        }
    }
    for (std::size_t i = 0; i < masks.size(); ++i) {
        Bitmap& tile = tiles[i];
        if (tile.Width() != light.Size || tile.Height() != light.Size)
            tile.SetSize(light.Size, light.Size);
        for (int32_t y = 0; y < light.Size; ++y) {
            TColor* row = tile.Row(y);
            const uint8_t* over = casters.data() + static_cast<std::size_t>(y * light.Size);
            for (int32_t x = 0; x < light.Size; ++x)
                row[x] = (over[x] & masks[i]) != 0 ? shade : clear;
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

// On a palette a mix of shadow and floor takes the palette's nearest colour that is darker than
// the floor pixel it lies on: the plain nearest colour is often the floor's own, and the shadow
// would vanish. Where the palette has nothing darker, the pixel stays. Answers are kept, as a
// map repeats few colours.
struct ShadowOverlay::Mapper {
    explicit Mapper(std::span<const TColor> palette) {
        for (const TColor c : palette) {
            Colours.push_back(c);
            Labs.push_back(ToOkLab(c));
        }
    }

    TColor Over(TColor shadow, TColor under) {
        const uint64_t key = (uint64_t{shadow} << 32) | under;
        if (const auto known = Known.find(key); known != Known.end()) return known->second;
        const OkLab floor = ToOkLab(under);
        const OkLab mixed = ToOkLab(OverOpaque(shadow, under));
        TColor best = under;
        double nearest = -1.0;
        for (std::size_t i = 0; i < Colours.size(); ++i) {
            const OkLab& c = Labs[i];
            if (c.L >= floor.L) continue;
            const double d = (c.L - mixed.L) * (c.L - mixed.L) + (c.A - mixed.A) * (c.A - mixed.A) +
                             (c.B - mixed.B) * (c.B - mixed.B);
            if (nearest < 0.0 || d < nearest) {
                nearest = d;
                best = Colours[i];
            }
        }
        Known.emplace(key, best);
        return best;
    }

    std::vector<TColor> Colours;
    std::vector<OkLab> Labs;
    std::unordered_map<uint64_t, TColor> Known;
};

ShadowOverlay::ShadowOverlay(std::span<const TColor> palette)
    : mapper_(palette.empty() ? nullptr : std::make_unique<Mapper>(palette)) {}

ShadowOverlay::~ShadowOverlay() = default;

void ShadowOverlay::Lay(const TColor* shadow, int32_t count, TColor* row) {
    for (int32_t x = 0; x < count; ++x) {
        if (GetAlpha(shadow[x]) == 0) continue;
        row[x] = mapper_ ? mapper_->Over(shadow[x], row[x]) : OverOpaque(shadow[x], row[x]);
    }
}

}  // namespace tessarine
