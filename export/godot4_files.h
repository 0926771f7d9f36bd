#pragma once

// The tileset and a map for Godot 4 (4.3 and later), as text resources of format 3 beside
// Tileset.png (res://Tileset.png), named apart from Godot 3's files so that both sets share
// one export folder and a Godot 4 project rooted there loads them:
//
// Tileset_godot4.tres, a TileSet of one TileSetAtlasSource (source 0) over Tileset.png, cut
// with the image's margin and spacing (TilesetGeometry), each tile one atlas cell, with
//   - terrain set 0 in mode "match corners and sides", terrain 0 "Wall" and terrain 1 "Floor";
//   - physics layer 0: a square over the whole tile, centred, on every tile a game cannot walk
//     through (tops and faces, classic walls and wall-tops), none on floors;
//   - custom data layer 0 "kind" (String) and 1 "mask" (int), so a game reads a tile's kind
//     and neighbourhood without parsing names;
//   - every variant of a tile a tile of its own with the same data and probability 1, so the
//     terrain painter picks among a shape's variants at random, evenly, as our scatter does.
//
// In the kit's looks (three-quarter, top-down) a shape's tile is terrain Wall, its peering bits
// its mask (map/kit_shapes.h): each side and corner Wall where the mask's bit is set, Floor
// where it is clear. The floor is terrain Floor, every bit Floor. Godot matches a corner bit
// with the three other cells at that corner, so a corner beside a floor side is Floor, just as
// the mask drops a corner unless both sides beside it are wall: a wall cell's neighbourhood
// matches exactly one shape. "kind" is top, face or floor (KitKindOf), "mask" the
// shape's mask (0 on floors).
//
// The classic look has three tiles for all 47 masks: whether a wall cell shows its face or its
// top depends on the cells below it (map/placement.h), which no set of peering bits on one
// tile says. Its floors are terrain Floor, every bit Floor; its walls and wall-tops have no
// terrain and are placed by hand or by the game. "kind" is wall, wall-top or floor, "mask" 0.
//
// Below the walls' tiles a kit's atlas holds each kind's shapes (map/terrain_layout.h), with no
// terrain: "kind" their kind's name (water, lava, chasm, grass, sand), "mask" their mask, the
// whole tile solid on water, lava and chasm. The first frame of each water and lava shape is an
// animated tile: its frames lie `variants` a row, a block (7 cells) apart, which is
// animation_columns and animation_separation, each frame of duration 1 at animation_speed
// frames a second (1000 / FrameMilliseconds); the other frames' cells are no tiles.
//
// With the normal map (TilesetGeometry::NormalMap) the atlas's texture is a CanvasTexture whose
// diffuse_texture is Tileset.png and normal_texture Tileset_n.png, so Godot's 2D lights shade
// every tile with its normals.
//
// Map_godot4.tscn, a scene whose root ("Dungeon" or "Room") holds one TileMapLayer "Tiles" on
// that TileSet with the placed map, drawn with nearest filtering so that pixel art stays sharp
// whatever the project's default.

#include <QByteArray>
#include <cstdint>

#include "export/tileset_image.h"
#include "map/placement.h"
#include "map/room_map.h"

namespace tessarine {

inline constexpr char kGodot4TilesetSource[] = "Tileset_godot4.tres";

// The TileSet's ids: the one atlas source and the terrains of terrain set 0.
inline constexpr int32_t kGodot4AtlasSource = 0;
inline constexpr int32_t kGodot4WallTerrain = 0;
inline constexpr int32_t kGodot4FloorTerrain = 1;

QByteArray Godot4TilesetTres(const TilesetGeometry& geometry);

// The placed tiles (tile ids of Tileset.png, as RoomMap holds them: the classic ids or the
// kit's, as the geometry's look says) on the TileMapLayer "Tiles" under a Node2D named
// `root_name` (an identifier: letters, digits and '_').
// With the painting and a kit's kinds, a TileMapLayer for each of kKindLayers the painting
// holds (map/terrain_kinds.h), after "Tiles", each kind's cell its shape's first frame (its
// animation plays the others).
QByteArray Godot4MapTscn(const TilesetGeometry& geometry, const RoomMap& tiles,
                         const char* root_name, const PaintedGrid* painted = nullptr);

}  // namespace tessarine
