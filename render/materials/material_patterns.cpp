#include "render/materials/material_patterns.h"

#include <algorithm>
#include <cmath>

#include "model/kit_parameters.h"

namespace tessarine {

PatternSeeds SeedsOf(const TileState& state, uint64_t salt) {
    PatternSeeds seeds;
    seeds.Border = SplitMix64::Mix(salt);
    const uint64_t pattern = state.Touches.Pattern;
    seeds.Inner = pattern == 0 ? seeds.Border : SplitMix64::Mix(pattern ^ salt);
    return seeds;
}

int32_t MaterialPixels(int32_t value, int32_t size) {
    return KitPixels(value, size);
}

int32_t PiecesAcross(int32_t width, int32_t size) {
    return std::max(
        1, static_cast<int32_t>(std::lround(static_cast<float>(size) /
                                            static_cast<float>(MaterialPixels(width, size)))));
}

namespace {

// A point of the pattern as one cell sees it: moved by a whole tile where it lies across the
// border, so a pixel's distances need no wrapping.
struct Near {
    float X, Y;
    int32_t Cell;
};

struct Points {
    std::vector<float> X, Y;
};

// One point in each of the n x n cells, the cells along the border from seeds.Border.
Points CellPoints(int32_t cells, float cell, int32_t irregularity, const PatternSeeds& seeds) {
    const float reach = 0.5f * cell * static_cast<float>(std::clamp(irregularity, 0, 100)) / 100.0f;
    Points points{std::vector<float>(static_cast<std::size_t>(cells * cells)),
                  std::vector<float>(static_cast<std::size_t>(cells * cells))};
    LayoutNumbers border(seeds.Border);
    LayoutNumbers inner(seeds.Inner);
    for (int32_t j = 0; j < cells; ++j) {
        for (int32_t i = 0; i < cells; ++i) {
            const bool at_border = i == 0 || j == 0 || i == cells - 1 || j == cells - 1;
            // Both sources draw for every cell, so a cell's point does not depend on the others.
            const float bx = border.Signed(), by = border.Signed();
            const float ix = inner.Signed(), iy = inner.Signed();
            const std::size_t k = static_cast<std::size_t>(j * cells + i);
            points.X[k] = (static_cast<float>(i) + 0.5f) * cell + reach * (at_border ? bx : ix);
            points.Y[k] = (static_cast<float>(j) + 0.5f) * cell + reach * (at_border ? by : iy);
        }
    }
    return points;
}

// For each cell the points of the cells around it, nearest to the cell's centre first; all
// points when there are too few cells for a neighbourhood.
std::vector<std::vector<Near>> Neighbourhoods(const Points& points, int32_t cells, float cell,
                                              float full) {
    const int32_t count = cells * cells;
    std::vector<std::vector<Near>> around(static_cast<std::size_t>(count));
    for (int32_t cj = 0; cj < cells; ++cj) {
        for (int32_t ci = 0; ci < cells; ++ci) {
            std::vector<Near>& list = around[static_cast<std::size_t>(cj * cells + ci)];
            const float cx = (static_cast<float>(ci) + 0.5f) * cell;
            const float cy = (static_cast<float>(cj) + 0.5f) * cell;
            for (int32_t n = 0; n < count; ++n) {
                const int32_t ni = n % cells, nj = n / cells;
                const int32_t di = std::min((ni - ci + cells) % cells, (ci - ni + cells) % cells);
                const int32_t dj = std::min((nj - cj + cells) % cells, (cj - nj + cells) % cells);
                if (cells >= 3 && (di > 1 || dj > 1)) continue;
                float x = points.X[static_cast<std::size_t>(n)];
                float y = points.Y[static_cast<std::size_t>(n)];
                // The copy of the point nearest this cell's centre.
                if (x - cx > full / 2) x -= full;
                if (cx - x > full / 2) x += full;
                if (y - cy > full / 2) y -= full;
                if (cy - y > full / 2) y += full;
                list.push_back({x, y, n});
                // With two cells a side a point and its copy are both near: take both.
                if (cells < 3) {
                    list.push_back({x + (x < cx ? full : -full), y, n});
                    list.push_back({x, y + (y < cy ? full : -full), n});
                    list.push_back({x + (x < cx ? full : -full), y + (y < cy ? full : -full), n});
                }
            }
            // After the nearest a farther point seldom changes the nearest three.
            std::sort(list.begin(), list.end(), [cx, cy](const Near& a, const Near& b) {
                const float da = (a.X - cx) * (a.X - cx) + (a.Y - cy) * (a.Y - cy);
                const float db = (b.X - cx) * (b.X - cx) + (b.Y - cy) * (b.Y - cy);
                return da < db;
            });
        }
    }
    return around;
}

// The nearest three of a row's pixels, one run of pixels of a cell at a time.
struct Nearest {
    std::vector<float> D0, D1, D2;
    std::vector<int32_t> Id0, Id1;

