#pragma once

// How the tiles meet a light: the steepness of every bevel in the normal map (a brick's edge,
// a plate's edge, the rim of a kit's top), which render/normal_map.h draws from the same
// rectangles the colours are drawn from.

#include <cstdint>

#include "model/tile_parameters.h"

namespace tessarine {

// The rise of a bevel over one pixel of its run, in percent: 100 is a slope of 45 degrees,
// 0 a flat normal map, 400 nearly upright edges.
struct BevelSteepnessInfo {
    IntRange Range;
    int32_t Default;
    const char* PresetKey;
};
inline constexpr BevelSteepnessInfo kBevelSteepness{{0, 400}, 100, "bevel_steepness"};

}  // namespace tessarine
