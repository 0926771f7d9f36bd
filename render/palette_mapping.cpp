#include "render/palette_mapping.h"

#include <array>
#include <cmath>
#include <utility>

namespace tessarine {

namespace {

// sRGB's transfer function undone, for the 256 values a channel can take.
const std::array<double, 256>& LinearOfChannel() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] =
                c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double DistanceSquared(const OkLab& x, const OkLab& y) {
    const double dl = x.L - y.L;
    const double da = x.A - y.A;
    const double db = x.B - y.B;
    return dl * dl + da * da + db * db;
}

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

OkLab ToOkLab(TColor color) {
    const std::array<double, 256>& linear = LinearOfChannel();
    const double r = linear[static_cast<std::size_t>(GetRed(color))];
    const double g = linear[static_cast<std::size_t>(GetGreen(color))];
    const double b = linear[static_cast<std::size_t>(GetBlue(color))];
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

std::vector<int32_t> BayerMatrix(int32_t side) {
    // Each doubling puts the four copies of the smaller matrix in the order 0, 2, 3, 1 of a
    // 2 x 2 matrix, which spreads consecutive thresholds as far apart as the grid allows.
    std::vector<int32_t> matrix{0};
    for (int32_t n = 1; n < side; n *= 2) {
        std::vector<int32_t> next(static_cast<std::size_t>(4 * n * n));
        constexpr int32_t kQuarter[2][2] = {{0, 2}, {3, 1}};
        for (int32_t y = 0; y < 2 * n; ++y) {
            for (int32_t x = 0; x < 2 * n; ++x) {
                const int32_t inner = matrix[static_cast<std::size_t>((y % n) * n + x % n)];
                next[static_cast<std::size_t>(y * 2 * n + x)] = 4 * inner + kQuarter[y / n][x / n];
            }
        }
        matrix = std::move(next);
    }
    return matrix;
}

PaletteMapper::PaletteMapper(std::span<const TColor> palette)
    : palette_(palette.begin(), palette.end()) {
    lab_.reserve(palette_.size());
    for (TColor& color : palette_) {
        color &= 0x00FFFFFFu;
        lab_.push_back(ToOkLab(color));
    }
}

int32_t PaletteMapper::NearestIndex(TColor color) {
    color &= 0x00FFFFFFu;
    if (const auto found = known_.find(color); found != known_.end()) return found->second;
    const OkLab lab = ToOkLab(color);
    int32_t best = 0;
    double best_distance = INFINITY;
    for (std::size_t i = 0; i < lab_.size(); ++i) {
        const double distance = DistanceSquared(lab, lab_[i]);
        if (distance < best_distance) {  // strictly: a tie keeps the earlier colour
            best_distance = distance;
            best = static_cast<int32_t>(i);
        }
    }
    known_.emplace(color, best);
    return best;
}

void PaletteMapper::MapImage(Bitmap& image, DitherMode dither) {
    if (palette_.empty()) return;
    const int32_t side = InfoOf(dither).MatrixSide;
    std::vector<int32_t> offsets;
    if (side > 0) {
        // The threshold (m + 1/2) / side^2 - 1/2 scaled by the spread, in whole channel steps.
        const std::vector<int32_t> matrix = BayerMatrix(side);
        const double cells = static_cast<double>(side) * side;
        for (const int32_t m : matrix) {
            offsets.push_back(
                static_cast<int32_t>(std::lround(kDitherSpread * ((m + 0.5) / cells - 0.5))));
        }
    }
    for (int32_t y = 0; y < image.Height(); ++y) {
        TColor* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x) {
            TColor color = row[x];
            if (side > 0) {
                const int32_t d = offsets[static_cast<std::size_t>((y % side) * side + x % side)];
                color = MakeColor(Clamp255(GetRed(color) + d), Clamp255(GetGreen(color) + d),
                                  Clamp255(GetBlue(color) + d));
            }
            row[x] = Nearest(color);
        }
    }
}

void MapToPalette(TileImages& tiles, std::span<const TColor> palette, DitherMode dither) {
    if (palette.empty()) return;
    PaletteMapper mapper(palette);
    mapper.MapImage(tiles.Wall, dither);
    mapper.MapImage(tiles.WallTop, dither);
    mapper.MapImage(tiles.Floor, dither);
}

void MapToPalette(KitImages& kit, std::span<const TColor> palette, DitherMode dither) {
    if (palette.empty()) return;
    PaletteMapper mapper(palette);
    for (Bitmap& shape : kit.Shapes)
        mapper.MapImage(shape, dither);
    mapper.MapImage(kit.Floor, dither);
}

TColor PaletteBackground(std::span<const TColor> palette) {
    if (palette.empty()) return 0;
    return PaletteMapper(palette).Nearest(0);
}

}  // namespace tessarine
