#include "render/materials/material_sheet.h"

#include <algorithm>

#include "render/shading.h"

namespace tessarine {

namespace {

// The column (or row) before and after each one, around the tile.
struct Beside {
    std::vector<int32_t> Before, After;
    explicit Beside(int32_t size)
        : Before(static_cast<std::size_t>(std::max(size, 0))), After(Before.size()) {
        for (int32_t i = 0; i < size; ++i) {
            Before[static_cast<std::size_t>(i)] = i == 0 ? size - 1 : i - 1;
            After[static_cast<std::size_t>(i)] = i == size - 1 ? 0 : i + 1;
        }
    }
};

// Each pixel's distance to the nearest ground pixel in whole steps of eight neighbours, around
// the tile; no further than `limit` (at most 255). A step at a time, the whole tile at once: a
// pixel is one more than the nearest of the nine around it, the least of three along the row
// and then of three down the column, loops the compiler runs many pixels at a time.
std::vector<int32_t> GroundDistances(const MaterialSheet& sheet, int32_t limit) {
    const int32_t size = sheet.Size();
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<int32_t> distance(count, limit);
    if (size == 0) return distance;
    limit = std::clamp(limit, 0, 255);
    const std::size_t n = static_cast<std::size_t>(size);
    std::vector<uint8_t> d(count), across(count);
    for (std::size_t i = 0; i < count; ++i)
        d[i] = sheet.IsGroundAt(i) ? 0 : static_cast<uint8_t>(limit);
    for (int32_t step = 1; step < limit; ++step) {
        for (std::size_t y = 0; y < n; ++y) {
            const uint8_t* row = d.data() + y * n;
            uint8_t* out = across.data() + y * n;
            out[0] = std::min({row[n - 1], row[0], row[n > 1 ? 1 : 0]});
            for (std::size_t x = 1; x + 1 < n; ++x)
                out[x] = std::min(std::min(row[x - 1], row[x]), row[x + 1]);
            if (n > 1) out[n - 1] = std::min({row[n - 2], row[n - 1], row[0]});
        }
        bool changed = false;
        for (std::size_t y = 0; y < n; ++y) {
            const uint8_t* up = across.data() + (y == 0 ? n - 1 : y - 1) * n;
            const uint8_t* here = across.data() + y * n;
            const uint8_t* down = across.data() + (y + 1 == n ? 0 : y + 1) * n;
            uint8_t* row = d.data() + y * n;
            uint8_t any = 0;
            for (std::size_t x = 0; x < n; ++x) {
                const uint8_t near =
                    static_cast<uint8_t>(std::min(std::min(up[x], here[x]), down[x]) + 1);
                const uint8_t now = std::min(row[x], near);
                any |= static_cast<uint8_t>(now ^ row[x]);
                row[x] = now;
            }
            changed = changed || any != 0;
        }
        // Nothing nearer than the last step's pixels: every further pixel is at the limit.
        if (!changed) break;
    }
    for (std::size_t i = 0; i < count; ++i)
        distance[i] = d[i];
    return distance;
}

float ShadeFactor(int percent, bool edge) {
    const float full = Factor(percent);
    return edge ? full : 1.0f + (full - 1.0f) * 0.5f;
}

}  // namespace

MaterialSheet::MaterialSheet(int32_t size)
    : size_(std::max(size, 0)),
      ground_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0),
      tone_(ground_.size(), 1.0f) {}

namespace {

// The runs of pieces along the rows, joined where they touch: a piece is the runs it joins.
struct Runs {
    struct Run {
        int32_t Row, Left, Right;  // inclusive
        int32_t Parent;
    };
    std::vector<Run> All;

    int32_t Root(int32_t r) {
        while (All[static_cast<std::size_t>(r)].Parent != r) {
            int32_t& p = All[static_cast<std::size_t>(r)].Parent;
            p = All[static_cast<std::size_t>(p)].Parent;
            r = p;
        }
        return r;
    }
    // The earlier run stays the root: the first run of a piece holds its first pixel.
    void Join(int32_t a, int32_t b) {
        a = Root(a);
        b = Root(b);
        if (a < b) All[static_cast<std::size_t>(b)].Parent = a;
        if (b < a) All[static_cast<std::size_t>(a)].Parent = b;
    }
};

// Joins the runs of two rows (first .. end of each) whose columns overlap.
void JoinRows(Runs& runs, int32_t a, int32_t a_end, int32_t b, int32_t b_end) {
    while (a < a_end && b < b_end) {
        const Runs::Run& ra = runs.All[static_cast<std::size_t>(a)];
        const Runs::Run& rb = runs.All[static_cast<std::size_t>(b)];
        if (ra.Left <= rb.Right && rb.Left <= ra.Right) runs.Join(a, b);
        if (ra.Right < rb.Right) {
            ++a;
        } else {
            ++b;
        }
    }
}

}  // namespace

