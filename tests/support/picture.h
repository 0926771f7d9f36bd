#pragma once

// Pixel pictures for renderer tests: a bitmap is shown as rows of characters, one per pixel,
// through a palette, so an expected tile can be written as a drawing and a failure prints
// where it differs.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/bitmap.h"

namespace tessarine::testing {

using Palette = std::map<char, TColor>;

inline std::vector<std::string> Picture(const Bitmap& b, const Palette& palette, int top = 0,
                                        int bottom = -1) {
    if (bottom < 0) bottom = b.Height() - 1;
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            char shown = '?';
            for (const auto& [name, colour] : palette) {
                if (colour == b.Pixel(x, y)) shown = name;
            }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

// A row from runs: {{'L', 6}, {'m', 1}} gives "LLLLLLm".
inline std::string Runs(std::initializer_list<std::pair<char, int>> runs) {
    std::string row;
    for (auto [c, n] : runs)
        row.append(static_cast<size_t>(n), c);
    return row;
}

}  // namespace tessarine::testing
