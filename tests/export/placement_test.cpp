/*
 * Checks how painted floor and wall cells are turned into tile kinds. Rooms of many sizes are
 * compared cell by cell with KindAt, the rule that works from the room's size alone, and other
 * shapes are compared with drawings. In the drawings a slash ends a row, and the results are
 * turned back into text so that a failure shows the whole map.
 */
#include "export/placement.h"

#include <gtest/gtest.h>

#include <string>

#include "export/room_map.h"
#include "support/painted_text.h"

namespace tessarine {
namespace {

using exporttest::KindText;
using exporttest::PaintedFromText;

TEST(Placement, PaintedRoomIsThePreviewsRoomAtEverySize) {
    // Sizes start at 3, the smallest with a floor cell inside its walls, and include unequal
    // sides.
    for (int32_t columns = 3; columns <= 10; ++columns) {
        for (int32_t rows = 3; rows <= 10; ++rows) {
            SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
            const KindGrid placed = Place(PaintedRoom(columns, rows));
            // Asserted before the loops, which use these sizes to index the grid.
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
        // One letter for each painted cell: f is floor, t a wall's top and W a wall's face.
        const char* placed;
    };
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
        // In the first case the row below the corridor borders the map's edge and still gives
        // ttttt, since outside counts as wall.
        EXPECT_EQ(KindText(Place(PaintedFromText(c.painted))), c.placed);
    }
}

}  // namespace
}  // namespace tessarine
