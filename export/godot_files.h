#pragma once

#include <string>
#include <string_view>

// The tileset and the sample dungeon for Godot 3, as text resources of format 2 that Godot
// 3.2 reads and writes: Tileset.tres, its script Tileset.gd and Dungeon.tscn, beside
// Tileset.png (res://Tileset.png, imported by the project as any texture).
//
// Tileset.tres holds two tiles:
//   - tile 0 "Walls": one autotile over the wall row and the wall-top row of Tileset.png,
//     3x3 minimal bitmask, autotile coordinate (variant - 1, 0) a wall, (variant - 1, 1) a
//     wall-top. Painted with it, a cell gets the tile the placement rule (map/placement.h)
//     gives; every subtile has a collision square over the whole tile.
//   - tile 1 "Floor": an autotile over the floor row whose subtiles match any neighbours, so
//     Godot picks a variant at random; no collision.
// In Godot's 3x3 minimal mode a lower corner counts only when the cell below and the cell
// beside it count too, which is what the rule asks of the cells diagonally below, so the
// rule is a function of the bits below (B), lower left (BL) and lower right (BR):
//   wall-top when B is clear (floor below) or B, BL and BR are all set, else wall.
// A subtile's bitmask is one pattern of set, clear and ignored bits, and each kind needs two
// (wall: B set and BL clear, or B, BL set and BR clear), so the bitmasks pick the common
// cases (a wall with BL clear, a wall-top with B clear) and Tileset.gd picks the tile where
// B and BL are both set, from the same bitmask Godot computed. Tileset.gd also binds cells
// outside the map (empty cells) to the walls, so they count as wall, as in our rule.
//
// In the kit's looks (three-quarter, top-down) Tileset.png holds a 7 x 7 block of the kit's
// layout per variant (map/kit_map.h) and Tileset.tres two autotiles over the whole image, so
// a subtile's coordinate is its (column, row) in the image:
//   - tile 0 "Walls": one subtile per shape and variant, its bitmask the shape's mask in
//     Godot's bits with nothing ignored. Godot's 3x3 minimal mode keeps a corner only with
//     both sides beside it, as our masks do, so every wall cell's bitmask is exactly one
//     shape's and Godot picks among that shape's variants (equal priority). The floor cells and
//     the empty cell of each block have no bitmask here, which Godot never picks. Every shape
//     has a collision square over the whole tile.
//   - tile 1 "Floor": the floor cell of each block, matching any neighbours; no collision.
// Tileset.gd only binds cells outside the map (empty cells) to the walls.
//
// Tileset.png.import holds the import settings Godot 3.2 would write for Tileset.png, with the
// texture's filter (and the switch to 3D settings) off: Godot's default filters a texture,
// which blurs pixel art, and a project's first import takes the settings it finds there.
//
// With the normal map (TilesetGeometry::NormalMap) every tile's normal_map is
// res://Tileset_n.png, which has Tileset.png's layout, so each subtile's region finds its own
// normals there.

#include <QByteArray>

#include "export/tileset_image.h"
#include "map/room_map.h"

namespace tessarine {

// How a Godot file names another file of the export. The kit's looks name it relative to the
// naming file, as Godot resolves it, so an export loads from whichever folder of a project it
// is copied into; the classic look keeps the project-root path its files have always had.
std::string GodotResourcePath(const TilesetGeometry& geometry, std::string_view file);

inline constexpr char kGodotTilesetSource[] = "Tileset.tres";
inline constexpr char kGodotScriptSource[] = "Tileset.gd";

// The tile ids of Tileset.tres.
inline constexpr int32_t kGodotWallsTile = 0;
inline constexpr int32_t kGodotFloorTile = 1;

QByteArray GodotTilesetTres(const TilesetGeometry& geometry);
// The classic script, or the kit's when the geometry is the kit's.
QByteArray GodotTilesetScript(const TilesetGeometry& geometry = {});
// The placed tiles (tile ids of Tileset.png, as RoomMap holds them: the classic ids or the
// kit's, as the geometry's look says) on a TileMap node named "Tiles" under the root
// "Dungeon".
QByteArray GodotDungeonTscn(const TilesetGeometry& geometry, const RoomMap& tiles);
// Tileset.png.import.
QByteArray GodotTextureImport();

}  // namespace tessarine
