#pragma once

// A game's own palette: the colours every tile pixel is mapped onto, in the order the
// palette's file gives them. The order matters beyond the mapping: an indexed PNG lists the
// palette in this order, so an engine's palette swap finds the same colour at the same index.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/color.h"

namespace tessarine {

inline constexpr int32_t kMaxPaletteColors = 256;  // what an indexed PNG can hold

// Ordered dithering hides the steps between palette colours; its threshold is taken in tile
// coordinates, so a tile still repeats seamlessly beside itself.
enum class DitherMode { None, Bayer4, Bayer8 };

struct DitherInfo {
    DitherMode Mode;
    const char* Name;    // as presets and the command line spell it
    const char* Label;   // as the menu shows it
    int32_t MatrixSide;  // 0 for none
};

inline constexpr DitherInfo kDitherModes[] = {
    {DitherMode::None, "none", "No dithering", 0},
    {DitherMode::Bayer4, "bayer4", "Bayer 4 x 4", 4},
    {DitherMode::Bayer8, "bayer8", "Bayer 8 x 8", 8},
};

std::span<const DitherInfo> DitherModes();
const DitherInfo& InfoOf(DitherMode mode);
std::optional<DitherMode> DitherNamed(std::string_view name);

// An empty list is "no palette": the tiles keep every colour they are rendered with.
using PaletteColors = std::vector<TColor>;

}  // namespace tessarine
