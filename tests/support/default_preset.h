#pragma once

// The default preset as a table of keys and values, written out by hand, and the preset text
// of such a table.

#include <string>
#include <utility>
#include <vector>

namespace tessarine::testing {

using KeyValue = std::pair<std::string, int>;

// Line by line as a preset lists them; each line is "<key>value</key>" and CR LF.
inline std::string Lines(const std::vector<KeyValue>& lines) {
    std::string text;
    for (const auto& [key, value] : lines)
        text += "<" + key + ">" + std::to_string(value) + "</" + key + ">\r\n";
    return text;
}

// The default preset, written out by hand from the 42-line table.
inline const std::vector<KeyValue> kDefaultLines = {
    {"size", 32},
    {"layers", 4},
    {"count_1", 2},
    {"grid_11", 7},
    {"grid_12", 23},
    {"count_2", 2},
    {"grid_21", 15},
    {"grid_22", 31},
    {"count_3", 2},
    {"grid_31", 7},
    {"grid_32", 23},
    {"count_4", 2},
    {"grid_41", 15},
    {"grid_42", 31},
    {"brick_r", 112},
    {"brick_g", 96},
    {"brick_b", 80},
    {"mortar", 1},
    {"mortar_r", 45},
    {"mortar_g", 38},
    {"mortar_b", 32},
    {"wall_noise", 40},
    {"wall_noise_factor", 10},
    {"wall_light", 115},
    {"wall_dark", 75},
    {"wall_corner", 75},
    {"wall_darken_y", 15},
    {"wall_darken_start", 50},
    {"wall_darken_end", 25},
    {"plates", 1},
    {"plate_r", 56},
    {"plate_g", 48},
    {"plate_b", 40},
    {"seam", 1},
    {"seam_r", 42},
    {"seam_g", 36},
    {"seam_b", 30},
    {"floor_noise", 40},
    {"floor_noise_factor", 10},
    {"floor_light", 115},
    {"floor_dark", 85},
    {"floor_corner", 75},
};

}  // namespace tessarine::testing
