/*
 * Describes a tileset and a map of its tiles to the Tiled editor, in XML and in JSON. FactsOf
 * decides from a tile's id what is said of it, and both tileset writers, WriteTilesetBody and
 * TilesetJson, ask it id by id, so the two formats agree on every tile. The kit's Wang set is
 * shared in the same way, through kWangColours, ForEachWangTile and WangIdText. A map's cells
 * become global ids in GidRows, whichever format they go into. The XML helpers write into one open
 * stream, so they must run in document order: StartTiledMap, the tileset references, the layers,
 * and then the caller's own end of the root element.
 */
#include "export/tiled_files.h"

#include <QXmlStreamWriter>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "export/automap_files.h"
#include "map/terrain_kinds.h"
#include "map/terrain_placement.h"

namespace tessarine {

namespace {

// The version of the formats, and of the Tiled that Debian 12 ships and the tests run.
const QString kFormatVersion = QStringLiteral("1.8");
const QString kTiledVersion = QStringLiteral("1.8.2");
// Goes into the JSON as it stands, with no escaping, so it may hold no quote or backslash; the
// same holds for kLayerName.
const QString kTilesetName = QStringLiteral("Tileset");
const QString kLayerName = QStringLiteral("Room");

// The type of the tiles of each row, in TileKind order, and of the kit's kinds.
const char* const kKindTypes[kTileKinds] = {"wall", "wall-top", "floor"};
// Indexed by the value of a KitKind. The length comes from the list itself, so a new kind needs
// its name added here by hand.
const char* const kKitKindTypes[] = {"top", "face", "floor"};

// What a tileset says of one tile: every tile its type, variant and whether it blocks the way
// (walls, wall-tops, tops and faces do, floors do not: every tile says which, so a game need
// not know a default, and a blocking tile's collision shape is the whole tile); a kit tile its
// mask too (floors 0). The one cell of each kit block that holds nothing is no tile.
struct TileFacts {
    // When false, both writers skip the id and nothing else here is read. The ids after it do not
    // move up, and the tile count still includes it.
    bool Present = true;
    const char* Type = "";
    // Stays 1 for a terrain tile, which has no variants to tell apart in TerrainFactsOf.
    int32_t Variant = 1;
    bool Solid = false;
    // Kept apart from Mask because 0 is a real mask (a floor's, a lone wall's) and cannot stand
    // for "none".
    bool HasMask = false;
    int32_t Mask = 0;
    // A kind's tile names its kind, so a game tells water from lava and both from walls; the
    // first frame of a moving kind's shape lists its frames, the same shape in each frame's
    // block, each shown for FrameMilliseconds.
    const char* Kind = nullptr;
    // Empty for a tile that does not move, and for the later frames of one that does; the writers
    // then leave out the animation.
    std::vector<int32_t> Frames;
};

TileFacts Absent() {
    TileFacts facts;
    facts.Present = false;
    return facts;
}

// The facts of an id past the kit's part of the image. `id` is still counted from the start of the
// whole image, not of the terrain.
TileFacts TerrainFactsOf(const TilesetGeometry& geometry, int32_t id) {
    const TerrainParameters layout = geometry.TerrainLayout();
    const TerrainTileAt at = TerrainTileOfId(id, geometry.Columns, layout);
    if (!at.Found) return Absent();
    const PaintKindInfo& kind = PaintKindOf(PaintedCellOf(at.Kind));
    TileFacts facts;
    facts.Type = kind.Name;
    facts.Solid = kind.Solid;
    facts.HasMask = true;
    // Terrain shapes are numbered as the kit's are, so the same table gives their masks.
    facts.Mask = KitMaskAt(at.Index);
    facts.Kind = kind.Name;
    const int32_t frames = TerrainFramesOf(at.Kind, layout);
    // With three frames, the tile at frame 0 lists the ids for f = 0, 1 and 2, itself first, and
    // the tiles at frames 1 and 2 list nothing. A kind with a single frame lists nothing either,
    // since an animation of one picture says no more than the tile.
    for (int32_t f = 0; at.Frame == 0 && frames > 1 && f < frames; ++f)
        facts.Frames.push_back(TerrainTileId(at.Kind, f, at.Index, geometry.Columns, layout));
    return facts;
}

// Takes the id's layout from the geometry: the plain sheet, the kit, or the terrain after the kit.
// The plain sheet is settled first because its ids are read by other functions and carry no mask.
TileFacts FactsOf(const TilesetGeometry& geometry, int32_t id) {
    TileFacts facts;
    if (!geometry.IsKit()) {
        const TileKind kind = KindOfTileId(id, geometry.Columns);
        facts.Type = kKindTypes[static_cast<int>(kind)];
        facts.Variant = VariantOfTileId(id, geometry.Columns);
        facts.Solid = kind != TileKind::Floor;
        return facts;
    }
    // Ids run row by row over the image, so those below columns times rows belong to the kit. This
    // has to come before the kit's own lookups below, which are meant for ids inside that part.
    if (id >= KitImageColumns(geometry.Columns) * kKitImageRows)
        return geometry.HasTerrain() ? TerrainFactsOf(geometry, id) : Absent();
    const int32_t index = KitIndexOfTileId(id, geometry.Columns);
    // The empty cell of a kit block.
    if (index < 0) return Absent();
    facts.Variant = KitVariantOfTileId(id, geometry.Columns);
    facts.HasMask = true;
    // The floor's index is not one of the 47 shapes, so it must leave before KitMaskAt is asked.
    // Its mask of 0 and its Solid of false are the defaults of TileFacts.
    if (index == kKitFloorIndex) {
        facts.Type = kKitKindTypes[static_cast<int>(KitKind::Floor)];
        return facts;
    }
    const uint8_t mask = KitMaskAt(index);
    // The look takes part in the choice between top and face, so the mask alone does not give the
    // type.
    facts.Type = kKitKindTypes[static_cast<int>(KitKindOf(mask, geometry.TileLook))];
    facts.Mask = mask;
    facts.Solid = true;
    return facts;
}

// The kit's Wang colours, as Tiled numbers them from 1 (0 is "no colour").
constexpr int32_t kWangWall = 1;
constexpr int32_t kWangFloor = 2;

// A Wang id lists the sides and corners from the top clockwise, as the mask's bits run.
static_assert(kNorth == 1 << 0 && kNorthEast == 1 << 1 && kEast == 1 << 2 && kSouthEast == 1 << 3 &&
                  kSouth == 1 << 4 && kSouthWest == 1 << 5 && kWest == 1 << 6 &&
                  kNorthWest == 1 << 7,
              "bit i of a mask is place i of a Wang id");

// The Wang id of kit tile `index` (a shape 0..46 or kKitFloorIndex): Wall where the mask has
// the place's bit, Floor elsewhere and all round a floor.
std::array<int32_t, 8> KitWangId(int32_t index) {
    // As in FactsOf, the floor's index must not reach KitMaskAt.
    const uint8_t mask = index == kKitFloorIndex ? 0 : KitMaskAt(index);
    std::array<int32_t, 8> id{};
    // The shift binds tighter than the &, so this tests bit i. A mask of 5, north and east, gives
    // 1,2,1,2,2,2,2,2.
    for (std::size_t i = 0; i < id.size(); ++i)
        id[i] = (mask >> i & 1) != 0 ? kWangWall : kWangFloor;
    return id;
}

// Every kit tile but the lone wall cell's, the floor's twin.
bool InKitWangSet(int32_t index) {
    // A wall with no neighbours has mask 0 and would get the id 2,2,2,2,2,2,2,2, exactly the
    // floor's. Tiled takes tiles of equal Wang ids as alternatives, so with both in the set it
    // could paint a wall cell where floor is meant.
    return index == kKitFloorIndex || KitMaskAt(index) != 0;
}

// The kit's Wang set as Tiled 1.8 writes it: its colours, each shown by a tile of variant 1
// and painted in the colour of its paint tile (Paint.tsx), then every tile of the set.
const char kWangSetName[] = "Walls";
// One colour of the set; WriteWangSet and WangSetsJson both read it, so a change here reaches both
// formats.
struct WangColour {
    const char* Name;
    PaintedCell Paint;
    int32_t Shown;  // the kit index of the tile that stands for the colour
};
// A colour's number is its place in this list counted from 1, which is what KitWangId writes, so
// the rows cannot be reordered alone. Mask 255 is a wall with walls on all eight sides, the shape
// with no floor in its Wang id.
const WangColour kWangColours[] = {{"Wall", PaintedCell::Wall, BlobIndexOf(255)},
                                   {"Floor", PaintedCell::Floor, kKitFloorIndex}};
static_assert(kWangWall == 1 && kWangFloor == 2, "kWangColours lists the colours in order");

// A TColor keeps red in its lowest byte, while the text wants red first: 0x00332211 becomes
// #112233.
std::string HexColour(TColor colour) {
    // Exactly the '#', six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRed(colour), GetGreen(colour),
                  GetBlue(colour));
    return text;
}

// Every tile of the Wang set, by id: the tile's id and its kit index.
template <class Visit>
void ForEachWangTile(const TilesetGeometry& geometry, Visit&& visit) {
    // Goes through the ids in rising order and visits every variant of a shape, not just the
    // first, so the variants share a Wang id and Tiled may choose among them.
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        const int32_t index = KitIndexOfTileId(id, geometry.Columns);
        if (index >= 0 && InKitWangSet(index)) visit(id, index);
    }
}

