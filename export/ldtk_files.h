#pragma once

// The tileset and one level for LDtk, as a project file (LDtk's JSON, version 1.5.3) beside
// Tileset.png, which it names by that relative path:
//   - the tileset "Tileset": Tileset.png cut with its margin (LDtk's padding) and spacing, a
//     tile's id its cell in reading order, ImageColumns() a row, as in every other export;
//   - the IntGrid layer "Painted", values 1 "wall" and 2 "floor" (a game reads the wall value
//     for collision), which draws with that tileset through the rule group "Placement";
//   - one level holding a painting: its intGridCsv, and the tiles the rules place on it
//     (autoLayerTiles, the only part an engine reads), each a variant as the other map
//     files scatter them.
//
// The rules depend on the tileset's look. Classic, the placement rule (map/placement.h).
// LDtk tries a group's rules from the top and the first one that matches a cell takes it
// (every rule breaks on a match); a pattern is a conjunction, so the wall's "a floor beside
// or diagonally below" takes one rule per neighbour:
//   1. floor:    the cell is floor                                  -> a floor variant
//   2-5. wall:   the cell is wall, the cell below no floor, and the
//                cell at one of kFaceFloorNeighbours floor           -> a wall variant
//   6. wall-top: the cell is wall                                   -> a wall-top variant
// The kit's looks (three-quarter, top-down), the kit's shapes (map/kit_shapes.h):
//   1. floor:    the cell is floor                                  -> a floor variant
//   2-48. shape: the cell is wall and its 3 x 3 neighbourhood has
//                the shape's mask: each side, and each corner whose
//                sides are both wall, no floor where its bit is set
//                and floor where it is clear; any other corner any  -> that shape's variant
// A wall cell has one mask, so exactly one shape rule matches it, and they stand in the
// shapes' order.
// Cells outside the level read as wall (each rule's outOfBoundsValue), as in our rule; an
// empty cell inside is no floor, and gets no tile of its own. The variants of a tile are
// the random tiles of its rule, each of equal chance.

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "export/tileset_image.h"
#include "map/placement.h"
#include "map/room_map.h"

namespace tessarine {

// The IntGrid values of the layer "Painted".
inline constexpr int32_t kLdtkWallValue = 1;
inline constexpr int32_t kLdtkFloorValue = 2;
// The IntGrid value a kind is painted with, and the kind of a value (none for a value that
// paints no kind of PaintedCell).
int32_t LdtkValueOf(PaintedCell cell);
std::optional<PaintedCell> PaintedCellOfLdtkValue(int64_t value);

// The names of the project's one level.
inline constexpr char kLdtkDungeonLevel[] = "Dungeon";
inline constexpr char kLdtkRoomLevel[] = "Room";

struct LdtkLevel {
    const char* Name;            // an identifier: letters, digits and '_'
    const PaintedGrid* Painted;  // the painting, the level's size in cells
    const RoomMap* Tiles;        // its placed tiles, the same size: classic ids (Place) or,
                                 // in a kit look, kit ids (PlaceKit, map/kit_map.h)
};

QByteArray LdtkProject(const TilesetGeometry& geometry, const LdtkLevel& level);

}  // namespace tessarine
