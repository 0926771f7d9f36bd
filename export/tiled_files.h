#pragma once

// The tileset and the room in the formats of the Tiled map editor, as Tiled 1.8 reads and
// writes them: the tileset as TSX (XML), the room as TMX (XML, tileset by reference, CSV
// layer data) and as TMJ (JSON, tileset embedded, for engines that cannot follow a
// reference). Every tile carries its kind as its type ("wall", "wall-top", "floor") and its
// variant number as the int property "variant". Walls and wall-tops are solid: the bool
// property "solid" is true and a rectangle over the whole tile is their collision shape;
// floors have "solid" false and no shape. With the normal map (Tileset_n.png) the tileset
// holds the file property "normal_map" naming it, in TSX and in the TMJ's embedded tileset.
//
// A tileset of the terrain kit (a three-quarter or top-down look) says more: each tile's type
// is "top", "face" or "floor" and its int property "mask" its wall neighbours (floors 0), and
// the tileset holds a Wang set, "Walls", that lets Tiled's terrain brush paint with the kit. It
// is a mixed set (sides and corners) of two colours, Wall and Floor: a shape's side is Wall
// where its mask has that side's bit, a corner Wall where it has the corner's bit (so both
// sides and the diagonal are wall), everything else Floor; a floor is Floor all round. Every
// variant of a shape has the same Wang id, so the brush picks among the variants. The one
// shape left out is the lone wall cell (mask 0): Floor all round, it would be the floor's twin
// and the brush would strew it over every floor it fills.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "export/tileset_image.h"
#include "map/room_map.h"

class QXmlStreamWriter;

namespace tessarine {

// The names one file uses for the others; all lie in the same folder.
inline constexpr char kTilesetImageSource[] = "Tileset.png";
inline constexpr char kTilesetSource[] = "Tileset.tsx";
// The normal map beside the image, and the tileset's file property that names it when it is
// written (TilesetGeometry::NormalMap).
inline constexpr char kNormalMapSource[] = "Tileset_n.png";
inline constexpr char kNormalMapProperty[] = "normal_map";

// Tiled numbers the tiles of a map's first tileset from 1; 0 is an empty cell.
inline constexpr int32_t kFirstGid = 1;

QByteArray TilesetTsx(const TilesetGeometry& geometry);
// With a kit that casts shadows, `shadows` (KitShadowTiles) is the layer "Shadows" above the
// room's tiles.
QByteArray RoomTmx(const TilesetGeometry& geometry, const RoomMap& room,
                   const RoomMap* shadows = nullptr);
QByteArray RoomTmj(const TilesetGeometry& geometry, const RoomMap& room,
                   const RoomMap* shadows = nullptr);

// The pieces of Tiled's JSON maps (Room.tmj, Dungeon.tmj).
// A tile layer: its cells' ids row by row, each written plus FirstGid.
struct JsonTileLayer {
    std::string Name;
    const RoomMap* Cells;
    int32_t FirstGid;
};
// The tileset of Tileset.tsx as a map embeds it, numbered from first_gid: one JSON object.
std::string TilesetJson(const TilesetGeometry& geometry, int32_t first_gid);
// An orthogonal map of its tile layers, bottom to top, and its embedded tilesets (JSON
// objects as TilesetJson makes them).
QByteArray MapJson(int32_t columns, int32_t rows, int32_t tile_size,
                   const std::vector<JsonTileLayer>& layers,
                   const std::vector<std::string>& tilesets);

// The pieces of Tiled's XML the other Tiled files share (export/automap_files.cpp).
// The declaration and the opening of the top element, with the format's versions.
void StartTiledXml(QXmlStreamWriter& xml, const QString& element);
// Opens an orthogonal map element with `layers` layers to come; the caller closes it.
void StartTiledMap(QXmlStreamWriter& xml, int32_t columns, int32_t rows, int32_t tile_size,
                   int32_t layers);
void WriteTilesetReference(QXmlStreamWriter& xml, int32_t first_gid, const QString& source);
// A tile layer whose cells are CsvRows text.
void WriteTileLayer(QXmlStreamWriter& xml, int32_t id, const QString& name, int32_t columns,
                    int32_t rows, const std::string& csv_rows);
// Global ids (0 for an empty cell), row by row, as Tiled writes a layer's CSV data.
std::string CsvRows(int32_t columns, int32_t rows, const std::vector<int32_t>& gids);

}  // namespace tessarine
