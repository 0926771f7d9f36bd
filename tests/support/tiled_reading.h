#pragma once

// Just enough of a TSX, TMX and TMJ reader for the tests to check what the export wrote: the
// tileset's numbers, each tile's type and variant, and a map's size, layers and cells.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <vector>

namespace tessarine::exporttest {

struct ReadTileset {
    std::map<QString, int> Numbers;  // tilewidth, tilecount, columns, margin, image width ...
    QString ImageSource;
    std::vector<QString> Types;  // by tile id
    std::vector<int> Variants;   // by tile id
    std::vector<int> Solid;      // by tile id: 1 true, 0 false, -1 no "solid" property
    // By tile id: the collision rectangles as "x,y,width,height" joined by ' '.
    std::vector<QString> Shapes;
    std::vector<QString> Kinds;  // by tile id: the "kind" property, empty without one
    // By tile id, for the tiles with an animation: its frames, (tile id, milliseconds) each.
    std::map<int, std::vector<std::pair<int, int>>> Animations;
};

inline ReadTileset ReadTsx(const QByteArray& bytes) {
    ReadTileset tileset;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("tileset")) {
            for (const char* key :
                 {"tilewidth", "tileheight", "tilecount", "columns", "margin", "spacing"})
                tileset.Numbers[key] = a.value(QLatin1String(key)).toInt();
        } else if (xml.name() == QLatin1String("image")) {
            tileset.ImageSource = a.value(QLatin1String("source")).toString();
            tileset.Numbers["imagewidth"] = a.value(QLatin1String("width")).toInt();
            tileset.Numbers["imageheight"] = a.value(QLatin1String("height")).toInt();
        } else if (xml.name() == QLatin1String("tile")) {
            const auto id = static_cast<std::size_t>(a.value(QLatin1String("id")).toInt());
            tileset.Types.resize(std::max(tileset.Types.size(), id + 1));
            tileset.Variants.resize(tileset.Types.size());
            tileset.Solid.resize(tileset.Types.size(), -1);
            tileset.Shapes.resize(tileset.Types.size());
            tileset.Kinds.resize(tileset.Types.size());
            tileset.Types[id] = a.value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("property") &&
                   a.value(QLatin1String("name")) == QLatin1String("kind")) {
            tileset.Kinds.back() = a.value(QLatin1String("value")).toString();
        } else if (xml.name() == QLatin1String("frame") && !tileset.Types.empty()) {
            tileset.Animations[static_cast<int>(tileset.Types.size()) - 1].emplace_back(
                a.value(QLatin1String("tileid")).toInt(),
                a.value(QLatin1String("duration")).toInt());
        } else if (xml.name() == QLatin1String("property") &&
                   a.value(QLatin1String("name")) == QLatin1String("variant") &&
                   a.value(QLatin1String("type")) == QLatin1String("int")) {
            tileset.Variants.back() = a.value(QLatin1String("value")).toInt();
        } else if (xml.name() == QLatin1String("property") &&
                   a.value(QLatin1String("name")) == QLatin1String("solid") &&
                   a.value(QLatin1String("type")) == QLatin1String("bool")) {
            tileset.Solid.back() = a.value(QLatin1String("value")) == QLatin1String("true");
        } else if (xml.name() == QLatin1String("object") && !tileset.Shapes.empty()) {
            QString& shapes = tileset.Shapes.back();
            if (!shapes.isEmpty()) shapes += QLatin1Char(' ');
            for (const char* key : {"x", "y", "width", "height"}) {
                shapes += a.value(QLatin1String(key)).toString();
                if (key[0] != 'h') shapes += QLatin1Char(',');
            }
        }
    }
    return tileset;
}

struct ReadMap {
    int Width = 0, Height = 0, TileWidth = 0;
    QString TilesetSource;
    int FirstGid = 0;
    std::vector<int> Gids;  // row by row
};

inline ReadMap ReadTmx(const QByteArray& bytes) {
    ReadMap map;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("map")) {
            map.Width = a.value(QLatin1String("width")).toInt();
            map.Height = a.value(QLatin1String("height")).toInt();
            map.TileWidth = a.value(QLatin1String("tilewidth")).toInt();
        } else if (xml.name() == QLatin1String("tileset")) {
            // With several tilesets the last one wins.
            map.TilesetSource = a.value(QLatin1String("source")).toString();
            map.FirstGid = a.value(QLatin1String("firstgid")).toInt();
        } else if (xml.name() == QLatin1String("data") &&
                   a.value(QLatin1String("encoding")) == QLatin1String("csv")) {
            // Line breaks stay attached to the numbers after the split, so each cell is trimmed:
            // "1,2,\n3,4" gives 1, 2, 3, 4. Further csv layers append to the same list.
            for (const QString& cell :
                 xml.readElementText().split(QLatin1Char(','), Qt::SkipEmptyParts))
                map.Gids.push_back(cell.trimmed().toInt());
        }
    }
    return map;
}

// A map of several layers: each layer's global ids by name, row by row, in the order written,
// the first gid of each tileset by its source, and the map's own properties.
struct MapLayers {
    int Width = 0, Height = 0;
    std::vector<QString> Order;
    std::map<QString, std::vector<int>> Layers;  // the first layer of each name
    // Every layer of each name in order: a rule map's alternatives share their name.
    std::map<QString, std::vector<std::vector<int>>> Named;
    std::map<QString, int> FirstGids;
    std::map<QString, QString> Properties;
};

inline MapLayers ReadTmxLayers(const QByteArray& bytes) {
    MapLayers map;
    QXmlStreamReader xml(bytes);
    QString layer;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("map")) {
            map.Width = a.value(QLatin1String("width")).toInt();
            map.Height = a.value(QLatin1String("height")).toInt();
        } else if (xml.name() == QLatin1String("tileset")) {
            map.FirstGids[a.value(QLatin1String("source")).toString()] =
                a.value(QLatin1String("firstgid")).toInt();
        } else if (xml.name() == QLatin1String("property") && layer.isEmpty()) {
            map.Properties[a.value(QLatin1String("name")).toString()] =
                a.value(QLatin1String("value")).toString();
        } else if (xml.name() == QLatin1String("layer")) {
            layer = a.value(QLatin1String("name")).toString();
            map.Order.push_back(layer);
            map.Named[layer].emplace_back();
        } else if (xml.name() == QLatin1String("data")) {
            for (const QString& cell :
                 xml.readElementText().split(QLatin1Char(','), Qt::SkipEmptyParts))
                map.Named[layer].back().push_back(cell.trimmed().toInt());
        }
    }
    for (const auto& [name, layers] : map.Named)
        map.Layers[name] = layers.front();
    return map;
}

// Text that does not parse, or whose root is no object, gives an empty object.
inline QJsonObject ReadJson(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

// Reads the first layer only, which must exist; data that is no array gives an empty list.
inline std::vector<int> JsonGids(const QJsonObject& map) {
    std::vector<int> gids;
    for (const QJsonValue v : map["layers"].toArray()[0].toObject()["data"].toArray())
        gids.push_back(v.toInt());
    return gids;
}

}  // namespace tessarine::exporttest