std::vector<int32_t> MaterialSheet::Pieces() const {
    std::vector<int32_t> pieces(ground_.size(), -1);
    if (size_ == 0) return pieces;
    Runs runs;
    std::vector<int32_t> row_start(static_cast<std::size_t>(size_) + 1, 0);
    for (int32_t y = 0; y < size_; ++y) {
        row_start[static_cast<std::size_t>(y)] = static_cast<int32_t>(runs.All.size());
        const uint8_t* row = ground_.data() + static_cast<std::size_t>(y) * size_;
        for (int32_t x = 0; x < size_;) {
            if (row[x] != 0) {
                ++x;
                continue;
            }
            const int32_t left = x;
            while (x < size_ && row[x] == 0)
                ++x;
            const int32_t index = static_cast<int32_t>(runs.All.size());
            runs.All.push_back({y, left, x - 1, index});
        }
        const int32_t first = row_start[static_cast<std::size_t>(y)];
        const int32_t end = static_cast<int32_t>(runs.All.size());
        // A run at the right border goes on in the run at the left border.
        if (end - first >= 2 && runs.All[static_cast<std::size_t>(first)].Left == 0 &&
            runs.All[static_cast<std::size_t>(end - 1)].Right == size_ - 1)
            runs.Join(first, end - 1);
        if (y > 0) JoinRows(runs, row_start[static_cast<std::size_t>(y - 1)], first, first, end);
    }
    row_start[static_cast<std::size_t>(size_)] = static_cast<int32_t>(runs.All.size());
    // The last row goes on in the first.
    JoinRows(runs, row_start[static_cast<std::size_t>(size_ - 1)],
             row_start[static_cast<std::size_t>(size_)], 0, row_start[1]);
    for (std::size_t r = 0; r < runs.All.size(); ++r) {
        const Runs::Run& root =
            runs.All[static_cast<std::size_t>(runs.Root(static_cast<int32_t>(r)))];
        const int32_t piece = root.Row * size_ + root.Left;
        const Runs::Run& run = runs.All[r];
        std::fill_n(pieces.begin() + static_cast<std::ptrdiff_t>(run.Row) * size_ + run.Left,
                    run.Right - run.Left + 1, piece);
    }
    return pieces;
}

void MaterialSheet::TonePieces(int32_t percent, uint64_t border_seed, uint64_t inner_seed) {
    if (percent <= 0) return;
    const std::vector<int32_t> pieces = Pieces();
    // A piece that runs on across the border into the next tile: a pixel of it beside the
    // border whose neighbour across the border is no ground.
    std::vector<uint8_t> at_border(pieces.size(), 0);
    const auto across = [&](std::size_t here, std::size_t there) {
        if (pieces[here] >= 0 && pieces[there] >= 0)
            at_border[static_cast<std::size_t>(pieces[here])] = 1;
    };
    for (int32_t i = 0; i < size_; ++i) {
        across(Index(i, 0), Index(i, size_ - 1));
        across(Index(0, i), Index(size_ - 1, i));
    }
    // A piece across the border is named by its first pixel along the border (the top row,
    // then the bottom row, the left and the right column), which every variant shares; its first
    // pixel row by row may lie inside, where the variants differ.
    std::vector<int32_t> name(pieces.size(), -1);
    const auto first_along = [&](int32_t x, int32_t y) {
        const std::size_t here = Index(x, y);
        if (pieces[here] < 0) return;
        int32_t& named = name[static_cast<std::size_t>(pieces[here])];
        if (named < 0) named = static_cast<int32_t>(here);
    };
    for (int32_t i = 0; i < size_; ++i)
        first_along(i, 0);
    for (int32_t i = 0; i < size_; ++i)
        first_along(i, size_ - 1);
    for (int32_t i = 0; i < size_; ++i)
        first_along(0, i);
    for (int32_t i = 0; i < size_; ++i)
        first_along(size_ - 1, i);
    const uint64_t span = 2 * static_cast<uint64_t>(percent) + 1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] < 0) continue;
        const std::size_t piece = static_cast<std::size_t>(pieces[i]);
        const bool across = at_border[piece] != 0;
        const uint64_t seed = across ? border_seed : inner_seed;
        const uint64_t key = static_cast<uint64_t>(across ? name[piece] : pieces[i]);
        const uint64_t draw = SplitMix64::Mix(seed ^ (key * SplitMix64::kGamma));
        const int32_t change = static_cast<int32_t>(draw % span) - percent;
        tone_[i] *= 1.0f + static_cast<float>(change) / 100.0f;
    }
}

