#include "render/materials/material_sheet.h"

#include <algorithm>
#include <numeric>

#include "render/shading.h"

namespace tessarine {

namespace {

// Each pixel's distance to the nearest ground pixel in whole steps of eight neighbours, around
// the tile; no further than `limit`.
std::vector<int32_t> GroundDistances(const MaterialSheet& sheet, int32_t limit) {
    const int32_t size = sheet.Size();
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<int32_t> distance(count, limit);
    std::vector<std::pair<int32_t, int32_t>> frontier;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            if (!sheet.IsGround(x, y)) continue;
            distance[sheet.Index(x, y)] = 0;
            frontier.push_back({x, y});
        }
    }
    std::vector<std::pair<int32_t, int32_t>> next;
    for (int32_t step = 1; step < limit && !frontier.empty(); ++step) {
        next.clear();
        for (const auto& [x, y] : frontier) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    int32_t& d = distance[sheet.Index(x + dx, y + dy)];
                    if (d <= step) continue;
                    d = step;
                    next.push_back({x + dx, y + dy});
                }
            }
        }
        frontier.swap(next);
    }
    return distance;
}

int32_t Root(std::vector<int32_t>& parent, int32_t i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        int32_t& p = parent[static_cast<std::size_t>(i)];
        p = parent[static_cast<std::size_t>(p)];
        i = p;
    }
    return i;
}

void Join(std::vector<int32_t>& parent, int32_t a, int32_t b) {
    a = Root(parent, a);
    b = Root(parent, b);
    // The smaller index stays the root: a piece is named by its first pixel.
    if (a < b) parent[static_cast<std::size_t>(b)] = a;
    if (b < a) parent[static_cast<std::size_t>(a)] = b;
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

std::vector<int32_t> MaterialSheet::Pieces() const {
    const int32_t count = static_cast<int32_t>(ground_.size());
    std::vector<int32_t> parent(ground_.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int32_t y = 0; y < size_; ++y) {
        for (int32_t x = 0; x < size_; ++x) {
            if (IsGround(x, y)) continue;
            const int32_t here = static_cast<int32_t>(Index(x, y));
            if (!IsGround(x + 1, y)) Join(parent, here, static_cast<int32_t>(Index(x + 1, y)));
            if (!IsGround(x, y + 1)) Join(parent, here, static_cast<int32_t>(Index(x, y + 1)));
        }
    }
    std::vector<int32_t> pieces(ground_.size(), -1);
    for (int32_t i = 0; i < count; ++i) {
        if (ground_[static_cast<std::size_t>(i)] == 0)
            pieces[static_cast<std::size_t>(i)] = Root(parent, i);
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
    const uint64_t span = 2 * static_cast<uint64_t>(percent) + 1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] < 0) continue;
        const std::size_t piece = static_cast<std::size_t>(pieces[i]);
        const uint64_t seed = at_border[piece] != 0 ? border_seed : inner_seed;
        const uint64_t draw =
            SplitMix64::Mix(seed ^ (static_cast<uint64_t>(piece) * SplitMix64::kGamma));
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
        for (int32_t x = 0; x < size; ++x) {
            const TColor base = sheet.IsGround(x, y) ? look.Ground : look.Body;
            const float tone = sheet.ToneAt(x, y);
            image.SetPixel(x, y, tone == 1.0f ? base : ScaleColor(base, tone));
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
        for (int32_t x = 0; x < size; ++x) {
            if (sheet.IsGround(x, y)) continue;
            const int32_t dx = above[x + 1] + below[x + 1] - above[x] - below[x];
            const int32_t dy = below[x] + below[x + 1] - above[x] - above[x + 1];
            if (dx == 0 && dy == 0) continue;
            // Rising to the right or down the image, the surface faces up or left: lit. A tie
            // goes to the light, as a brick's lit edges take its mixed corners.
            const bool lit = dx + dy >= 0;
            const bool edge = std::min({above[x], above[x + 1], below[x], below[x + 1]}) == 0;
            const float f = ShadeFactor(lit ? look.LightPercent : look.DarkPercent, edge);
            if (f == 1.0f) continue;
            image.SetPixel(x, y, ScaleColor(image.Pixel(x, y), f));
            if (marks != nullptr) MarkRegion(*marks, x, y, x, y, f);
        }
    }
    if (look.CornerPercent >= 100) return;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            if (sheet.IsGround(x, y)) continue;
            const bool across = sheet.IsGround(x - 1, y) || sheet.IsGround(x + 1, y);
            const bool along = sheet.IsGround(x, y - 1) || sheet.IsGround(x, y + 1);
            if (!across || !along) continue;
            BlendPixel(image, x, y, look.Ground, corner);
            if (marks != nullptr) MarkAgainstBody(*marks, x, y, image.Pixel(x, y));
        }
    }
}

}  // namespace tessarine