// Commas without spaces, which serves both as the XML attribute and, between brackets, as the JSON
// array; a floor gives 2,2,2,2,2,2,2,2.
QString WangIdText(int32_t index) {
    QString text;
    for (const int32_t colour : KitWangId(index)) {
        if (!text.isEmpty()) text += QLatin1Char(',');
        text += QString::number(colour);
    }
    return text;
}

void WriteWangSet(QXmlStreamWriter& xml, const TilesetGeometry& geometry) {
    // The id of the tile of variant 1 with that kit index, since Tiled wants a tile id and
    // kWangColours holds kit indices.
    const auto shown = [&](int32_t index) {
        return QString::number(KitTileId(index, 1, geometry.Columns));
    };
    xml.writeStartElement(QStringLiteral("wangsets"));
    xml.writeStartElement(QStringLiteral("wangset"));
    xml.writeAttribute(QStringLiteral("name"), QLatin1String(kWangSetName));
    // Tiled's name for a set that matches sides and corners together; the masks hold both.
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("mixed"));
    xml.writeAttribute(QStringLiteral("tile"), shown(kWangColours[0].Shown));
    // The colours come before the tiles, whose ids refer to them by their order here.
    for (const WangColour& colour : kWangColours) {
        xml.writeStartElement(QStringLiteral("wangcolor"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(colour.Name));
        xml.writeAttribute(QStringLiteral("color"),
                           QString::fromStdString(HexColour(PaintKindOf(colour.Paint).PaintFill)));
        xml.writeAttribute(QStringLiteral("tile"), shown(colour.Shown));
        xml.writeAttribute(QStringLiteral("probability"), QStringLiteral("1"));
        xml.writeEndElement();
    }
    ForEachWangTile(geometry, [&](int32_t id, int32_t index) {
        xml.writeStartElement(QStringLiteral("wangtile"));
        xml.writeAttribute(QStringLiteral("tileid"), QString::number(id));
        xml.writeAttribute(QStringLiteral("wangid"), WangIdText(index));
        xml.writeEndElement();
    });
    xml.writeEndElement();
    xml.writeEndElement();
}

