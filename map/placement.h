#pragma once

// The one placement rule: which tile a painted map shows in each cell. A designer, a
// generator or a test paints cells wall or floor; the rule picks wall, wall-top or floor for
// every cell, the same way everywhere it is used (the exported rooms, Tiled's Automapping
// rules, any map drawn from a painting). docs/placement.md draws the cases.
//
// In the top-down view of these tiles a wall cell shows its face (wall) where the wall runs
// on down the screen beside the floor, and its top (wall-top) everywhere else:
//
//   a wall cell is a wall when the cell below it is no floor and a floor lies beside it, to
//   its left or right, or diagonally below it, to the lower left or lower right; every other
//   wall cell is a wall-top, and a floor cell is always a floor.
//
// Outside the grid counts as wall. On a rectangular room (floor inside, walls on the border)
// this is exactly the preview's room (KindAt, map/room_map.h): the top corners and the
// sides are walls, the rest of the top edge and the whole bottom edge wall-tops.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/tile_id.h"
#include "model/neighbour_mask.h"

namespace tessarine {

// The index of (column, row) in cells stored row by row from the top left, `columns` a row.
inline std::size_t CellIndex(int32_t columns, int32_t column, int32_t row) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
}

// A columns x rows grid of cells, row by row from the top left.
template <class Cell>
struct CellGrid {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<Cell> Cells;

    Cell At(int32_t column, int32_t row) const { return Cells[CellIndex(Columns, column, row)]; }
};

enum class PaintedCell : uint8_t { Wall, Floor };

// A painting, row by row from the top left. Cells outside the grid read as walls, which is
// why it is no CellGrid: the placement rule looks past the border.
struct PaintedGrid {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<PaintedCell> Cells;

    PaintedCell At(int32_t column, int32_t row) const {
        if (column < 0 || row < 0 || column >= Columns || row >= Rows) return PaintedCell::Wall;
        return Cells[CellIndex(Columns, column, row)];
    }
    bool IsFloor(int32_t column, int32_t row) const {
        return At(column, row) == PaintedCell::Floor;
    }

    friend bool operator==(const PaintedGrid&, const PaintedGrid&) = default;
};

// The tile kind of every cell of a painting.
using KindGrid = CellGrid<TileKind>;

// A neighbour of a wall cell, as a step from it (right and down are positive).
struct Offset {
    int32_t Column;
    int32_t Row;
};

// Where a floor must lie for a wall cell to show its face, and the cell that must be no floor.
inline constexpr Offset kFaceFloorNeighbours[] = {{1, 0}, {-1, 0}, {1, 1}, {-1, 1}};
inline constexpr Offset kFaceBelow = {0, 1};

// A wall cell's neighbourhood as the map formats see it: the bits of model/neighbour_mask.h,
// one for each of its 8 neighbours that is wall (outside the grid counts as wall), a corner
// bit kept only when both sides beside it are wall too, which leaves the 47 blob masks.

// The bit of the neighbour one step away; 0 for the cell itself.
constexpr uint8_t NeighbourBitOf(Offset at) {
    constexpr uint8_t bits[3][3] = {
        {kNorthWest, kNorth, kNorthEast}, {kWest, 0, kEast}, {kSouthWest, kSouth, kSouthEast}};
    return bits[at.Row + 1][at.Column + 1];
}

uint8_t WallMask(const PaintedGrid& painted, int32_t column, int32_t row);

// The rule on a wall cell's mask: the cell below must be wall, and a floor must lie beside or
// diagonally below. With the cell below wall, a floor at a lower corner or beside it on that
// side is exactly that corner's bit being clear, so the face shows where one of the lower
// corner bits of kFaceFloorNeighbours is clear. kFaceCornerBits holds them, west first.
inline constexpr uint8_t kFaceBelowBit = NeighbourBitOf(kFaceBelow);
inline constexpr uint8_t kFaceCornerBits[] = {NeighbourBitOf(kFaceFloorNeighbours[3]),
                                              NeighbourBitOf(kFaceFloorNeighbours[2])};
static_assert(kFaceBelowBit == kSouth && kFaceCornerBits[0] == kSouthWest &&
                  kFaceCornerBits[1] == kSouthEast,
              "the face's corner bits stand for kFaceFloorNeighbours: each side with the "
              "corner below it");
TileKind WallKindOf(uint8_t mask);

// A grid of what cell_of(painted, column, row) gives for every cell of a painting.
template <class Cell, class CellOf>
CellGrid<Cell> CellsOf(const PaintedGrid& painted, CellOf&& cell_of) {
    CellGrid<Cell> grid{painted.Columns, painted.Rows, {}};
    grid.Cells.reserve(painted.Cells.size());
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column)
            grid.Cells.push_back(cell_of(painted, column, row));
    }
    return grid;
}

TileKind PlaceAt(const PaintedGrid& painted, int32_t column, int32_t row);
KindGrid Place(const PaintedGrid& painted);

// A columns x rows room as a painting: floor inside, walls on the border.
PaintedGrid PaintedRoom(int32_t columns, int32_t rows);

}  // namespace tessarine
