/*
 * Checks how painted wall and floor cells turn into wall faces, wall tops and floor. Small
 * paintings written as text, rows split by a slash, go through Place and come back as text to
 * compare, while painted rooms are compared cell by cell with KindAt. The same choice can be made
 * from a neighbour mask, so Neighbourhood builds all 256 surroundings of a wall cell, from which
 * the last tests count the distinct masks and hold both ways of choosing against each other.
 */
#include "map/placement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "map/room_map.h"
#include "support/painted_text.h"

namespace tessarine {
namespace {

using exporttest::KindText;
using exporttest::PaintedFromText;

TEST(Placement, PaintedRoomIsThePreviewsRoomAtEverySize) {
    for (int32_t columns = 3; columns <= 10; ++columns) {
        for (int32_t rows = 3; rows <= 10; ++rows) {
            SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
            const KindGrid placed = Place(PaintedRoom(columns, rows));
            // Size comes first and stops the test when wrong, because the loops below index the
            // placed grid by the requested columns and rows.
            ASSERT_EQ(placed.Columns, columns);
            ASSERT_EQ(placed.Rows, rows);
            for (int32_t row = 0; row < rows; ++row) {
                for (int32_t column = 0; column < columns; ++column) {
                    EXPECT_EQ(placed.At(column, row), KindAt(columns, rows, column, row))
                        << "at " << column << ", " << row;
                }
            }
        }
    }
}

TEST(Placement, ShapesOtherThanRooms) {
    struct Case {
        const char* what;
        const char* painted;
        const char* placed;
    };
    // In the placed text W is a wall face, t a wall top and f floor. Floor right below makes a
    // top; failing that, floor beside or at a lower corner makes a face. In the one-cell pillar
    // map the top left wall has floor at its lower right and gives W; the bottom left one has
    // floor only at its upper right and gives t.
    const Case cases[] = {
        {"a corridor across the map: its walls show their tops", "#####/...../#####",
         "ttttt/fffff/ttttt"},
        {"a corridor down the map: its walls show their faces to the map's bottom edge",
         "#.#/#.#/#.#", "WfW/WfW/WfW"},
        {"a one-cell pillar shows its top", "#####/#...#/#.#.#/#...#/#####",
         "WtttW/WfffW/WftfW/WfffW/ttttt"},
        {"a two-cell pillar shows its face above its top", "#####/#...#/#.#.#/#.#.#/#...#/#####",
         "WtttW/WfffW/WfWfW/WftfW/WfffW/ttttt"},
        {"an L-shaped room: the inner corner is the lower wing's top edge",
         "#######/#...###/#...###/#.....#/#######", "WtttWtt/WfffWtt/WfffttW/WfffffW/ttttttt"},
        {"rooms side by side share a wall that runs down like a side",
         "#######/#..#..#/#..#..#/#######", "WttWttW/WffWffW/WffWffW/ttttttt"},
        {"rooms one above the other share a wall that is the lower room's top",
         "#####/#...#/#####/#...#/#####", "WtttW/WfffW/WtttW/WfffW/ttttt"},
        {"a room open to the map's right edge: outside counts as wall", "####/#.../####",
         "Wttt/Wfff/tttt"},
        {"wall without floor nearby shows its top", "###/###", "ttt/ttt"},
        {"floor is floor whatever lies around it", "..../.#../....", "ffff/ftff/ffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindText(Place(PaintedFromText(c.painted))), c.placed);
    }
}

// The 3 x 3 painting around a wall cell at (1, 1) whose 8 neighbours are the bits of
// `neighbours`, in the order of NeighbourBit (a set bit: wall).
PaintedGrid Neighbourhood(uint32_t neighbours) {
    PaintedGrid p{3, 3, std::vector<PaintedCell>(9, PaintedCell::Floor)};
    // Clockwise from north, bit 0 first: neighbours = 5 sets bits 0 and 2, so walls go to (1, 0)
    // and (2, 1).
    const Offset order[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    p.Cells[CellIndex(3, 1, 1)] = PaintedCell::Wall;
    for (int bit = 0; bit < 8; ++bit) {
        if ((neighbours >> bit) & 1u)
            p.Cells[CellIndex(3, 1 + order[bit].Column, 1 + order[bit].Row)] = PaintedCell::Wall;
    }
    return p;
}

TEST(Placement, TheMaskKeepsACornerOnlyWithBothSidesBesideIt) {
    struct Case {
        const char* what;
        const char* painted;
        uint8_t mask;
    };
    const Case cases[] = {
        {"alone in the floor", ".../.#./...", 0},
        {"inside the wall", "###/###/###", 255},
        {"a floor at one corner clears that corner only", "##./###/###", 255 - kNorthEast},
        {"a floor above clears the corners beside it", "#.#/###/###",
         255 - kNorth - kNorthEast - kNorthWest},
        {"a wall diagonally across floor is no corner", "#../.#./...", 0},
        {"outside the grid counts as wall", "#", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PaintedGrid painted = PaintedFromText(c.painted);
        // One index serves for column and row, as the paintings are square: the single cell, or
        // the centre of a 3 x 3.
        const int32_t at = painted.Columns == 1 ? 0 : 1;
        EXPECT_EQ(WallMask(painted, at, at), c.mask);
    }
    // Over every neighbourhood the masks are the 47 shapes of the autotiling tools.
    std::set<uint8_t> masks;
    // A corner bit survives only between two wall sides. No side or one side gives 1 + 4 masks,
    // two sides 4 * 2 + 2, three sides 4 * 4 and four sides 16, together 47.
    for (uint32_t neighbours = 0; neighbours < 256; ++neighbours)
        masks.insert(WallMask(Neighbourhood(neighbours), 1, 1));
    EXPECT_EQ(masks.size(), 47u);
}

// The rule read straight from its neighbours, against the rule on masks that the map formats
// are made from, for every neighbourhood of a wall cell.
TEST(Placement, TheRuleOnMasksIsTheRuleOnNeighboursEverywhere) {
    for (uint32_t neighbours = 0; neighbours < 256; ++neighbours) {
        SCOPED_TRACE("neighbours " + std::to_string(neighbours));
        const PaintedGrid painted = Neighbourhood(neighbours);
        TileKind expected = TileKind::WallTop;
        if (!painted.IsFloor(1 + kFaceBelow.Column, 1 + kFaceBelow.Row)) {
            for (const Offset& at : kFaceFloorNeighbours) {
                if (painted.IsFloor(1 + at.Column, 1 + at.Row)) expected = TileKind::Wall;
            }
        }
        // The mask drops a corner beside a floor side, yet loses nothing here: floor below already
        // means a top, and floor at the left or right already means a face.
        EXPECT_EQ(WallKindOf(WallMask(painted, 1, 1)), expected);
        EXPECT_EQ(PlaceAt(painted, 1, 1), expected);
    }
}

}  // namespace
}  // namespace tessarine