// The same as the JSON of a tileset: the value of its "wangsets".
std::string WangSetsJson(const TilesetGeometry& geometry) {
    // Text is built by hand as in TilesetJson, with no escaping, so the names in kWangColours and
    // kWangSetName must need none.
    const auto number = [](int32_t n) { return std::to_string(n); };
    const auto shown = [&](int32_t index) { return number(KitTileId(index, 1, geometry.Columns)); };
    std::string colours;
    for (const WangColour& colour : kWangColours) {
        if (!colours.empty()) colours += ", ";
        colours += std::string("{\"name\": \"") + colour.Name + "\", \"color\": \"" +
                   HexColour(PaintKindOf(colour.Paint).PaintFill) +
                   "\", \"tile\": " + shown(colour.Shown) + ", \"probability\": 1}";
    }
    std::string tiles;
    // The separator goes before each entry but the first, as JSON allows no comma after the last
    // one. An empty `tiles` is the sign that nothing has been written yet.
    ForEachWangTile(geometry, [&](int32_t id, int32_t index) {
        if (!tiles.empty()) tiles += ",\n";
        tiles += "      {\"tileid\": " + number(id) + ", \"wangid\": [" +
                 WangIdText(index).toStdString() + "]}";
    });
    return std::string("[{\"name\": \"") + kWangSetName +
           "\", \"type\": \"mixed\", \"tile\": " + shown(kWangColours[0].Shown) +
           ",\n    \"colors\": [" + colours + "],\n    \"wangtiles\": [\n" + tiles + "\n    ]}]";
}

