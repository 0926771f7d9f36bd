#pragma once

// How the kinds beyond wall and floor are drawn: each kind's colour, the size of the water's
// ripples, the lava's glow, the motion of the animated kinds and the softness of the ground
// cover's edge, with the ranges their controls offer. Lengths are in pixels of a 32-pixel
// tile, as the kit's are (KitPixels), so a value looks the same at every tile size.

#include <array>
#include <cstdint>

#include "model/color.h"
#include "model/tile_parameters.h"

namespace tessarine {

// The kinds a painting holds beyond wall and floor, as the renderers know them.
enum class Terrain : uint8_t { Water, Lava, Chasm, Grass, Sand };
inline constexpr int32_t kTerrainCount = 5;

// Water, lava and chasm lie below the floor and show its edge on their north side; grass and
// sand lie on it. Water and lava move.
constexpr bool IsLowered(Terrain kind) {
    return kind == Terrain::Water || kind == Terrain::Lava || kind == Terrain::Chasm;
}
constexpr bool IsAnimated(Terrain kind) {
    return kind == Terrain::Water || kind == Terrain::Lava;
}

struct TerrainParameters {
    // The member initialisers are the defaults, the one place they are written down.
    TColor WaterColor = MakeColor(44, 104, 168);
    TColor LavaColor = MakeColor(214, 72, 18);
    TColor ChasmColor = MakeColor(14, 12, 20);
    TColor GrassColor = MakeColor(84, 148, 58);
    TColor SandColor = MakeColor(218, 190, 122);
    // The height of a ripple's crest, in pixels of a 32-pixel tile's brightness swing: 0 is a
    // still surface.
    int16_t WaveSize = 6;
    // How much lighter and warmer lava's edges burn than its crust, in percent.
    int16_t Glow = 60;
    // The frames of one loop of the animated kinds and how long each shows.
    int16_t FrameCount = 6;
    int16_t FrameMilliseconds = 150;
    // Width of the soft, irregular edge where grass or sand thins out over the floor.
    int16_t EdgeSoftness = 4;
    // How far a lowered kind's surface lies under the floor: the rows of the floor's edge
    // face in its top.
    int16_t DropHeight = 6;

    friend bool operator==(const TerrainParameters&, const TerrainParameters&) = default;
};

// The frames a kind's tiles come in: FrameCount for water and lava, 1 for the others.
constexpr int32_t TerrainFramesOf(Terrain kind, const TerrainParameters& params) {
    return IsAnimated(kind) ? (params.FrameCount > 1 ? params.FrameCount : 1) : 1;
}

// One number of the kinds: its name stem, the range of its control, its preset key, its flag
// of tessarine-render and where it lives. Its default is the member initialiser.
struct TerrainValueInfo {
    const char* Stem;
    IntRange Range;
    const char* PresetKey;
    const char* Flag;
    int16_t TerrainParameters::*Field;

    constexpr int16_t Default() const { return TerrainParameters{}.*Field; }
};

// In the order presets list them.
inline constexpr std::array<TerrainValueInfo, 6> kTerrainValues{{
    {"WaveSize", {0, 16}, "water_waves", "--wave-size", &TerrainParameters::WaveSize},
    {"Glow", {0, 100}, "lava_glow", "--lava-glow", &TerrainParameters::Glow},
    {"FrameCount", {1, 16}, "frames", "--frames", &TerrainParameters::FrameCount},
    {"FrameMilliseconds",
     {20, 2000},
     "frame_ms",
     "--frame-ms",
     &TerrainParameters::FrameMilliseconds},
    {"EdgeSoftness", {0, 12}, "cover_edge", "--cover-edge", &TerrainParameters::EdgeSoftness},
    {"DropHeight", {1, 12}, "drop_height", "--drop-height", &TerrainParameters::DropHeight},
}};

// One kind's colour: its preset key (six hex digits, RRGGBB) and its field.
struct TerrainColorInfo {
    const char* PresetKey;
    TColor TerrainParameters::*Field;
};
inline constexpr std::array<TerrainColorInfo, 5> kTerrainColors{{
    {"water_color", &TerrainParameters::WaterColor},
    {"lava_color", &TerrainParameters::LavaColor},
    {"chasm_color", &TerrainParameters::ChasmColor},
    {"grass_color", &TerrainParameters::GrassColor},
    {"sand_color", &TerrainParameters::SandColor},
}};

}  // namespace tessarine
