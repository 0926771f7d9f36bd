#include "map/terrain_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "map/terrain_kinds.h"
#include "support/neighbourhood_map.h"
#include "support/painted_text.h"

namespace tessarine {
namespace {

using maptest::AllNeighbourhoods;
using maptest::NeighbourhoodCentre;

// Each kind on all 256 neighbourhoods, among floor, walls or another kind: the centre takes the
// shape of the mask of its neighbours of its own kind, whatever the others are, and a cell of
// another kind takes none of its shapes.
TEST(TerrainPlacement, EveryKindsCellTakesTheShapeOfItsOwnKindsMask) {
    for (int32_t t = 0; t < kTerrainCount; ++t) {
        const PaintedCell kind = PaintedCellOf(static_cast<Terrain>(t));
        const PaintedCell other =
            kind == PaintedCell::Sand ? PaintedCell::Water : PaintedCell::Sand;
        for (const PaintedCell around : {PaintedCell::Floor, PaintedCell::Wall, other}) {
            SCOPED_TRACE(std::string(PaintKindOf(kind).Name) + " among " +
                         PaintKindOf(around).Name);
            const PaintedGrid painted = AllNeighbourhoods(kind, around);
            const KitGrid placed = PlaceKind(painted, kind);
            for (int32_t n = 0; n < 256; ++n) {
                const maptest::CellAt centre = NeighbourhoodCentre(n);
                EXPECT_EQ(placed.At(centre.Column, centre.Row),
                          KitIndexOf(ReducedMask(static_cast<uint8_t>(n))))
                    << n;
            }
            for (std::size_t i = 0; i < painted.Cells.size(); ++i) {
                if (painted.Cells[i] != kind) {
                    EXPECT_EQ(placed.Cells[i], -1) << i;
                }
            }
        }
    }
}

// The map's edge continues a kind: a pool in a corner runs on past both edges, while the
// wall's mask sees the outside as wall.
TEST(TerrainPlacement, OutsideTheMapCountsAsTheSameKind) {
    const PaintedGrid painted = exporttest::PaintedFromText("w../.../..g");
    // The outside corners beside a floor side drop out, as any corner does.
    EXPECT_EQ(KindMask(painted, PaintedCell::Water, 0, 0), kNorth | kWest | kNorthWest);
    EXPECT_EQ(KindMask(painted, PaintedCell::Grass, 2, 2), kEast | kSouthEast | kSouth);
    EXPECT_EQ(KindIndexAt(painted, PaintedCell::Water, 1, 1), -1);
    EXPECT_EQ(TerrainOf(PaintedCell::Wall), std::nullopt);
    EXPECT_EQ(TerrainOf(PaintedCell::Floor), std::nullopt);
}

}  // namespace
}  // namespace tessarine