// Writes the children of an open tileset element. The caller must have written that element's
// attributes already, because the first child closes its start tag and QXmlStreamWriter takes
// attributes only before that.
void WriteTilesetBody(QXmlStreamWriter& xml, const TilesetGeometry& geometry) {
    if (geometry.NormalMap) {
        // Tiled has no normal maps of its own: the file property names it for the engines
        // that read the tileset.
        xml.writeStartElement(QStringLiteral("properties"));
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(kNormalMapProperty));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("value"), QLatin1String(kNormalMapSource));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(kTilesetImageSource));
    xml.writeAttribute(QStringLiteral("width"), QString::number(geometry.Width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(geometry.Height()));
    xml.writeEndElement();
    // The id is the tile's place in the image, so the loop covers the whole image and leaves gaps
    // where FactsOf finds no tile.
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        const TileFacts facts = FactsOf(geometry, id);
        if (!facts.Present) continue;
        xml.writeStartElement(QStringLiteral("tile"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id));
        xml.writeAttribute(QStringLiteral("type"), QLatin1String(facts.Type));
        xml.writeStartElement(QStringLiteral("properties"));
        // Tested by HasMask and not by the mask's value, so a floor of the kit still says mask 0.
        if (facts.HasMask) {
            xml.writeStartElement(QStringLiteral("property"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("mask"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
            xml.writeAttribute(QStringLiteral("value"), QString::number(facts.Mask));
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("variant"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
        xml.writeAttribute(QStringLiteral("value"), QString::number(facts.Variant));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("solid"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("bool"));
        xml.writeAttribute(QStringLiteral("value"), QLatin1String(facts.Solid ? "true" : "false"));
        xml.writeEndElement();
        // No type attribute is needed: a property without one is a string to Tiled. TilesetJson
        // names the type outright.
        if (facts.Kind) {
            xml.writeStartElement(QStringLiteral("property"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("kind"));
            xml.writeAttribute(QStringLiteral("value"), QLatin1String(facts.Kind));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        // The shape is in pixels from the tile's own corner, hence 0, 0 and the full tile size
        // whatever the tile's place in the image.
        if (facts.Solid) {
            // Tiled's collision editor keeps a tile's shapes in an object group of its own.
            xml.writeStartElement(QStringLiteral("objectgroup"));
            xml.writeAttribute(QStringLiteral("draworder"), QStringLiteral("index"));
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("2"));
            xml.writeStartElement(QStringLiteral("object"));
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("width"), QString::number(geometry.TileSize));
            xml.writeAttribute(QStringLiteral("height"), QString::number(geometry.TileSize));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        if (!facts.Frames.empty()) {
            xml.writeStartElement(QStringLiteral("animation"));
            // The frames are shown in this order and then again from the first: four frames of 150
            // ms make a cycle of 600 ms.
            for (const int32_t frame : facts.Frames) {
                xml.writeStartElement(QStringLiteral("frame"));
                xml.writeAttribute(QStringLiteral("tileid"), QString::number(frame));
                xml.writeAttribute(QStringLiteral("duration"),
                                   QString::number(geometry.FrameMilliseconds));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Only the kit has the shapes a Wang set is made of. It comes after the tiles, as its entries
    // refer to their ids.
    if (geometry.IsKit()) WriteWangSet(xml, geometry);
}

// Writes attributes only, so it must be called while the start tag of the element is still open.
void WriteSizes(QXmlStreamWriter& xml, const TilesetGeometry& geometry) {
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(geometry.TileSize));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(geometry.TileSize));
}

// The room's cells plus first_gid, row by row, each followed by `after_cell` but the last, and each
// row by `after_row`. Written with to_chars: a 256 x 256 room has 65536 cells, and a map is
// exported with every tileset.
std::string GidRows(const RoomMap& room, int32_t first_gid, std::string_view after_cell,
                    std::string_view after_row) {
    // Cells must hold Rows times Columns entries, row by row; the loop reads that many whatever
    // the vector's length.
    std::string text;
    // A guess of six characters a cell, five digits and a comma, so that a large room seldom makes
    // the string grow. A wrong guess costs time, not correctness.
    text.reserve(room.Cells.size() * 6 + 2);
    // An int32_t takes at most 11 characters, sign included, so to_chars cannot run out of room
    // and its error code is not looked at.
    char digits[16];
    // Counts through the whole room rather than one row, which is what puts a comma at the end of
    // a row but not of the last one: cells 0, 1, 2, 3 in two columns with a first_gid of 1 give
    // "1,2," and then "3,4".
    std::size_t i = 0;
    for (int32_t row = 0; row < room.Rows; ++row) {
        for (int32_t column = 0; column < room.Columns; ++column, ++i) {
            const auto end =
                std::to_chars(digits, digits + sizeof digits, first_gid + room.Cells[i]).ptr;
            text.append(digits, end);
            if (i + 1 < room.Cells.size()) text += after_cell;
        }
        text += after_row;
    }
    return text;
}

}  // namespace

// Leaves the start tag open, so the caller goes on with attributes of its own and must end the
// element itself.
void StartTiledXml(QXmlStreamWriter& xml, const QString& element) {
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("version"), kFormatVersion);
    xml.writeAttribute(QStringLiteral("tiledversion"), kTiledVersion);
}

// `layers` must be the number of layers the caller goes on to write, with ids from 1.
void StartTiledMap(QXmlStreamWriter& xml, int32_t columns, int32_t rows, int32_t tile_size,
                   int32_t layers) {
    StartTiledXml(xml, QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
    xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(rows));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    // The first id still free: 2 for a map of one layer. Tiled gives it to the next layer a user
    // adds, so a lower number would repeat an id in use.
    xml.writeAttribute(QStringLiteral("nextlayerid"), QString::number(layers + 1));
    xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));
}

// Names a tileset in a file of its own. `first_gid` must be the number the layer's cells were
// counted from, or Tiled shows other tiles.
void WriteTilesetReference(QXmlStreamWriter& xml, int32_t first_gid, const QString& source) {
    xml.writeStartElement(QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("firstgid"), QString::number(first_gid));
    xml.writeAttribute(QStringLiteral("source"), source);
    xml.writeEndElement();
}

// `csv_rows` holds finished global ids, as GidRows or CsvRows makes them, for exactly `columns` by
// `rows` cells; the sizes are written as given and not compared with the text.
void WriteTileLayer(QXmlStreamWriter& xml, int32_t id, const QString& name, int32_t columns,
                    int32_t rows, const std::string& csv_rows) {
    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("width"), QString::number(columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(rows));
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
    // As Tiled writes it: one line per row, every line but the last ending in a comma.
    xml.writeCharacters(QLatin1Char('\n') + QString::fromStdString(csv_rows));
    xml.writeEndElement();
    xml.writeEndElement();
}

// For ids that are global already: a first_gid of 0 adds nothing, so a 0, Tiled's empty cell,
// stays 0.
std::string CsvRows(int32_t columns, int32_t rows, const std::vector<int32_t>& gids) {
    return GidRows(RoomMap{columns, rows, gids}, 0, ",", "\n");
}

QByteArray TilesetTsx(const TilesetGeometry& geometry) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledXml(xml, QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("name"), kTilesetName);
    WriteSizes(xml, geometry);
    xml.writeAttribute(QStringLiteral("spacing"), QString::number(geometry.Spacing()));
    xml.writeAttribute(QStringLiteral("margin"), QString::number(geometry.Margin()));
    // Counts cells that hold no tile as well, since ids are places in the image.
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(geometry.TileCount()));
    // The image's width in tiles. It is not geometry.Columns, which the id functions take and
    // which a kit widens through KitImageColumns.
    xml.writeAttribute(QStringLiteral("columns"), QString::number(geometry.ImageColumns()));
    WriteTilesetBody(xml, geometry);
    xml.writeEndElement();
    // Ends whatever is still open; `bytes` is complete only after this.
    xml.writeEndDocument();
    return bytes;
}

