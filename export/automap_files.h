#pragma once

// The placement rule (map/placement.h) as Tiled's Automapping rules, and what a designer
// paints with. A designer paints wall and floor cells on a tile layer named "Painted" with the
// two tiles of Paint.tsx, keeps the map beside rules.txt and runs Map > AutoMap: Tiled fills
// the layer "Tiles" (making it when missing) with the tiles of Tileset.tsx, each cell of the
// kind our placement gives and of a variant Tiled picks at random. A cell left unpainted gets
// no tile and counts as wall for its neighbours, as the map's outside does.
//
// Tiled 1.8 reads the rules as follows, found by running it: a rule is a connected group of
// cells on the rule map's "regions" layer (without that layer no rule applies and nothing is
// reported); input_Painted names the paint a cell must hold, inputnot_Painted the paint it
// must not hold; one of the layers output1_Tiles ... outputN_Tiles is chosen at random each
// time a rule applies; rules apply in order, a later one overwriting an earlier one's tile;
// and a rule may look past the map's edge only with the map property OverflowBorder, which
// reads each outside cell as its nearest edge cell. That reading gives the same placement as
// a wall outside: a wall cell looks past the edge only below it (which it needs to be no
// floor: it is itself, or the cell below it) and diagonally below it, which past the bottom
// edge is the cell beside it and past a side is the cell below it.
//
// With a kit tileset (a three-quarter or top-down look) the rules place the kit's shapes by
// the mask (map/kit_shapes.h): the floor, and one rule per shape, 47, each naming every side
// of the wall cell wall or floor and every corner whose sides are both wall. A "wall" there is
// any cell not painted floor, so an unpainted cell counts as wall. Past the map's edge the
// same OverflowBorder serves: a side beyond the edge reads as the wall cell itself, and a
// corner beyond it as the side along the edge, which is wall whenever the corner counts.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "export/tileset_image.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "render/bitmap.h"

namespace tessarine {

inline constexpr char kPaintImageSource[] = "Paint.png";
inline constexpr char kPaintSource[] = "Paint.tsx";
inline constexpr char kPlacementRulesSource[] = "Placement_rules.tmx";
inline constexpr char kPaintedLayerName[] = "Painted";
inline constexpr char kPlacedLayerName[] = "Tiles";

// The paint tiles: id 0 paints a wall, id 1 a floor, in these colours (LDtk's painting takes
// them too, so a wall looks the same wherever a designer paints it).
inline constexpr int32_t kPaintTiles = 2;
inline constexpr TColor kPaintColors[kPaintTiles] = {MakeColor(72, 70, 78),
                                                     MakeColor(214, 204, 170)};
int32_t PaintTileId(PaintedCell cell);
// The kind a paint tile id paints, or none for an id that is no paint tile: the kinds are the
// kPaintTiles values of PaintedCell, each with its PaintTileId.
std::optional<PaintedCell> PaintedCellOfTileId(int64_t id);

// In a map that uses both tilesets, Tileset.tsx comes first and Paint.tsx right after it.
int32_t PaintFirstGid(const TilesetGeometry& geometry);

// Two flat tiles of the tile size side by side: a dark wall and a pale floor, each with a
// thin frame so painted cells stand apart.
Bitmap PaintImage(int32_t tile_size);
QByteArray PaintTsx(int32_t tile_size);

// The list of rule maps Tiled's AutoMap reads from the map's folder.
QByteArray RulesTxt();
QByteArray PlacementRulesTmx(const TilesetGeometry& geometry);

// A map of the painting, ready for AutoMap: the layer "Painted" and an empty layer "Tiles"
// above it.
QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted);
// The same with the layer "Tiles" holding `placed` (tile ids of Tileset.tsx), as AutoMap would
// fill it: a map shown placed that a designer can repaint and place again.
QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted,
                         const RoomMap& placed);

// The painting as ids of Paint.tsx, row by row.
RoomMap PaintIds(const PaintedGrid& painted);
// Paint.tsx as a JSON map embeds it, numbered from first_gid: one JSON object.
std::string PaintTilesetJson(int32_t tile_size, int32_t first_gid);

}  // namespace tessarine
