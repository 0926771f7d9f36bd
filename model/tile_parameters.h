#pragma once

// Everything one set of tiles is generated from: sizes, counts, four colours and thirteen
// shading factors, with the ranges the window's controls offer and the defaults.

#include <array>
#include <cstdint>

#include "model/color.h"
#include "model/material_parameters.h"

namespace tessarine {

struct TileParameters {
    // The member initialisers are the defaults, the one place they are written down, except
    // for the colours: those stay 0 at start-up until the window applies the default colours
    // (ApplyDefaultColors) on its first timer tick.
    int32_t TileSize = 32;
    int32_t Layers = 4;
    TColor BrickColor = 0;
    int32_t MortarSize = 1;
    TColor MortarColor = 0;
    int16_t NoiseChance = 40;
    int16_t NoiseFactor = 10;
    int16_t LightEdgeFactor = 115;
    int16_t DarkEdgeFactor = 75;
    int16_t RoundCornerFactor = 75;
    int16_t TopWallShadowStart = 15;
    int16_t ShadowStartFactor = 50;
    int16_t ShadowEndFactor = 25;
    int32_t Plates = 1;
    TColor PlateColor = 0;
    int32_t SeamSize = 1;
    TColor SeamColor = 0;
    int16_t FloorNoiseChance = 40;
    int16_t FloorNoiseFactor = 10;
    int16_t PlateLightEdgeFactor = 115;
    int16_t PlateDarkEdgeFactor = 85;
    int16_t PlateCornerFactor = 75;
    // What the wall and floor are made of (render/materials/material_table.h).
    MaterialParameters Materials;

    friend bool operator==(const TileParameters&, const TileParameters&) = default;
};

struct IntRange {
    int32_t Min;
    int32_t Max;
    constexpr int32_t Clamp(int32_t v) const { return v < Min ? Min : (v > Max ? Max : v); }
};

// What the controls offer; values from a preset are limited to these.
inline constexpr IntRange kChannelRange{0, 255};
inline constexpr IntRange kMortarSizeRange{0, 2};
inline constexpr IntRange kSeamSizeRange{0, 2};

// One shading factor: its name stem, the range of its control, its preset key and where it
// lives in TileParameters. Its default is the member initialiser of that field.
struct FactorInfo {
    const char* Stem;
    IntRange Range;
    const char* PresetKey;
    int16_t TileParameters::*Field;

    constexpr int16_t Default() const { return TileParameters{}.*Field; }
};

// In the order presets list them and ResetToDefaults sets them.
inline constexpr std::array<FactorInfo, 13> kFactors{{
    {"NoiseChance", {0, 100}, "wall_noise", &TileParameters::NoiseChance},
    {"NoiseFactor", {0, 100}, "wall_noise_factor", &TileParameters::NoiseFactor},
    {"LightEdgeFactor", {100, 200}, "wall_light", &TileParameters::LightEdgeFactor},
    {"DarkEdgeFactor", {10, 100}, "wall_dark", &TileParameters::DarkEdgeFactor},
    {"RoundCornerFactor", {0, 100}, "wall_corner", &TileParameters::RoundCornerFactor},
    {"TopWallShadowStart", {0, 31}, "wall_darken_y", &TileParameters::TopWallShadowStart},
    {"ShadowStartFactor", {0, 100}, "wall_darken_start", &TileParameters::ShadowStartFactor},
    {"ShadowEndFactor", {0, 100}, "wall_darken_end", &TileParameters::ShadowEndFactor},
    {"FloorNoiseChance", {0, 100}, "floor_noise", &TileParameters::FloorNoiseChance},
    {"FloorNoiseFactor", {0, 100}, "floor_noise_factor", &TileParameters::FloorNoiseFactor},
    {"PlateLightEdgeFactor", {100, 200}, "floor_light", &TileParameters::PlateLightEdgeFactor},
    {"PlateDarkEdgeFactor", {10, 100}, "floor_dark", &TileParameters::PlateDarkEdgeFactor},
    {"PlateCornerFactor", {0, 100}, "floor_corner", &TileParameters::PlateCornerFactor},
}};

inline constexpr TColor kDefaultBrickColor = MakeColor(112, 96, 80);  // 5267568

// Brick 112/96/80; mortar = brick x 0.4; plate = brick x 0.5; seam = plate x 0.75. Each
// step uses the colour set by the one before.
void ApplyDefaultColors(TileParameters& params);

// Every parameter at its default, the colours included.
TileParameters DefaultTileParameters();

}  // namespace tessarine
