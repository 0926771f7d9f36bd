#pragma once

// The tileset and the room in the formats of the Tiled map editor, as Tiled 1.8 reads and
// writes them: the tileset as TSX (XML), the room as TMX (XML, tileset by reference, CSV
// layer data) and as TMJ (JSON, tileset embedded, for engines that cannot follow a
// reference). Every tile carries its kind as its type ("wall", "wall-top", "floor") and its
// variant number as the int property "variant".

#include <QByteArray>

#include "export/room_map.h"
#include "export/tileset_image.h"

namespace tessarine {

// The names one file uses for the others; all lie in the same folder.
inline constexpr char kTilesetImageSource[] = "Tileset.png";
inline constexpr char kTilesetSource[] = "Tileset.tsx";

QByteArray TilesetTsx(const TilesetGeometry& geometry);
QByteArray RoomTmx(const TilesetGeometry& geometry, const RoomMap& room);
QByteArray RoomTmj(const TilesetGeometry& geometry, const RoomMap& room);

}  // namespace tessarine
