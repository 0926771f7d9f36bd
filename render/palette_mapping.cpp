#include "render/palette_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tessarine {

namespace {

// sRGB's transfer function undone, for the 256 values a channel can take.
const std::array<double, 256>& LinearOfChannel() {
    // Built on the first call and kept, so std::pow runs 256 times in all rather than three times
    // per colour.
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

// The root is left out: it would not change which colour is nearest.
double DistanceSquared(const OkLab& x, const OkLab& y) {
    const double dl = x.L - y.L;
    const double da = x.A - y.A;
    const double db = x.B - y.B;
    return dl * dl + da * da + db * db;
}

// The distance a ramp keeps to: the hue and chroma count kRampChromaWeight times, so a darker brick
// in a face's shadow keeps to colours of its hue before colours of its lightness.
double RampDistanceSquared(const OkLab& x, const OkLab& y) {
    const double dl = x.L - y.L;
    const double da = x.A - y.A;
    const double db = x.B - y.B;
    return dl * dl + kRampChromaWeight * (da * da + db * db);
}

double Chroma(const OkLab& c) {
    return std::hypot(c.A, c.B);
}

}  // namespace

bool OnRamp(const OkLab& candidate, const OkLab& body, RampStep step) {
    const double body_chroma = Chroma(body);
    const double chroma = Chroma(candidate);
    if (body_chroma < kGreyChroma) return chroma < kGreyChroma;
    if (chroma < kRampChromaShare * body_chroma) return false;
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    // Hues in degrees, and the turn from the body's to the candidate's in -180..180.
    const double hue = std::atan2(body.B, body.A) * kDegrees;
    const auto turn_to = [&](double to) { return std::remainder(to - hue, 360.0); };
    const double turn = turn_to(std::atan2(candidate.B, candidate.A) * kDegrees);
    if (step == RampStep::Noise) return std::abs(turn) <= kNoiseHueDegrees;
    // Lighter colours turn towards yellow (about 100 degrees in OKLab), darker ones away from
    // it, towards blue and purple; a body already at yellow turns neither way far.
    const double towards_yellow = turn_to(100.0);
    const double way = (towards_yellow >= 0 ? 1.0 : -1.0) * (step == RampStep::Lighter ? 1 : -1);
    const double along = way * turn;
    return along <= kRampTurnDegrees && along >= -kRampBackDegrees;
}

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

// The side must be a power of two, as n doubles from 1 until it reaches it. For side 4, the entry
// at x = 2, y = 1 takes inner 3 from the 2 x 2 matrix and quarter value 2, giving 4 * 3 + 2 = 14.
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

// lab_[i] is the OKLab form of palette_[i], so an index found in one is valid in the other. The
// top byte is cleared here as in NearestIndex, so it plays no part in matching or in the result.
PaletteMapper::PaletteMapper(std::span<const TColor> palette)
    : palette_(palette.begin(), palette.end()) {
    lab_.reserve(palette_.size());
    for (TColor& color : palette_) {
        color &= 0x00FFFFFFu;
        lab_.push_back(ToOkLab(color));
    }
}

int32_t PaletteMapper::NearestTo(const OkLab& lab) const {
    int32_t best = 0;
    double best_distance = INFINITY;
    for (std::size_t i = 0; i < lab_.size(); ++i) {
        const double distance =
            ramps_ ? RampDistanceSquared(lab, lab_[i]) : DistanceSquared(lab, lab_[i]);
        if (distance < best_distance) {  // strictly: a tie keeps the earlier colour
            best_distance = distance;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

const PaletteMapper::Colour& PaletteMapper::Known(TColor color) {
    color &= 0x00FFFFFFu;
    if (const auto found = known_.find(color); found != known_.end()) return found->second;
    Colour known;
    known.Lab = ToOkLab(color);
    // The nearest and the second nearest in one pass; a colour the palette holds twice is one
    // colour, so the second is the nearest that differs from the first.
    int32_t best = 0, second = -1;
    double best_distance = INFINITY, second_distance = INFINITY;
    for (std::size_t i = 0; i < lab_.size(); ++i) {
        const double distance =
            ramps_ ? RampDistanceSquared(known.Lab, lab_[i]) : DistanceSquared(known.Lab, lab_[i]);
        if (distance < best_distance) {
            // The new nearest is never the old one's twin: that would be at the same distance.
            if (best_distance < INFINITY) {
                second = best;
                second_distance = best_distance;
            }
            best_distance = distance;
            best = static_cast<int32_t>(i);
        } else if (distance < second_distance &&
                   DistanceSquared(lab_[i], lab_[static_cast<std::size_t>(best)]) > 0) {
            second = static_cast<int32_t>(i);
            second_distance = distance;
        }
    }
    known.Nearest = best;
    if (second >= 0) {
        const OkLab& a = lab_[static_cast<std::size_t>(best)];
        const OkLab& b = lab_[static_cast<std::size_t>(second)];
        known.Step = {b.L - a.L, b.A - a.A, b.B - a.B};
    }
    return known_.emplace(color, known).first->second;
}

int32_t PaletteMapper::NearestIndex(TColor color) {
    return Known(color).Nearest;
}

int32_t PaletteMapper::NearestAt(TColor color, double t) {
    const Colour& known = Known(color);
    if (t == 0) return known.Nearest;
    const OkLab moved = {known.Lab.L + t * known.Step.L, known.Lab.A + t * known.Step.A,
                         known.Lab.B + t * known.Step.B};
    return NearestTo(moved);
}

int32_t PaletteMapper::DitheredIndex(TColor color, int32_t cell) {
    if (side_ == 0) return NearestIndex(color);
    const uint64_t key = (color & 0x00FFFFFFu) | (static_cast<uint64_t>(cell) << 24) |
                         (static_cast<uint64_t>(side_) << 32);
    if (const auto found = dithered_.find(key); found != dithered_.end()) return found->second;
    const int32_t index = NearestAt(color, thresholds_[static_cast<std::size_t>(cell)]);
    dithered_.emplace(key, index);
    return index;
}

const PaletteMapper::BodyRange& PaletteMapper::RangeOf(TColor body) {
    const uint64_t key = (body & 0x00FFFFFFu) | (static_cast<uint64_t>(side_) << 32);
    if (const auto found = bodies_.find(key); found != bodies_.end()) return found->second;
    BodyRange range{-INFINITY, INFINITY};
    const auto take = [&](int32_t index) {
        const double l = lab_[static_cast<std::size_t>(index)].L;
        range.Lightest = std::max(range.Lightest, l);
        range.Darkest = std::min(range.Darkest, l);
    };
    // The thresholds move the body along one line, and each palette colour's region of OKLab
    // is convex: where two thresholds give the same colour, every one between them does.
    // So halving the thresholds' span finds every colour met in a few searches.
    const auto search = [&](auto& self, std::size_t first, std::size_t last, int32_t at_first,
                            int32_t at_last) -> void {
        if (at_first == at_last || last - first < 2) return;
        const std::size_t middle = first + (last - first) / 2;
        const int32_t at_middle = NearestAt(body, sorted_thresholds_[middle]);
        take(at_middle);
        self(self, first, middle, at_first, at_middle);
        self(self, middle, last, at_middle, at_last);
    };
    const std::size_t last = sorted_thresholds_.size() - 1;
    const int32_t at_first = NearestAt(body, sorted_thresholds_.front());
    const int32_t at_last = NearestAt(body, sorted_thresholds_[last]);
    take(at_first);
    take(at_last);
    search(search, 0, last, at_first, at_last);
    return bodies_.emplace(key, range).first->second;
}

int32_t PaletteMapper::ShadedIndex(TColor color, TColor body, int8_t shade, int32_t cell) {
    const uint64_t key = (color & 0x00FFFFFFu) | (static_cast<uint64_t>(body & 0x00FFFFFFu) << 24) |
                         (static_cast<uint64_t>(shade + 2) << 48) |
                         (static_cast<uint64_t>(side_) << 52);
    int32_t index = -1;
    if (const auto found = shaded_.find(key); found != shaded_.end()) {
        index = found->second;
    } else {
        // Lighter and darker by more than the rounding of the arithmetic, so that a colour
        // the palette holds twice is not lighter than itself.
        constexpr double kMargin = 1e-9;
        const bool lighter = shade > 0;
        const bool edge = shade == kLit || shade == kDarkened;
        const OkLab lab = Known(color).Lab;
        const RampStep step = !edge     ? RampStep::Noise
                              : lighter ? RampStep::Lighter
                                        : RampStep::Darker;
        const int32_t own_index = NearestIndex(body);
        const OkLab& own_lab = lab_[static_cast<std::size_t>(own_index)];
        // The ramp is the body's own colour's, not that of the palette colour it shows: a
        // brick darkened in a face's shadow keeps its brick's ramp, and grey mortar the greys,
        // whichever colour the shadow took them to.
        const OkLab ramp_of = Known(body).Lab;
        // On the ramp the hue and chroma count kRampChromaWeight times, so a step keeps the hue
        // before the lightness.
        const auto nearest_beyond = [&](double bound, bool on_ramp) {
            int32_t best = -1;
            double best_distance = INFINITY;
            for (std::size_t i = 0; i < lab_.size(); ++i) {
                if (lighter ? !(lab_[i].L > bound) : !(lab_[i].L < bound)) continue;
                if (on_ramp && static_cast<int32_t>(i) != own_index &&
                    !OnRamp(lab_[i], ramp_of, step))
                    continue;
                const double distance =
                    on_ramp ? RampDistanceSquared(lab, lab_[i]) : DistanceSquared(lab, lab_[i]);
                if (distance < best_distance) {
                    best_distance = distance;
                    best = static_cast<int32_t>(i);
                }
            }
            return best;
        };
        const double own = own_lab.L;
        if (edge) {
            // Beyond every colour the dithered body takes, else beyond its own colour; on the
            // body's ramp first where ramps are kept.
            const BodyRange& range = RangeOf(body);
            const double beyond_range =
                lighter ? range.Lightest + kMargin : range.Darkest - kMargin;
            const double beyond_own = lighter ? own + kMargin : own - kMargin;
            if (ramps_) index = nearest_beyond(beyond_range, true);
            if (ramps_ && index < 0) index = nearest_beyond(beyond_own, true);
            if (index < 0) index = nearest_beyond(beyond_range, false);
            if (index < 0) index = nearest_beyond(beyond_own, false);
        } else {
            // The noise may stay on the body's own colour; with ramps it never leaves them.
            index = nearest_beyond(lighter ? own - kMargin : own + kMargin, ramps_);
        }
        shaded_.emplace(key, index);
    }
    return index >= 0 ? index : DitheredIndex(body, cell);
}

void PaletteMapper::MapImage(Bitmap& image, DitherMode dither, const ShadingMarks* marks) {
    if (palette_.empty()) return;
    const int32_t side = InfoOf(dither).MatrixSide;
    if (side != side_) {
        side_ = side;
        thresholds_.clear();
        const double cells = static_cast<double>(side) * side;
        for (const int32_t m : BayerMatrix(side))
            thresholds_.push_back(side == 0 ? 0.0 : (m + 0.5) / cells - 0.5);
        sorted_thresholds_ = thresholds_;
        std::sort(sorted_thresholds_.begin(), sorted_thresholds_.end());
    }
    const bool marked = marks != nullptr && marks->Body.Width() == image.Width() &&
                        marks->Body.Height() == image.Height();
    for (int32_t y = 0; y < image.Height(); ++y) {
        TColor* row = image.Row(y);
        const TColor* bodies = marked ? marks->Body.Row(y) : nullptr;
        const int8_t* shades = marked ? marks->ShadeRow(y) : nullptr;
        const int32_t row_cell = side > 0 ? (y % side) * side : 0;
        for (int32_t x = 0; x < image.Width(); ++x) {
            const int32_t cell = side > 0 ? row_cell + x % side : 0;
            const int8_t shade = marked ? shades[x] : int8_t{kUnshaded};
            const int32_t index = shade == kUnshaded ? DitheredIndex(row[x], cell)
                                                     : ShadedIndex(row[x], bodies[x], shade, cell);
            row[x] = palette_[static_cast<std::size_t>(index)];
        }
    }
}

void MapToPalette(TileImages& tiles, std::span<const TColor> palette, DitherMode dither,
                  const TileMarks* marks) {
    if (palette.empty()) return;
    PaletteMapper mapper(palette);
    mapper.MapImage(tiles.Wall, dither, marks != nullptr ? &marks->Wall : nullptr);
    mapper.MapImage(tiles.WallTop, dither, marks != nullptr ? &marks->WallTop : nullptr);
    mapper.MapImage(tiles.Floor, dither, marks != nullptr ? &marks->Floor : nullptr);
}

void MapToPalette(KitImages& kit, std::span<const TColor> palette, DitherMode dither,
                  const KitMarks* marks) {
    if (palette.empty()) return;
    PaletteMapper mapper(palette);
    mapper.UseRamps();
    for (std::size_t i = 0; i < kit.Shapes.size(); ++i)
        mapper.MapImage(kit.Shapes[i], dither, marks != nullptr ? &marks->Shapes[i] : nullptr);
    mapper.MapImage(kit.Floor, dither, marks != nullptr ? &marks->Floor : nullptr);
}

// An empty palette leaves the background at 0, which is also the black that is looked up
// otherwise.
TColor PaletteBackground(std::span<const TColor> palette) {
    if (palette.empty()) return 0;
    return PaletteMapper(palette).Nearest(0);
}

}  // namespace tessarine