QByteArray RoomTmx(const TilesetGeometry& geometry, const RoomMap& room) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledMap(xml, room.Columns, room.Rows, geometry.TileSize, 1);
    // The reference and the cells below must use the same first gid, and Tiled lists a map's
    // tilesets before its layers.
    WriteTilesetReference(xml, kFirstGid, QLatin1String(kTilesetSource));
    WriteTileLayer(xml, 1, kLayerName, room.Columns, room.Rows,
                   GidRows(room, kFirstGid, ",", "\n"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The tileset as an object to be put inside a map, hence the firstgid, where RoomTmx only refers
// to the tileset's file. The facts are those of WriteTilesetBody, so a property added to one
// belongs in the other.
std::string TilesetJson(const TilesetGeometry& geometry, int32_t first_gid) {
    const auto number = [](int32_t n) { return std::to_string(n); };
    std::string tiles;
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        const TileFacts facts = FactsOf(geometry, id);
        if (!facts.Present) continue;
        if (!tiles.empty()) tiles += ",\n";
        const bool solid = facts.Solid;
        // Carries its own trailing comma, so that leaving it out leaves the list valid; the
        // variant and solid entries after it are written for every tile.
        const std::string mask =
            facts.HasMask
                ? "{\"name\": \"mask\", \"type\": \"int\", \"value\": " + number(facts.Mask) + "}, "
                : std::string();
        tiles += "    {\"id\": " + number(id) + ", \"type\": \"" + facts.Type +
                 "\", \"properties\": [" + mask +
                 "{\"name\": \"variant\", \"type\": \"int\", "
                 "\"value\": " +
                 number(facts.Variant) +
                 "}, {\"name\": \"solid\", \"type\": \"bool\", \"value\": " +
                 (solid ? "true" : "false") + "}" +
                 (facts.Kind ? std::string(", {\"name\": \"kind\", \"type\": \"string\", "
                                           "\"value\": \"") +
                                   facts.Kind + "\"}"
                             : std::string()) +
                 "]";
        // The same shape as in the XML, with the fields spelled out that the XML leaves to their
        // defaults.
        if (solid) {
            tiles +=
                ",\n     \"objectgroup\": {\"type\": \"objectgroup\", \"id\": 2, \"name\": \"\", "
                "\"draworder\": \"index\", \"opacity\": 1, \"visible\": true, \"x\": 0, \"y\": 0, "
                "\"objects\": [{\"id\": 1, \"name\": \"\", \"type\": \"\", \"x\": 0, \"y\": 0, "
                "\"width\": " +
                number(geometry.TileSize) + ", \"height\": " + number(geometry.TileSize) +
                ", \"rotation\": 0, \"visible\": true}]}";
        }
        if (!facts.Frames.empty()) {
            std::string frames;
            for (const int32_t frame : facts.Frames) {
                if (!frames.empty()) frames += ", ";
                frames += "{\"tileid\": " + number(frame) +
                          ", \"duration\": " + number(geometry.FrameMilliseconds) + "}";
            }
            tiles += ",\n     \"animation\": [" + frames + "]";
        }
        tiles += "}";
    }
    // Ends in a comma and a line break because it goes in before "tiles"; without a normal map it
    // is empty and the object closes up around it.
    const std::string normal_map =
        geometry.NormalMap
            ? std::string("  \"properties\": [{\"name\": \"") + kNormalMapProperty +
                  "\", \"type\": \"file\", \"value\": \"" + kNormalMapSource + "\"}],\n"
            : std::string();
    // The parts after "tiles" bring their own leading comma, so a tileset that is not a kit ends
    // cleanly after the list.
    return "{\"firstgid\": " + number(first_gid) + ", \"name\": \"" + kTilesetName.toStdString() +
           "\", \"tilewidth\": " + number(geometry.TileSize) +
           ", \"tileheight\": " + number(geometry.TileSize) + ",\n" +
           "  \"spacing\": " + number(geometry.Spacing()) +
           ", \"margin\": " + number(geometry.Margin()) +
           ", \"tilecount\": " + number(geometry.TileCount()) +
           ", \"columns\": " + number(geometry.ImageColumns()) + ",\n" + "  \"image\": \"" +
           std::string(kTilesetImageSource) + "\", \"imagewidth\": " + number(geometry.Width()) +
           ", \"imageheight\": " + number(geometry.Height()) + ",\n" + normal_map +
           "  \"tiles\": [\n" + tiles + "\n  ]" +
           (geometry.IsKit() ? ",\n  \"wangsets\": " + WangSetsJson(geometry) : "") + "}";
}

// `tilesets` are finished JSON objects, as TilesetJson returns them, and are put in unchanged.
QByteArray MapJson(int32_t columns, int32_t rows, int32_t tile_size,
                   const std::vector<JsonTileLayer>& layers,
                   const std::vector<std::string>& tilesets) {
    // Every value is a number or one of our own fixed names, so the JSON is written as text:
    // the layers' cells come to tens of thousands of numbers, which a JSON value tree would
    // build and format one by one.
    const auto number = [](int32_t n) { return std::to_string(n); };
    // Used for the map and again for every layer, so each layer's cells must make up a room of
    // this same size.
    const std::string size = "\"width\": " + number(columns) + ", \"height\": " + number(rows);
    const std::string tile_sizes =
        "\"tilewidth\": " + number(tile_size) + ", \"tileheight\": " + number(tile_size);
    const int32_t layer_count = static_cast<int32_t>(layers.size());
    std::string json;
    // Room for the cells and some 4 KiB around them: 397312 characters for one layer of 256 by
    // 256. Longer tilesets simply make the string grow.
    json.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * 6 *
                     layers.size() +
                 4096);
    json += "{\"type\": \"map\", \"version\": \"" + kFormatVersion.toStdString() +
            "\", \"tiledversion\": \"" + kTiledVersion.toStdString() + "\",\n";
    json += " \"orientation\": \"orthogonal\", \"renderorder\": \"right-down\", " + size + ", " +
            tile_sizes + ",\n";
    json += " \"infinite\": false, \"compressionlevel\": -1, \"nextlayerid\": " +
            number(layer_count + 1) + ", \"nextobjectid\": 1,\n";
    json += " \"layers\": [";
    for (int32_t i = 0; i < layer_count; ++i) {
        // A layer has a FirstGid of its own, so layers may draw on different tilesets while their
        // cells count from 0 in each. Cells is a pointer and must not be null.
        const JsonTileLayer& layer = layers[static_cast<std::size_t>(i)];
        if (i > 0) json += ",\n ";
        // Layer ids count from 1, which keeps them below the nextlayerid above. The name is not
        // escaped.
        json += "{\"id\": " + number(i + 1) + ", \"name\": \"" + layer.Name +
                "\", \"type\": \"tilelayer\", " + size +
                ", \"x\": 0, \"y\": 0, \"opacity\": 1, \"visible\": true,\n";
        json += "  \"data\": [\n" + GidRows(*layer.Cells, layer.FirstGid, ",", "\n") + "  ]}";
    }
    // An empty list of tilesets or layers gives [], which is still valid JSON.
    json += "],\n \"tilesets\": [";
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        if (i > 0) json += ",\n ";
        json += tilesets[i];
    }
    json += "]}\n";
    return QByteArray::fromStdString(json);
}

// The layer and the embedded tileset must be given the same first gid, as in RoomTmx. The layer
// only points at `room`, which outlives the call to MapJson.
QByteArray RoomTmj(const TilesetGeometry& geometry, const RoomMap& room) {
    return MapJson(room.Columns, room.Rows, geometry.TileSize,
                   {{kLayerName.toStdString(), &room, kFirstGid}},
                   {TilesetJson(geometry, kFirstGid)});
}

}  // namespace tessarine