    explicit Nearest(std::size_t width)
        : D0(width, 1e30f), D1(width, 1e30f), D2(width, 1e30f), Id0(width), Id1(width) {}

    void Try(const Near& p, float fy, std::size_t first, std::size_t end) {
        const float dy = fy - p.Y;
        const float dy2 = dy * dy;
        for (std::size_t x = first; x < end; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - p.X;
            const float dist = dx * dx + dy2;
            if (dist >= D2[x]) continue;
            if (dist < D1[x]) {
                D2[x] = D1[x];
                if (dist < D0[x]) {
                    D1[x] = D0[x];
                    Id1[x] = Id0[x];
                    D0[x] = dist;
                    Id0[x] = p.Cell;
                } else {
                    D1[x] = dist;
                    Id1[x] = p.Cell;
                }
            } else {
                D2[x] = dist;
            }
        }
    }
};

// The nearest three of every pixel, each row's runs of pixels in one cell trying the same
// candidates.
std::vector<CellDistances> NearestEverywhere(int32_t size, int32_t cells, float cell,
                                             const Points& points) {
    const std::vector<std::vector<Near>> around =
        Neighbourhoods(points, cells, cell, static_cast<float>(size));
    std::vector<CellDistances> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // The pixels of a row that lie in one cell share their candidates: each candidate is tried
    // on all of them in turn.
    std::vector<int32_t> cell_of(static_cast<std::size_t>(size));
    for (int32_t x = 0; x < size; ++x)
        cell_of[static_cast<std::size_t>(x)] =
            std::min(static_cast<int32_t>((static_cast<float>(x) + 0.5f) / cell), cells - 1);
    const std::size_t width = static_cast<std::size_t>(size);
    for (int32_t y = 0; y < size; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        const int32_t cj = std::min(static_cast<int32_t>(fy / cell), cells - 1);
        Nearest nearest(width);
        for (int32_t first = 0; first < size;) {
            const int32_t ci = cell_of[static_cast<std::size_t>(first)];
            int32_t end = first;
            while (end < size && cell_of[static_cast<std::size_t>(end)] == ci)
                ++end;
            for (const Near& p : around[static_cast<std::size_t>(cj * cells + ci)])
                nearest.Try(p, fy, static_cast<std::size_t>(first), static_cast<std::size_t>(end));
            first = end;
        }
        CellDistances* row = out.data() + static_cast<std::ptrdiff_t>(y) * size;
        for (std::size_t x = 0; x < width; ++x)
            row[x] = {std::sqrt(nearest.D0[x]), nearest.D1[x], nearest.D2[x], nearest.Id0[x],
                      nearest.Id1[x]};
    }
    return out;
}

// Near the border the points of the inner cells are eased back to where the border's own
// seed puts them: within `band` pixels of the border they are there, over the next half cell
// they move on to the variant's places. Every variant then lays the same pixels along the
// border, and no crack jumps where the easing ends.
void EaseTowardsTheBorder(std::vector<CellDistances>& out, int32_t size, int32_t cells, float cell,
                          const Points& fixed, const Points& moved, int32_t band) {
    const float full = static_cast<float>(size);
    const float from = static_cast<float>(band), ease = std::max(1.0f, 0.5f * cell);
    for (int32_t y = 0; y < size; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        const int32_t cj = std::min(static_cast<int32_t>(fy / cell), cells - 1);
        for (int32_t x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float edge = std::min({fx, fy, full - fx, full - fy});
            const float t = std::clamp((edge - from) / ease, 0.0f, 1.0f);
            if (t >= 1.0f) continue;
            const int32_t ci = std::min(static_cast<int32_t>(fx / cell), cells - 1);
            float d0 = 1e30f, d1 = 1e30f, d2 = 1e30f;
            int32_t id0 = 0, id1 = 0;
            for (int32_t j = cj - 1; j <= cj + 1; ++j) {
                for (int32_t i = ci - 1; i <= ci + 1; ++i) {
                    const int32_t ni = (i + cells) % cells, nj = (j + cells) % cells;
                    const int32_t n = nj * cells + ni;
                    const std::size_t k = static_cast<std::size_t>(n);
                    const float shift_x = i < 0 ? -full : (i >= cells ? full : 0.0f);
                    const float shift_y = j < 0 ? -full : (j >= cells ? full : 0.0f);
                    const float px = fixed.X[k] + (moved.X[k] - fixed.X[k]) * t + shift_x;
                    const float py = fixed.Y[k] + (moved.Y[k] - fixed.Y[k]) * t + shift_y;
                    const float dist = (fx - px) * (fx - px) + (fy - py) * (fy - py);
                    if (dist >= d2) continue;
                    if (dist < d1) {
                        d2 = d1;
                        if (dist < d0) {
                            d1 = d0, id1 = id0, d0 = dist, id0 = n;
                        } else {
                            d1 = dist, id1 = n;
                        }
                    } else {
                        d2 = dist;
                    }
                }
            }
            out[static_cast<std::size_t>(y * size + x)] = {std::sqrt(d0), d1, d2, id0, id1};
        }
    }
}

}  // namespace

std::vector<CellDistances> CellPattern(int32_t size, int32_t cells, int32_t irregularity,
                                       const PatternSeeds& seeds, int32_t band) {
    size = std::max(size, 0);
    cells = std::max(cells, 1);
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const Points moved = CellPoints(cells, cell, irregularity, seeds);
    std::vector<CellDistances> out = NearestEverywhere(size, cells, cell, moved);
    if (band > 0) {
        const Points fixed = CellPoints(cells, cell, irregularity, {seeds.Border, seeds.Border});
        EaseTowardsTheBorder(out, size, cells, cell, fixed, moved, band);
    }
    return out;
}

bool CellAtBorder(int32_t cell, int32_t cells) {
    const int32_t i = cell % cells, j = cell / cells;
    return i == 0 || j == 0 || i == cells - 1 || j == cells - 1;
}

namespace {

// Values on an n x n lattice around the tile, smoothly interpolated. Where each column and
// row falls between the lattice's points is worked out once.
void AddOctave(std::vector<float>& out, int32_t size, int32_t n, float weight, uint64_t seed) {
    std::vector<float> lattice(static_cast<std::size_t>(n * n));
    LayoutNumbers numbers(seed);
    for (float& v : lattice)
        v = numbers.Signed();
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    struct Between {
        int32_t From, To;  // lattice columns (or rows), around the tile
        float T;
    };
    std::vector<Between> between(static_cast<std::size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        const float f =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(n) / static_cast<float>(size);
        const int32_t k = static_cast<int32_t>(std::floor(f));
        between[static_cast<std::size_t>(i)] = {((k % n) + n) % n, ((k + 1) % n + n) % n,
                                                smooth(f - static_cast<float>(k))};
    }
    for (int32_t y = 0; y < size; ++y) {
        const Between& by = between[static_cast<std::size_t>(y)];
        const float* top = lattice.data() + by.From * n;
        const float* bottom = lattice.data() + by.To * n;
        float* row = out.data() + static_cast<std::ptrdiff_t>(y) * size;
        for (int32_t x = 0; x < size; ++x) {
            const Between& bx = between[static_cast<std::size_t>(x)];
            const float upper = top[bx.From] + (top[bx.To] - top[bx.From]) * bx.T;
            const float lower = bottom[bx.From] + (bottom[bx.To] - bottom[bx.From]) * bx.T;
            row[x] += weight * (upper + (lower - upper) * by.T);
        }
    }
}

}  // namespace

std::vector<float> Mottle(int32_t size, uint64_t seed) {
    size = std::max(size, 0);
    std::vector<float> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
    if (size == 0) return out;
    AddOctave(out, size, 4, 0.65f, seed);
    AddOctave(out, size, 8, 0.35f, SplitMix64::Mix(seed));
    return out;
}

}  // namespace tessarine
