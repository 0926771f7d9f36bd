/*
 * Checks the table of paint kinds and the lookups into it by type, number and name. Each lookup
 * takes a count of kinds, so the same value can be known to the full kit and refused for the
 * classic tiles. The last test repaints the floor with each other kind and expects the placed
 * walls to stay as they were.
 */
#include "map/terrain_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/kit_shapes.h"
#include "support/neighbourhood_map.h"

namespace tessarine {
namespace {

TEST(TerrainKinds, EveryKindIsFoundByItsPaintTypeValueAndNameAmongTheKitsKinds) {
    const struct {
        PaintedCell cell;
        const char* type;
        int32_t value;
        const char* name;
    } cases[] = {
        {PaintedCell::Wall, "paint-wall", 1, "wall"},
        {PaintedCell::Floor, "paint-floor", 2, "floor"},
        {PaintedCell::Water, "paint-water", 3, "water"},
        {PaintedCell::Lava, "paint-lava", 4, "lava"},
        {PaintedCell::Chasm, "paint-chasm", 5, "chasm"},
        {PaintedCell::Grass, "paint-grass", 6, "grass"},
        {PaintedCell::Sand, "paint-sand", 7, "sand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaintedCellOfType(c.type, kPaintKindCount), c.cell);
        EXPECT_EQ(PaintedCellOfLdtkValue(c.value, kPaintKindCount), c.cell);
        EXPECT_EQ(PaintedCellOfName(c.name, kPaintKindCount), c.cell);
        // The classic tiles know wall and floor alone.
        const bool classic = c.cell == PaintedCell::Wall || c.cell == PaintedCell::Floor;
        // The smaller count must turn away kinds the full one finds: 3 is water above, but has no
        // cell here.
        EXPECT_EQ(PaintedCellOfType(c.type, kClassicPaintKindCount).has_value(), classic);
        EXPECT_EQ(PaintedCellOfLdtkValue(c.value, kClassicPaintKindCount).has_value(), classic);
    }
}

TEST(TerrainKinds, AValueNoKindHasIsRefusedOnOneLineNamingItAndTheKnownKinds) {
    // A type has to match whole and in its exact case: a bare name, capitals or a trailing space
    // find nothing.
    for (const char* type : {"paint-lake", "water", "", "PAINT-WATER", "paint-water "})
        EXPECT_FALSE(PaintedCellOfType(type, kPaintKindCount).has_value()) << type;
    // 0 and 8 lie just outside the values 1 to 7.
    for (const int32_t value : {0, -1, 8, 1000001})
        EXPECT_FALSE(PaintedCellOfLdtkValue(value, kPaintKindCount).has_value()) << value;

    const std::string kit = UnknownPaintMessage("paint-lake", kPaintKindCount);
    EXPECT_EQ(kit,
              "Unknown painting value \"paint-lake\": the tiles know wall, floor, water, lava, "
              "chasm, grass, sand");
    // The list of known kinds in the message follows the count passed in, so it names two here and
    // seven above.
    const std::string classic = UnknownPaintMessage("3", kClassicPaintKindCount);
    EXPECT_EQ(classic, "Unknown painting value \"3\": the tiles know wall, floor");
}

// A wall's mask asks only where the walls are: a neighbour of any other kind is as open as
// the floor, so walls around a pool or on a lawn take the shapes they take around a floor.
TEST(TerrainKinds, AWallSeesEveryKindButWallAsFloor) {
    const PaintedGrid walls = maptest::AllNeighbourhoods();
    // Starts past wall and floor: floor repainted as wall would change the very walls compared,
    // and as floor would change nothing.
    for (int32_t i = 2; i < kPaintKindCount; ++i) {
        const PaintedCell kind = kPaintKinds[static_cast<std::size_t>(i)].Cell;
        SCOPED_TRACE(kPaintKinds[static_cast<std::size_t>(i)].Name);
        PaintedGrid repainted = walls;
        for (PaintedCell& cell : repainted.Cells) {
            if (cell == PaintedCell::Floor) cell = kind;
        }
        // Whole grids are compared, so the repainted cells too must come out exactly as floor
        // does.
        EXPECT_EQ(PlaceKit(repainted).Cells, PlaceKit(walls).Cells);
        EXPECT_EQ(Place(repainted).Cells, Place(walls).Cells);
    }
}

}  // namespace
}  // namespace tessarine