HeightField SheetHeights(const MaterialSheet& sheet) {
    const int32_t size = sheet.Size();
    const int32_t rise = std::max(sheet.Rise, 1);
    const std::vector<int32_t> distance = GroundDistances(sheet, rise);
    HeightField heights(size);
    for (int32_t y = 0; y <= size; ++y) {
        for (int32_t x = 0; x <= size; ++x) {
            // A corner is as high as the lowest of the four pixels around it.
            heights.At(x, y) =
                std::min({distance[sheet.Index(x - 1, y - 1)], distance[sheet.Index(x, y - 1)],
                          distance[sheet.Index(x - 1, y)], distance[sheet.Index(x, y)]});
        }
    }
    return heights;
}

void PaintSheet(const MaterialSheet& sheet, const SheetLook& look, Bitmap& image,
                RandomSource& random, ShadingMarks* marks) {
    const int32_t size = sheet.Size();
    if (image.Width() != size || image.Height() != size) image.SetSize(size, size);
    for (int32_t y = 0; y < size; ++y) {
        TColor* row = image.Row(y);
        for (int32_t x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                  static_cast<std::size_t>(x);
            const TColor base = sheet.IsGroundAt(i) ? look.Ground : look.Body;
            const float tone = sheet.ToneAt(x, y);
            row[x] = tone == 1.0f ? base : ScaleColor(base, tone);
        }
    }
    if (marks != nullptr) StartMarks(image, *marks);
    AddNoise(image, look.NoiseChance, look.NoiseFactor, random);
    if (marks != nullptr) MarkChangesFromBody(image, *marks);

    const HeightField heights = SheetHeights(sheet);
    const float corner = Factor(look.CornerPercent);
    for (int32_t y = 0; y < size; ++y) {
        const int32_t* above = heights.Row(y);
        const int32_t* below = heights.Row(y + 1);
        TColor* row = image.Row(y);
        for (int32_t x = 0; x < size; ++x) {
            if (sheet.IsGroundAt(static_cast<std::size_t>(y * size + x))) continue;
            const int32_t dx = above[x + 1] + below[x + 1] - above[x] - below[x];
            const int32_t dy = below[x] + below[x + 1] - above[x] - above[x + 1];
            if (dx == 0 && dy == 0) continue;
            // Rising to the right or down the image, the surface faces up or left: lit. A tie
            // goes to the light, as a brick's lit edges take its mixed corners.
            const bool lit = dx + dy >= 0;
            const bool edge = std::min({above[x], above[x + 1], below[x], below[x + 1]}) == 0;
            const float f = ShadeFactor(lit ? look.LightPercent : look.DarkPercent, edge);
            if (f == 1.0f) continue;
            row[x] = ScaleColor(row[x], f);
            if (marks != nullptr) marks->ShadeRow(y)[x] = f > 1.0f ? kLit : kDarkened;
        }
    }
    if (look.CornerPercent >= 100) return;
    const Beside beside(size);
    for (int32_t y = 0; y < size; ++y) {
        const std::size_t up =
            static_cast<std::size_t>(beside.Before[static_cast<std::size_t>(y)] * size);
        const std::size_t here = static_cast<std::size_t>(y * size);
        const std::size_t down =
            static_cast<std::size_t>(beside.After[static_cast<std::size_t>(y)] * size);
        for (int32_t x = 0; x < size; ++x) {
            const std::size_t column = static_cast<std::size_t>(x);
            if (sheet.IsGroundAt(here + column)) continue;
            const bool across =
                sheet.IsGroundAt(here + static_cast<std::size_t>(beside.Before[column])) ||
                sheet.IsGroundAt(here + static_cast<std::size_t>(beside.After[column]));
            const bool along = sheet.IsGroundAt(up + column) || sheet.IsGroundAt(down + column);
            if (!across || !along) continue;
            BlendPixel(image, x, y, look.Ground, corner);
            if (marks != nullptr) MarkAgainstBody(*marks, x, y, image.Pixel(x, y));
        }
    }
}

}  // namespace tessarine
