/*
 * Turns a painting of wall and floor cells into tile kinds: PaintedRoom makes such a painting and
 * Place runs PlaceAt over its cells. PlaceAt reads the painting alone, so no cell's kind depends
 * on another's.
 */
#include "export/placement.h"

namespace tessarine {

TileKind PlaceAt(const PaintedGrid& painted, int32_t column, int32_t row) {
    if (painted.IsFloor(column, row)) return TileKind::Floor;
    // This test must come before the neighbours: a wall with floor both below and to its right is
    // a wall-top, but the loop would make it a wall.
    if (painted.IsFloor(column + kFaceBelow.Column, row + kFaceBelow.Row)) {
        return TileKind::WallTop;
    }
    for (const Offset& at : kFaceFloorNeighbours) {
        if (painted.IsFloor(column + at.Column, row + at.Row)) return TileKind::Wall;
    }
    return TileKind::WallTop;
}

KindGrid Place(const PaintedGrid& painted) {
    KindGrid kinds{painted.Columns, painted.Rows, {}};
    kinds.Cells.reserve(painted.Cells.size());
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column)
            kinds.Cells.push_back(PlaceAt(painted, column, row));
    }
    return kinds;
}

PaintedGrid PaintedRoom(int32_t columns, int32_t rows) {
    PaintedGrid room{columns, rows, {}};
    room.Cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // A side of one or two cells leaves no floor; 3 x 3 has one floor cell, at (1, 1).
            const bool border = row == 0 || column == 0 || row == rows - 1 || column == columns - 1;
            room.Cells.push_back(border ? PaintedCell::Wall : PaintedCell::Floor);
        }
    }
    return room;
}

}  // namespace tessarine
