// The walls' shadow on the floor: which neighbours cast it for a light, which shape every floor
// neighbourhood gets, and that the shape's pixels are exactly those from which the way toward
// the light crosses a wall, traced here step by step over the painting itself.

#include "map/shadow_shapes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>

#include "render/shadow_tiles.h"

namespace tessarine {
namespace {

TEST(ShadowShapes, TheCastersAreTheNeighboursTowardTheLight) {
    struct Case {
        int32_t degrees;
        uint8_t casters;
    };
    const Case cases[] = {
        {315, kNorth | kNorthWest | kWest},
        {-45, kNorth | kNorthWest | kWest},
        {45, kNorth | kNorthEast | kEast},
        {135, kSouth | kSouthEast | kEast},
        {225, kSouth | kSouthWest | kWest},
        {0, kNorth},
        {90, kEast},
        {180, kSouth},
        {270, kWest},
        {360, kNorth},
        {300, kNorth | kNorthWest | kWest},
        {1, kNorth | kNorthEast | kEast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(ShadowCasters(c.degrees), c.casters);
        const std::vector<uint8_t> masks = ShadowMasks(c.casters);
        EXPECT_EQ(masks.size(), (std::size_t{1} << std::popcount(c.casters)) - 1);
    }
}

// All 256 neighbourhoods of a floor cell, each in a 5 x 5 block of floor: block k's centre has
// a wall at each neighbour whose bit k holds.
PaintedGrid AllFloorNeighbourhoods() {
    PaintedGrid painted{16 * 5, 16 * 5, {}};
    painted.Cells.assign(static_cast<std::size_t>(painted.Columns * painted.Rows),
                         PaintedCell::Floor);
    for (int32_t k = 0; k < 256; ++k) {
        const int32_t cc = k % 16 * 5 + 2, cr = k / 16 * 5 + 2;
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                const uint8_t bit = NeighbourBitOf({dc, dr});
                if (bit != 0 && (k & bit) != 0)
                    painted.Cells[CellIndex(painted.Columns, cc + dc, cr + dr)] = PaintedCell::Wall;
            }
        }
    }
    return painted;
}

// Whether the way from pixel (x, y) of cell (column, row) toward the light crosses a wall cell
// of the painting, walked in small steps.
bool TracedShadow(const PaintedGrid& painted, int32_t column, int32_t row, int32_t x, int32_t y,
                  const ShadowLight& light) {
    const double radians = light.Degrees * std::numbers::pi / 180.0;
    const double dx = std::sin(radians), dy = -std::cos(radians);
    constexpr int32_t kSteps = 512;
    for (int32_t i = 1; i <= kSteps; ++i) {
        const double t = light.Length * static_cast<double>(i) / kSteps;
        const double px = column * light.Size + x + 0.5 + t * dx;
        const double py = row * light.Size + y + 0.5 + t * dy;
        const auto c = static_cast<int32_t>(std::floor(px / light.Size));
        const auto r = static_cast<int32_t>(std::floor(py / light.Size));
        if (!painted.IsFloor(c, r)) return true;
    }
    return false;
}

TEST(ShadowShapes, EveryFloorNeighbourhoodGetsTheShadowItsWallsCast) {
    const PaintedGrid painted = AllFloorNeighbourhoods();
    struct Case {
        int32_t degrees, size, length;
    };
    // The default light, one off the diagonal, one on an axis, a full tile's length.
    const Case cases[] = {{315, 32, 12}, {300, 16, 10}, {0, 16, 16}, {135, 16, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE("light " + std::to_string(c.degrees) + ", " + std::to_string(c.size) +
                     " px, length " + std::to_string(c.length));
        KitParameters kit;
        kit.LightDirection = static_cast<int16_t>(c.degrees);
        kit.ShadowLength = static_cast<int16_t>(c.length);
        const ShadowLight light = ShadowLightOf(kit, c.size);
        const uint8_t casters = ShadowCasters(c.degrees);
        const std::vector<uint8_t> masks = ShadowMasks(casters);
        std::vector<Bitmap> tiles;
        RenderShadowTiles(masks, light, 0, tiles);
        const ShadowGrid shadows = PlaceShadows(painted, casters);
        int32_t faults = 0;
        for (int32_t k = 0; k < 256 && faults < 5; ++k) {
            const int32_t column = k % 16 * 5 + 2, row = k / 16 * 5 + 2;
            const int32_t shape = shadows.At(column, row);
            // The shape is the walls toward the light, every corner kept; none without one.
            const auto toward = static_cast<uint8_t>(k & casters);
            if (toward == 0) {
                EXPECT_EQ(shape, -1) << "neighbourhood " << k;
            } else {
                ASSERT_GE(shape, 0) << "neighbourhood " << k;
                EXPECT_EQ(masks[static_cast<std::size_t>(shape)], toward) << "neighbourhood " << k;
            }
            for (int32_t y = 0; y < c.size; ++y) {
                for (int32_t x = 0; x < c.size; ++x) {
                    const bool drawn =
                        shape >= 0 &&
                        GetAlpha(tiles[static_cast<std::size_t>(shape)].Pixel(x, y)) > 0;
                    if (drawn != TracedShadow(painted, column, row, x, y, light)) {
                        ADD_FAILURE() << "neighbourhood " << k << " pixel " << x << ", " << y
                                      << (drawn ? " drawn in shadow" : " drawn lit");
                        ++faults;
                    }
                }
            }
        }
        // A wall gets no shadow tile: the north-west wall of the last neighbourhood.
        ASSERT_FALSE(painted.IsFloor(15 * 5 + 1, 15 * 5 + 1));
        EXPECT_EQ(shadows.At(15 * 5 + 1, 15 * 5 + 1), -1);
    }
}

TEST(ShadowShapes, AShadowIsOneColourAtTheStrengthsAlphaAndNoneWhenOff) {
    KitParameters kit;
    kit.ShadowStrength = 40;
    const ShadowLight light = ShadowLightOf(kit, 16);
    EXPECT_EQ(light.Alpha, 102);
    std::vector<Bitmap> tiles;
    const std::vector<uint8_t> masks = ShadowMasks(ShadowCasters(kit.LightDirection));
    RenderShadowTiles(masks, light, MakeColor(10, 20, 30), tiles);
    for (const Bitmap& tile : tiles) {
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const TColor p = tile.Pixel(x, y);
                EXPECT_TRUE(p == WithAlpha(MakeColor(10, 20, 30), 0) ||
                            p == WithAlpha(MakeColor(10, 20, 30), 102));
            }
        }
    }
    for (int16_t KitParameters::*const off :
         {&KitParameters::ShadowStrength, &KitParameters::ShadowLength}) {
        KitParameters none = kit;
        none.*off = 0;
        EXPECT_FALSE(CastsShadows(none));
        EXPECT_FALSE(InShadow(kNorth | kWest | kNorthWest, 0, 0, ShadowLightOf(none, 16)));
    }
}

}  // namespace
}  // namespace tessarine
