#pragma once

// How a map's walls are drawn: the look (the classic three tiles, or the 47 shapes of the
// terrain kit in 3/4 view or in plain top view) and the kit's own parameters, with the ranges
// their controls offer, their preset keys and their defaults.
//
// Lengths are given in pixels of a 32-pixel tile, as the wall's shadow start is, so one value
// looks the same at every tile size: KitPixels scales it to the tile (see there).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/color.h"
#include "model/tile_parameters.h"

namespace tessarine {

// classic: the wall, wall-top and floor tiles placed by today's rule (docs/placement.md).
// three-quarter: the 47 shapes, walls above floor showing their face, every other wall its top.
// top-down: the 47 shapes, every wall its top.
enum class Look { Classic, ThreeQuarter, TopDown };

struct LookInfo {
    Look Value;
    const char* Name;
};
inline constexpr std::array<LookInfo, 3> kLooks{{
    {Look::Classic, "classic"},
    {Look::ThreeQuarter, "three-quarter"},
    {Look::TopDown, "top-down"},
}};

const char* LookName(Look look);
// The look of that exact name, or nothing.
std::optional<Look> LookFromName(std::string_view name);

struct KitParameters {
    // The member initialisers are the defaults, the one place they are written down.
    // How the walls of a map are drawn: the classic tiles, or the kit's shapes in a look.
    Look WallLook = Look::ThreeQuarter;
    // The colour of the wall's upper surface; 0 derives it from the brick colour (TopColorOf),
    // so a document's kit follows its bricks until a colour is chosen.
    TColor TopColor = 0;
    // Width of the rim along every side of a top that meets floor, in pixels of a 32-pixel
    // tile (at most half the tile); the end edges of a face are as wide. 0 draws no rims.
    int16_t RimWidth = 3;
    // The rim's factors, as a brick's bevel: lit along the sides facing up and left, dark along
    // those facing down and right.
    int16_t RimLightFactor = 115;
    int16_t RimDarkFactor = 75;
    // The speckle of the top's surface, as the wall's noise.
    int16_t TopNoiseChance = 40;
    int16_t TopNoiseFactor = 10;
    // How far the wall's upper surface reaches down into a face tile before its bricks begin,
    // the rim of its front edge (the lip) included, in pixels of a 32-pixel tile. A lip no
    // taller than the rim is all edge; at 0 the top above meets the bricks with no edge.
    int16_t LipHeight = 6;

    friend bool operator==(const KitParameters&, const KitParameters&) = default;
};

// One number of the kit: its name stem, the range of its control, its preset key and where it
// lives in KitParameters. Its default is the member initialiser of that field.
struct KitValueInfo {
    const char* Stem;
    IntRange Range;
    const char* PresetKey;
    int16_t KitParameters::*Field;

    constexpr int16_t Default() const { return KitParameters{}.*Field; }
};

// In the order presets list them.
inline constexpr std::array<KitValueInfo, 6> kKitValues{{
    {"RimWidth", {0, 8}, "kit_rim", &KitParameters::RimWidth},
    {"RimLightFactor", {100, 200}, "kit_rim_light", &KitParameters::RimLightFactor},
    {"RimDarkFactor", {10, 100}, "kit_rim_dark", &KitParameters::RimDarkFactor},
    {"TopNoiseChance", {0, 100}, "kit_top_noise", &KitParameters::TopNoiseChance},
    {"TopNoiseFactor", {0, 100}, "kit_top_noise_factor", &KitParameters::TopNoiseFactor},
    {"LipHeight", {0, 16}, "kit_lip", &KitParameters::LipHeight},
}};

// The keys of the look (its name) and of the top colour's channels (all three 0: derived).
inline constexpr const char* kLookPresetKey = "look";
inline constexpr const char* kTopColorPresetKeys[3] = {"kit_top_r", "kit_top_g", "kit_top_b"};

// A top colour of 0 derives it: the brick colour at this percentage, a surface that reads as
// the same stone as the bricks, darker than their lit faces and lighter than the floor.
inline constexpr int kDerivedTopPercent = 85;
TColor TopColorOf(const KitParameters& kit, const TileParameters& params);

// A length in pixels of a 32-pixel tile at this tile size: value * size / 32, rounded to the
// nearest pixel with ties to even, never below 1 for a length above 0. At 16, 32 and 64 px
// the default rim is 2, 3 and 6 px wide, the default lip 3, 6 and 12 px tall.
int32_t KitPixels(int32_t value, int32_t tile_size);

}  // namespace tessarine
