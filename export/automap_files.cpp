#include "export/automap_files.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

#include "export/tiled_files.h"
#include "map/kit_map.h"

namespace tessarine {

namespace {

int32_t PaintGid(const TilesetGeometry& geometry, PaintedCell cell) {
    return PaintFirstGid(geometry) + PaintTileId(cell);
}

// One Automapping rule: the paint its cells must hold or must not hold, around the cell it
// places a tile into. Offsets are from that cell.
struct Condition {
    Offset At;
    PaintedCell Paint;
    bool Holds;  // false: the cell must not hold this paint
};

// What a rule places: a classic kind (TileKind) or a kit index (map/kit_shapes.h), in the
// variant of each output layer.
struct Rule {
    std::vector<Condition> Conditions;
    int32_t Tile;
};

int32_t TileGid(const TilesetGeometry& geometry, int32_t tile, int32_t variant) {
    return kFirstGid + (geometry.IsKit()
                            ? KitTileId(tile, variant, geometry.Columns)
                            : TileId(static_cast<TileKind>(tile), variant, geometry.Columns));
}

// The placement rule as Tiled rules, in the order Tiled applies them: first every painted
// cell gets the kind it has unless a wall shows its face (a floor stays floor, a wall shows
// its top), then one rule per floor neighbour that turns a wall into a face. Tiled's input
// cells are and-ed, so the or over the neighbours takes a rule each.
std::vector<Rule> ClassicRules() {
    const auto kind = [](TileKind k) { return static_cast<int32_t>(k); };
    std::vector<Rule> rules = {
        {{{{0, 0}, PaintedCell::Floor, true}}, kind(TileKind::Floor)},
        {{{{0, 0}, PaintedCell::Wall, true}}, kind(TileKind::WallTop)},
    };
    for (const Offset& floor : kFaceFloorNeighbours) {
        rules.push_back({{{{0, 0}, PaintedCell::Wall, true},
                          {kFaceBelow, PaintedCell::Floor, false},
                          {floor, PaintedCell::Floor, true}},
                         kind(TileKind::Wall)});
    }
    return rules;
}

// The kit's rules: the floor, then one rule per shape that holds exactly where a wall cell has
// the shape's mask. Each side must be wall (no floor: an unpainted cell counts as wall) where
// the mask has its bit and floor where not; a corner matters only when both sides beside it
// are wall, the mask keeping its bit only then. No two rules hold on one cell.
std::vector<Rule> KitRules() {
    std::vector<Rule> rules = {{{{{0, 0}, PaintedCell::Floor, true}}, kKitFloorIndex}};
    for (int32_t index = 0; index < kBlobMaskCount; ++index) {
        const uint8_t mask = KitMaskAt(index);
        Rule rule{{{{0, 0}, PaintedCell::Wall, true}}, index};
        for (int32_t row = -1; row <= 1; ++row) {
            for (int32_t column = -1; column <= 1; ++column) {
                const Offset at{column, row};
                const uint8_t bit = NeighbourBitOf(at);
                if (bit == 0) continue;
                const bool corner = column != 0 && row != 0;
                const uint8_t sides = NeighbourBitOf({column, 0}) | NeighbourBitOf({0, row});
                if (corner && (mask & sides) != sides) continue;
                rule.Conditions.push_back({at, PaintedCell::Floor, (mask & bit) == 0});
            }
        }
        rules.push_back(rule);
    }
    return rules;
}

std::vector<Rule> PlacementRules(const TilesetGeometry& geometry) {
    return geometry.IsKit() ? KitRules() : ClassicRules();
}

// Where each rule sits on the rule map: side by side, top-aligned, one empty column apart so
// that no two rules' cells touch (Tiled takes touching cells for one rule).
struct RuleMapLayout {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<Offset> Origins;  // the cell each rule places its tile into
};

// Lays the rules out left to right in their order, which is the order they must apply in. Origins
// gets one entry per rule, at the same index.
RuleMapLayout LayOut(const std::vector<Rule>& rules) {
    RuleMapLayout layout;
    // Starting from 0 keeps the target cell itself inside the extent. If the conditions reach from
    // row 0 to row 1, Rows is 2 and the origins lie in row 0.
    int32_t top = 0, bottom = 0;
    for (const Rule& rule : rules) {
        for (const Condition& c : rule.Conditions) {
            top = std::min(top, c.At.Row);
            bottom = std::max(bottom, c.At.Row);
        }
    }
    layout.Rows = bottom - top + 1;
    int32_t x = 0;
    for (const Rule& rule : rules) {
        int32_t left = 0, right = 0;
        for (const Condition& c : rule.Conditions) {
            left = std::min(left, c.At.Column);
            right = std::max(right, c.At.Column);
        }
        if (x > 0) ++x;
        // x is the rule's leftmost column, so the target lies -left further right. Two single-cell
        // rules get columns 0 and 2; a third spanning offsets -1 to 0 then starts at column 4, has
        // its origin at 5 and leaves x at 6.
        layout.Origins.push_back({x - left, -top});
        x += right - left + 1;
    }
    layout.Columns = x;
    return layout;
}

}  // namespace

// The id is also the tile's position in PaintImage and the index into kPaintColors, so these must
// change together.
int32_t PaintTileId(PaintedCell cell) {
    return cell == PaintedCell::Wall ? 0 : 1;
}

std::optional<PaintedCell> PaintedCellOfTileId(int64_t id) {
    for (int32_t kind = 0; kind < kPaintTiles; ++kind) {
        const auto cell = static_cast<PaintedCell>(kind);
        if (PaintTileId(cell) == id) return cell;
    }
    return std::nullopt;
}

// The main tileset takes TileCount() numbers from kFirstGid on. With 12 tiles it ends at kFirstGid
// + 11, and the paint wall is kFirstGid + 12.
int32_t PaintFirstGid(const TilesetGeometry& geometry) {
    return kFirstGid + geometry.TileCount();
}

Bitmap PaintImage(int32_t tile_size) {
    Bitmap image(kPaintTiles * tile_size, tile_size);
    const TColor* fill = kPaintColors;
    // Frame colours in paint id order, darker than the fills they surround.
    const TColor frame[kPaintTiles] = {MakeColor(40, 38, 44), MakeColor(176, 164, 128)};
    for (int32_t id = 0; id < kPaintTiles; ++id) {
        // Both edges are inclusive: for 16-pixel tiles, id 1 spans columns 16 to 31 and its fill
        // 17 to 30.
        const int32_t left = id * tile_size, right = left + tile_size - 1;
        image.FillRect(left, 0, right, tile_size - 1, frame[id]);
        image.FillRect(left + 1, 1, right - 1, tile_size - 2, fill[id]);
    }
    return image;
}

QByteArray PaintTsx(int32_t tile_size) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledXml(xml, QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Paint"));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(kPaintTiles));
    xml.writeAttribute(QStringLiteral("columns"), QString::number(kPaintTiles));
    xml.writeStartElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(kPaintImageSource));
    xml.writeAttribute(QStringLiteral("width"), QString::number(kPaintTiles * tile_size));
    xml.writeAttribute(QStringLiteral("height"), QString::number(tile_size));
    // Closes the image element, so that the tile elements become children of the tileset.
    xml.writeEndElement();
    for (const auto& [cell, type] : {std::pair{PaintedCell::Wall, "paint-wall"},
                                     std::pair{PaintedCell::Floor, "paint-floor"}}) {
        xml.writeStartElement(QStringLiteral("tile"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(PaintTileId(cell)));
        xml.writeAttribute(QStringLiteral("type"), QLatin1String(type));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RulesTxt() {
    // The first literal is wrapped in a QByteArray because two plain char arrays cannot be joined
    // with +. Lines starting with # are comments to Tiled; the last line names the rule map.
    return QByteArray(
               "# Tiled's Map > AutoMap reads this file beside the map: paint walls and floors on\n"
               "# the layer \"") +
           kPaintedLayerName + "\" with " + kPaintSource + ", and the layer \"" + kPlacedLayerName +
           "\" gets the tiles of " + kTilesetSource + ".\n" + kPlacementRulesSource + "\n";
}

QByteArray PlacementRulesTmx(const TilesetGeometry& geometry) {
    const std::vector<Rule> rules = PlacementRules(geometry);
    const RuleMapLayout layout = LayOut(rules);
    const auto cells = static_cast<std::size_t>(layout.Columns * layout.Rows);
    const auto index = [&](Offset origin, Offset at) {
        return static_cast<std::size_t>((origin.Row + at.Row) * layout.Columns + origin.Column +
                                        at.Column);
    };
    std::vector<int32_t> regions(cells), input(cells), input_not(cells);
    std::vector<std::vector<int32_t>> outputs(static_cast<std::size_t>(geometry.Columns),
                                              std::vector<int32_t>(cells));
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Offset origin = layout.Origins[r];
        for (const Condition& c : rules[r].Conditions) {
            const std::size_t i = index(origin, c.At);
            regions[i] = PaintGid(geometry, PaintedCell::Wall);
            (c.Holds ? input : input_not)[i] = PaintGid(geometry, c.Paint);
        }
        for (int32_t v = 1; v <= geometry.Columns; ++v) {
            outputs[static_cast<std::size_t>(v - 1)][index(origin, {0, 0})] =
                TileGid(geometry, rules[r].Tile, v);
        }
    }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    const int32_t layers = 3 + geometry.Columns;
    StartTiledMap(xml, layout.Columns, layout.Rows, geometry.TileSize, layers);
    xml.writeStartElement(QStringLiteral("properties"));
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("OverflowBorder"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("bool"));
    xml.writeAttribute(QStringLiteral("value"), QStringLiteral("true"));
    xml.writeEndElement();
    xml.writeEndElement();
    WriteTilesetReference(xml, kFirstGid, QLatin1String(kTilesetSource));
    WriteTilesetReference(xml, PaintFirstGid(geometry), QLatin1String(kPaintSource));
    const QString painted = QLatin1String(kPaintedLayerName);
    int32_t id = 0;
    const auto layer = [&](const QString& name, const std::vector<int32_t>& gids) {
        WriteTileLayer(xml, ++id, name, layout.Columns, layout.Rows,
                       CsvRows(layout.Columns, layout.Rows, gids));
    };
    layer(QStringLiteral("regions"), regions);
    layer(QStringLiteral("input_") + painted, input);
    layer(QStringLiteral("inputnot_") + painted, input_not);
    for (int32_t v = 1; v <= geometry.Columns; ++v) {
        layer(QStringLiteral("output%1_").arg(v) + QLatin1String(kPlacedLayerName),
              outputs[static_cast<std::size_t>(v - 1)]);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

namespace {

// Shared by both PaintedMapTmx overloads. placed_gids holds map-wide numbers, row by row, one for
// each cell of painted.
QByteArray PaintedMap(const TilesetGeometry& geometry, const PaintedGrid& painted,
                      const std::vector<int32_t>& placed_gids) {
    std::vector<int32_t> paint;
    paint.reserve(painted.Cells.size());
    for (const PaintedCell cell : painted.Cells)
        paint.push_back(PaintGid(geometry, cell));
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledMap(xml, painted.Columns, painted.Rows, geometry.TileSize, 2);
    WriteTilesetReference(xml, kFirstGid, QLatin1String(kTilesetSource));
    WriteTilesetReference(xml, PaintFirstGid(geometry), QLatin1String(kPaintSource));
    WriteTileLayer(xml, 1, QLatin1String(kPaintedLayerName), painted.Columns, painted.Rows,
                   CsvRows(painted.Columns, painted.Rows, paint));
    WriteTileLayer(xml, 2, QLatin1String(kPlacedLayerName), painted.Columns, painted.Rows,
                   CsvRows(painted.Columns, painted.Rows, placed_gids));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted) {
    return PaintedMap(geometry, painted, std::vector<int32_t>(painted.Cells.size(), 0));
}

// placed must have the size of painted, whose columns and rows are used to write it. Adding
// kFirstGid turns tile id 0 into a real tile, so placed cannot express an empty cell.
QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted,
                         const RoomMap& placed) {
    std::vector<int32_t> gids;
    gids.reserve(placed.Cells.size());
    for (const int32_t id : placed.Cells)
        gids.push_back(kFirstGid + id);
    return PaintedMap(geometry, painted, gids);
}

// These ids start at 0 and carry no first gid, unlike the numbers PaintedMap writes.
RoomMap PaintIds(const PaintedGrid& painted) {
    RoomMap ids{painted.Columns, painted.Rows, {}};
    ids.Cells.reserve(painted.Cells.size());
    for (const PaintedCell cell : painted.Cells)
        ids.Cells.push_back(PaintTileId(cell));
    return ids;
}

// Carries the same tiles, types and image size as PaintTsx, so the two must be kept in step.
// kPaintImageSource goes in unescaped and must stay free of quotes and backslashes.
std::string PaintTilesetJson(int32_t tile_size, int32_t first_gid) {
    const auto number = [](int32_t n) { return std::to_string(n); };
    return "{\"firstgid\": " + number(first_gid) +
           ", \"name\": \"Paint\", \"tilewidth\": " + number(tile_size) +
           ", \"tileheight\": " + number(tile_size) + ",\n" +
           "  \"spacing\": 0, \"margin\": 0, \"tilecount\": " + number(kPaintTiles) +
           ", \"columns\": " + number(kPaintTiles) + ",\n" + "  \"image\": \"" + kPaintImageSource +
           "\", \"imagewidth\": " + number(kPaintTiles * tile_size) +
           ", \"imageheight\": " + number(tile_size) + ",\n" + "  \"tiles\": [\n" +
           "    {\"id\": " + number(PaintTileId(PaintedCell::Wall)) +
           ", \"type\": \"paint-wall\"},\n" +
           "    {\"id\": " + number(PaintTileId(PaintedCell::Floor)) +
           ", \"type\": \"paint-floor\"}\n  ]}";
}

}  // namespace tessarine
