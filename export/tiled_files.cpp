#include "export/tiled_files.h"

#include <QXmlStreamWriter>
#include <charconv>
#include <string>
#include <string_view>

namespace tessarine {

namespace {

// The version of the formats, and of the Tiled that Debian 12 ships and the tests run.
const QString kFormatVersion = QStringLiteral("1.8");
const QString kTiledVersion = QStringLiteral("1.8.2");
const QString kTilesetName = QStringLiteral("Tileset");
const QString kLayerName = QStringLiteral("Room");

// The type of the tiles of each row, in TileKind order.
const char* const kKindTypes[kTileKinds] = {"wall", "wall-top", "floor"};

// Tiled numbers the tiles of a map's first tileset from 1; 0 is an empty cell.
constexpr int32_t kFirstGid = 1;

QString TypeOfTile(const TilesetGeometry& geometry, int32_t id) {
    return QLatin1String(kKindTypes[id / geometry.Columns]);
}

int32_t VariantOfTile(const TilesetGeometry& geometry, int32_t id) {
    return id % geometry.Columns + 1;
}

void WriteTilesetBody(QXmlStreamWriter& xml, const TilesetGeometry& geometry) {
    xml.writeStartElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(kTilesetImageSource));
    xml.writeAttribute(QStringLiteral("width"), QString::number(geometry.Width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(geometry.Height()));
    xml.writeEndElement();
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        xml.writeStartElement(QStringLiteral("tile"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id));
        xml.writeAttribute(QStringLiteral("type"), TypeOfTile(geometry, id));
        xml.writeStartElement(QStringLiteral("properties"));
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("variant"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
        xml.writeAttribute(QStringLiteral("value"), QString::number(VariantOfTile(geometry, id)));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
}

void WriteSizes(QXmlStreamWriter& xml, const TilesetGeometry& geometry) {
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(geometry.TileSize));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(geometry.TileSize));
}

// The room's global ids, row by row, each followed by `after_cell` but the last, and each row
// by `after_row`. Written with to_chars: a 256 x 256 room has 65536 cells, and a map is
// exported with every tileset.
std::string GidRows(const RoomMap& room, std::string_view after_cell, std::string_view after_row) {
    std::string text;
    text.reserve(room.Cells.size() * 6 + 2);
    char digits[16];
    std::size_t i = 0;
    for (int32_t row = 0; row < room.Rows; ++row) {
        for (int32_t column = 0; column < room.Columns; ++column, ++i) {
            const auto end =
                std::to_chars(digits, digits + sizeof digits, kFirstGid + room.Cells[i]).ptr;
            text.append(digits, end);
            if (i + 1 < room.Cells.size()) text += after_cell;
        }
        text += after_row;
    }
    return text;
}

// The declaration and the opening of the top element, with the format's versions.
void StartTiledXml(QXmlStreamWriter& xml, const QString& element) {
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("version"), kFormatVersion);
    xml.writeAttribute(QStringLiteral("tiledversion"), kTiledVersion);
}

}  // namespace

QByteArray TilesetTsx(const TilesetGeometry& geometry) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledXml(xml, QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("name"), kTilesetName);
    WriteSizes(xml, geometry);
    xml.writeAttribute(QStringLiteral("spacing"), QString::number(geometry.Spacing()));
    xml.writeAttribute(QStringLiteral("margin"), QString::number(geometry.Margin()));
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(geometry.TileCount()));
    xml.writeAttribute(QStringLiteral("columns"), QString::number(geometry.Columns));
    WriteTilesetBody(xml, geometry);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RoomTmx(const TilesetGeometry& geometry, const RoomMap& room) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledXml(xml, QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
    xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(room.Columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(room.Rows));
    WriteSizes(xml, geometry);
    xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("nextlayerid"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));

    xml.writeStartElement(QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("firstgid"), QString::number(kFirstGid));
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(kTilesetSource));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), kLayerName);
    xml.writeAttribute(QStringLiteral("width"), QString::number(room.Columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(room.Rows));
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
    // As Tiled writes it: one line per row, every line but the last ending in a comma.
    xml.writeCharacters(QLatin1Char('\n') + QString::fromLatin1(GidRows(room, ",", "\n")));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RoomTmj(const TilesetGeometry& geometry, const RoomMap& room) {
    // Every value is a number or one of our own fixed names, so the JSON is written as text:
    // the layer's cells come to tens of thousands of numbers, which a JSON value tree would
    // build and format one by one.
    const auto number = [](int32_t n) { return std::to_string(n); };
    std::string tiles;
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        if (id > 0) tiles += ",\n";
        tiles += "    {\"id\": " + number(id) + ", \"type\": \"" +
                 TypeOfTile(geometry, id).toStdString() +
                 "\", \"properties\": [{\"name\": \"variant\", \"type\": \"int\", "
                 "\"value\": " +
                 number(VariantOfTile(geometry, id)) + "}]}";
    }
    const std::string size =
        "\"width\": " + number(room.Columns) + ", \"height\": " + number(room.Rows);
    const std::string tile_size = "\"tilewidth\": " + number(geometry.TileSize) +
                                  ", \"tileheight\": " + number(geometry.TileSize);
    std::string json;
    json.reserve(room.Cells.size() * 6 + tiles.size() + 1024);
    json += "{\"type\": \"map\", \"version\": \"" + kFormatVersion.toStdString() +
            "\", \"tiledversion\": \"" + kTiledVersion.toStdString() + "\",\n";
    json += " \"orientation\": \"orthogonal\", \"renderorder\": \"right-down\", " + size + ", " +
            tile_size + ",\n";
    json +=
        " \"infinite\": false, \"compressionlevel\": -1, \"nextlayerid\": 2, "
        "\"nextobjectid\": 1,\n";
    json += " \"layers\": [{\"id\": 1, \"name\": \"" + kLayerName.toStdString() +
            "\", \"type\": \"tilelayer\", " + size +
            ", \"x\": 0, \"y\": 0, \"opacity\": 1, \"visible\": true,\n";
    json += "  \"data\": [\n" + GidRows(room, ",", "\n") + "  ]}],\n";
    json += " \"tilesets\": [{\"firstgid\": " + number(kFirstGid) + ", \"name\": \"" +
            kTilesetName.toStdString() + "\", " + tile_size + ",\n";
    json += "  \"spacing\": " + number(geometry.Spacing()) +
            ", \"margin\": " + number(geometry.Margin()) +
            ", \"tilecount\": " + number(geometry.TileCount()) +
            ", \"columns\": " + number(geometry.Columns) + ",\n";
    json += "  \"image\": \"" + std::string(kTilesetImageSource) +
            "\", \"imagewidth\": " + number(geometry.Width()) +
            ", \"imageheight\": " + number(geometry.Height()) + ",\n";
    json += "  \"tiles\": [\n" + tiles + "\n  ]}]}\n";
    return QByteArray::fromStdString(json);
}

}  // namespace tessarine
