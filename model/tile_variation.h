#pragma once

// How much the variants of a tileset differ beyond their noise, and what sets one variant
// apart: bricks and plates of their own tone, corners chipped off. The joints a variant moves
// lie in its brick layout itself. map/variation.h draws these from a variant's seed; variant 1
// is always the document's own tiles, untouched.

#include <array>
#include <cstdint>

#include "model/brick_layout.h"
#include "model/plate_layout.h"
#include "model/tile_parameters.h"

namespace tessarine {

// The document's variation: 0 draws every variant with the document's own layout, as the
// noise alone told variants apart; 1 to 4 lets variant k >= 2 move the joints of a course by up
// to that many pixels, chip corners ChipSizeFor(variation) pixels deep and tone a brick or a
// plate by up to kTonePercentPerStep x variation percent.
struct VariationInfo {
    IntRange Range;
    int16_t Default;
    const char* PresetKey;
};
inline constexpr VariationInfo kVariation{{0, 4}, 0, "variation"};
inline constexpr int32_t kTonePercentPerStep = 3;
// Two pixels deep at 1 and 2, three at 3 and 4: a chip of one pixel is mostly lost among the
// rounded corners.
constexpr int32_t ChipSizeFor(int32_t variation) {
    return 1 + (variation + 1) / 2;
}

// The chip of a corner: the pixels whose distance along both edges from the corner sums to
// less than Size (1: the corner pixel; 2: it and its two neighbours on the edges).
enum CornerBit : uint8_t {
    kTopLeftCorner = 1,
    kTopRightCorner = 2,
    kBottomLeftCorner = 4,
    kBottomRightCorner = 8,
};

// One brick or plate of a variant: its colour in percent of the group's colour, and its
// chipped corners.
struct Touch {
    int16_t TonePercent = 100;
    uint8_t Chips = 0;

    friend bool operator==(const Touch&, const Touch&) = default;
};

struct TileVariation {
    // By course and brick rectangle, as BrickLayout numbers them (1-based, so index - 1).
    std::array<std::array<Touch, BrickLayout::kRects>, BrickLayout::kCourses> Bricks{};
    std::array<Touch, PlateLayout::kPlates> Plates{};
    int32_t ChipSize = 1;
    // The seed of a material's pieces inside the tile (render/materials/): 0 for the document's
    // own, anything else draws other boulders, planks or cobbles. What touches the tile's
    // border never follows it, so every variant meets every other without a seam.
    uint64_t Pattern = 0;

    const Touch& Brick(int32_t course, int32_t rect) const {
        return Bricks[static_cast<std::size_t>(CheckedIndex(course, BrickLayout::kCourses))]
                     [static_cast<std::size_t>(CheckedIndex(rect, BrickLayout::kRects))];
    }
    Touch& Brick(int32_t course, int32_t rect) {
        return Bricks[static_cast<std::size_t>(CheckedIndex(course, BrickLayout::kCourses))]
                     [static_cast<std::size_t>(CheckedIndex(rect, BrickLayout::kRects))];
    }
    const Touch& Plate(int32_t plate) const {
        return Plates[static_cast<std::size_t>(CheckedIndex(plate, PlateLayout::kPlates))];
    }
    Touch& Plate(int32_t plate) {
        return Plates[static_cast<std::size_t>(CheckedIndex(plate, PlateLayout::kPlates))];
    }

    friend bool operator==(const TileVariation&, const TileVariation&) = default;
};

}  // namespace tessarine
