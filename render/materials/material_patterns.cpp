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

std::vector<CellDistances> CellPattern(int32_t size, int32_t cells, int32_t irregularity,
                                       const PatternSeeds& seeds) {
    size = std::max(size, 0);
    cells = std::max(cells, 1);
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const float reach = 0.5f * cell * static_cast<float>(std::clamp(irregularity, 0, 100)) / 100.0f;
    std::vector<float> px(static_cast<std::size_t>(cells * cells));
    std::vector<float> py(px.size());
    LayoutNumbers border(seeds.Border);
    LayoutNumbers inner(seeds.Inner);
    for (int32_t j = 0; j < cells; ++j) {
        for (int32_t i = 0; i < cells; ++i) {
            const bool at_border = i == 0 || j == 0 || i == cells - 1 || j == cells - 1;
            // Both sources draw for every cell, so a cell's point does not depend on the others.
            const float bx = border.Signed(), by = border.Signed();
            const float ix = inner.Signed(), iy = inner.Signed();
            const std::size_t k = static_cast<std::size_t>(j * cells + i);
            px[k] = (static_cast<float>(i) + 0.5f) * cell + reach * (at_border ? bx : ix);
            py[k] = (static_cast<float>(j) + 0.5f) * cell + reach * (at_border ? by : iy);
        }
    }
    // For each cell the points of the cells around it, moved by a whole tile where they lie
    // across the border, so a pixel's distances need no wrapping; all points when there are
    // too few cells for a neighbourhood.
    const float full = static_cast<float>(size);
    struct Near {
        float X, Y;
        int32_t Cell;
    };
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
                float x = px[static_cast<std::size_t>(n)], y = py[static_cast<std::size_t>(n)];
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
        }
    }
    std::vector<CellDistances> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int32_t y = 0; y < size; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        const int32_t cj = std::min(static_cast<int32_t>(fy / cell), cells - 1);
        for (int32_t x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const int32_t ci = std::min(static_cast<int32_t>(fx / cell), cells - 1);
            // Squared distances; the three nearest taken to their roots at the end.
            float d[3] = {1e30f, 1e30f, 1e30f};
            int32_t id[2] = {0, 0};
            for (const Near& p : around[static_cast<std::size_t>(cj * cells + ci)]) {
                const float dx = fx - p.X, dy = fy - p.Y;
                const float dist = dx * dx + dy * dy;
                if (dist < d[0]) {
                    d[2] = d[1];
                    d[1] = d[0];
                    d[0] = dist;
                    id[1] = id[0];
                    id[0] = p.Cell;
                } else if (dist < d[1]) {
                    d[2] = d[1];
                    d[1] = dist;
                    id[1] = p.Cell;
                } else if (dist < d[2]) {
                    d[2] = dist;
                }
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(x)] = {std::sqrt(d[0]), std::sqrt(d[1]), std::sqrt(d[2]),
                                                id[0], id[1]};
        }
    }
    return out;
}

bool CellAtBorder(int32_t cell, int32_t cells) {
    const int32_t i = cell % cells, j = cell / cells;
    return i == 0 || j == 0 || i == cells - 1 || j == cells - 1;
}

namespace {

// Values on an n x n lattice around the tile, smoothly interpolated.
void AddOctave(std::vector<float>& out, int32_t size, int32_t n, float weight, uint64_t seed) {
    std::vector<float> lattice(static_cast<std::size_t>(n * n));
    LayoutNumbers numbers(seed);
    for (float& v : lattice)
        v = numbers.Signed();
    const auto at = [&](int32_t i, int32_t j) {
        return lattice[static_cast<std::size_t>(((j % n + n) % n) * n + (i % n + n) % n)];
    };
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    for (int32_t y = 0; y < size; ++y) {
        const float fy =
            (static_cast<float>(y) + 0.5f) * static_cast<float>(n) / static_cast<float>(size);
        const int32_t j = static_cast<int32_t>(std::floor(fy));
        const float ty = smooth(fy - static_cast<float>(j));
        for (int32_t x = 0; x < size; ++x) {
            const float fx =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(n) / static_cast<float>(size);
            const int32_t i = static_cast<int32_t>(std::floor(fx));
            const float tx = smooth(fx - static_cast<float>(i));
            const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
            const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
            out[static_cast<std::size_t>(y * size + x)] += weight * (top + (bottom - top) * ty);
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
