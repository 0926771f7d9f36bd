#pragma once

// The tileset and one level for LDtk, as a project file (LDtk's JSON, version 1.5.3) beside
// Tileset.png, which it names by that relative path:
//   - the tileset "Tiles": Tileset.png cut with its margin (LDtk's padding) and spacing, a
//     tile's id row * variants + (variant - 1) as in every other export;
//   - the IntGrid layer "Painted", values 1 "wall" and 2 "floor" (a game reads the wall value
//     for collision), which draws with that tileset through the rule group "Placement";
//   - one level holding a painting: its intGridCsv, and the tiles the rules place on it
//     (autoLayerTiles, the only part an engine reads), each a variant as the other map
//     files scatter them.
//
// The rules give the placement rule (map/placement.h). LDtk tries a group's rules from the
// top and the first one that matches a cell takes it (every rule breaks on a match); a
// pattern is a conjunction, so the wall's "a floor beside or diagonally below" takes one
// rule per neighbour:
//   1. floor:    the cell is floor                                  -> a floor variant
//   2-5. wall:   the cell is wall, the cell below no floor, and the
//                cell at one of kFaceFloorNeighbours floor           -> a wall variant
//   6. wall-top: the cell is wall                                   -> a wall-top variant
// Cells outside the level read as wall (each rule's outOfBoundsValue), as in our rule; an
// empty cell inside is no floor, and gets no tile of its own. The variants of a kind are
// the random tiles of its rules, each of equal chance.

#include <QByteArray>
#include <cstdint>

#include "export/tileset_image.h"
#include "map/placement.h"
#include "map/room_map.h"

namespace tessarine {

// The IntGrid values of the layer "Painted".
inline constexpr int32_t kLdtkWallValue = 1;
inline constexpr int32_t kLdtkFloorValue = 2;

// The names of the project's one level.
inline constexpr char kLdtkDungeonLevel[] = "Dungeon";
inline constexpr char kLdtkRoomLevel[] = "Room";

struct LdtkLevel {
    const char* Name;            // an identifier: letters, digits and '_'
    const PaintedGrid* Painted;  // the painting, the level's size in cells
    const RoomMap* Tiles;        // its placed tiles (Place), the same size
};

QByteArray LdtkProject(const TilesetGeometry& geometry, const LdtkLevel& level);

}  // namespace tessarine
