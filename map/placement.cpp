/*
 * Turns a painting into tile kinds: a wall cell's neighbours are gathered into a mask, and the
 * mask alone decides between wall and wall-top. PaintedRoom makes the simplest painting to feed
 * into this.
 */
#include "map/placement.h"

namespace tessarine {

uint8_t WallMask(const PaintedGrid& painted, int32_t column, int32_t row) {
    const auto wall = [&](int32_t dc, int32_t dr) {
        return !painted.IsFloor(column + dc, row + dr);
    };
    uint8_t mask = 0;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            const bool corner = dc != 0 && dr != 0;
            if ((dc == 0 && dr == 0) || !wall(dc, dr)) continue;
            // With wall to the north but floor to the east, a wall at the north-east is dropped,
            // which keeps the result among the 47 masks.
            if (corner && !(wall(dc, 0) && wall(0, dr))) continue;
            mask |= NeighbourBitOf({dc, dr});
        }
    }
    return mask;
}

// In a room, the middle of the top edge has floor below and is a wall-top; the left side has floor
// to its east, so its south-east bit is clear and it is a wall.
TileKind WallKindOf(uint8_t mask) {
    if ((mask & kFaceBelowBit) == 0) return TileKind::WallTop;
    for (const uint8_t corner : kFaceCornerBits) {
        if ((mask & corner) == 0) return TileKind::Wall;
    }
    return TileKind::WallTop;
}

TileKind PlaceAt(const PaintedGrid& painted, int32_t column, int32_t row) {
    if (painted.IsFloor(column, row)) return TileKind::Floor;
    return WallKindOf(WallMask(painted, column, row));
}

KindGrid Place(const PaintedGrid& painted) {
    return CellsOf<TileKind>(painted, PlaceAt);
}

PaintedGrid PaintedRoom(int32_t columns, int32_t rows) {
    PaintedGrid room{columns, rows, {}};
    room.Cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // With a side of 1 or 2 every cell is border, so the room is all wall.
            const bool border = row == 0 || column == 0 || row == rows - 1 || column == columns - 1;
            room.Cells.push_back(border ? PaintedCell::Wall : PaintedCell::Floor);
        }
    }
    return room;
}

}  // namespace tessarine
