#pragma once

// The form's row for each shading factor: which group box it sits in, at which top, under
// which label, and what its hint and its help say. One row per factor of kFactors
// (model/tile_parameters.h), in the same order; the form (main_window_form.cpp) and the field help
// (field_help.cpp) both read it. The words and places are the window's, so they live here and not
// in model/; the check below ties the two tables together at compile time.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/tile_parameters.h"

namespace tessarine {

struct FactorRow {
    int16_t TileParameters::*Field;  // the factor, as kFactors names it
    bool Floor;                      // in the floor's group box, else the wall's
    int Top;                         // of its control, in the group box
    const char* Label;               // right of the control, and the name of its undo steps
    const char* Meaning;             // the field help's text: what it changes, in which unit
    const char* Unit;                // follows every number of the help: " %", " px"
    const char* Hint = nullptr;      // the short hint over the control and its label, if any
};

inline constexpr std::array<FactorRow, kFactors.size()> kFactorRows{{
    {&TileParameters::NoiseChance, false, 264, "Noise chance per pixel",
     "The chance that a pixel of the wall tile gets noise, that is, is brightened or darkened at "
     "random.",
     " %"},
    {&TileParameters::NoiseFactor, false, 288, "Noise factor",
     "How far a noisy wall pixel may move: it is brightened or darkened by less than this many "
     "percent of its colour.",
     " %"},
    {&TileParameters::LightEdgeFactor, false, 328, "Light edge factor",
     "The brightness of each brick's top and left edge, in percent of its colour; 100 leaves "
     "the edge as it is. Without mortar it also lights the row above the wall top's shadow.",
     " %"},
    {&TileParameters::DarkEdgeFactor, false, 352, "Dark edge factor",
     "The brightness of each brick's bottom and right edge, in percent of its colour; 100 "
     "leaves the edge as it is.",
     " %"},
    {&TileParameters::RoundCornerFactor, false, 392, "Corner pixel factor",
     "How much of its own colour each corner pixel of a brick keeps, in percent; the rest is "
     "the mortar colour. Below 100 the bricks look rounded.",
     " %", "Darken brick corner pixels to create rounded brick"},
    {&TileParameters::TopWallShadowStart, false, 432, "Top wall darken start Y",
     "The row of the wall-top tile where its shadow begins, in pixels from the top of a 32 px "
     "tile; the other tile sizes keep the same share of the tile.",
     " px"},
    {&TileParameters::ShadowStartFactor, false, 456, "Darken start factor",
     "The brightness of the wall-top shadow at its first row, in percent of the wall's colour.",
     " %"},
    {&TileParameters::ShadowEndFactor, false, 480, "Darken end factor",
     "The brightness the wall-top shadow fades towards at the bottom of the tile, in percent of "
     "the wall's colour.",
     " %"},
    {&TileParameters::FloorNoiseChance, true, 296, "Noise chance per pixel",
     "The chance that a pixel of the floor tile gets noise, that is, is brightened or darkened "
     "at random.",
     " %"},
    {&TileParameters::FloorNoiseFactor, true, 320, "Noise factor",
     "How far a noisy floor pixel may move: it is brightened or darkened by less than this "
     "many percent of its colour.",
     " %"},
    {&TileParameters::PlateLightEdgeFactor, true, 360, "Light edge factor",
     "The brightness of each plate's top and left edge, in percent of its colour; 100 leaves "
     "the edge as it is.",
     " %"},
    {&TileParameters::PlateDarkEdgeFactor, true, 384, "Dark edge factor",
     "The brightness of each plate's bottom and right edge, in percent of its colour; 100 "
     "leaves the edge as it is.",
     " %"},
    {&TileParameters::PlateCornerFactor, true, 424, "Corner pixel factor",
     "How much of its own colour each corner pixel of a plate keeps, in percent; the rest is "
     "the seam colour. Below 100 the plates look rounded.",
     " %", "Darken plate corner pixels to create rounded plate."},
}};

// Row i is the row of kFactors[i].
constexpr bool FactorRowsFollowTheFactors() {
    for (std::size_t i = 0; i < kFactors.size(); ++i) {
        if (kFactorRows[i].Field != kFactors[i].Field) return false;
    }
    return true;
}
static_assert(FactorRowsFollowTheFactors(), "kFactorRows must follow kFactors row by row");

}  // namespace tessarine
