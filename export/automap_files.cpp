#include "export/automap_files.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/terrain_kinds.h"
#include "map/terrain_layout.h"
#include "map/terrain_placement.h"

namespace tessarine {

namespace {

// A kind the tileset does not offer paints floor, as the classic tiles place it.
int32_t OfferedPaintId(PaintedCell cell, int32_t kinds) {
    const int32_t id = PaintTileId(cell);
    return id < kinds ? id : PaintTileId(PaintedCell::Floor);
}

int32_t PaintGid(const TilesetGeometry& geometry, PaintedCell cell) {
    return PaintFirstGid(geometry) + OfferedPaintId(cell, PaintKindsOf(geometry));
}

// One Automapping rule: the paints its cells must hold (one of them) or must not hold (none of
// them), around the cell it places a tile into. Offsets are from that cell. Tiled reads the
// alternatives from input layers of the same name, one paint on each.
struct Condition {
    Offset At;
    std::vector<PaintedCell> Paints;
    bool Holds;  // false: the cell must hold none of these paints
};

// What a rule places: the global id of each output layer's tile, one a variant for the walls,
// one for a kind's shape.
struct Rule {
    std::vector<Condition> Conditions;
    std::vector<int32_t> Outputs;
};

// The global ids of a classic kind (TileKind) or a kit index (map/kit_shapes.h), one a variant.
std::vector<int32_t> VariantGids(const TilesetGeometry& geometry, int32_t tile) {
    std::vector<int32_t> gids;
    for (int32_t variant = 1; variant <= geometry.Columns; ++variant) {
        gids.push_back(kFirstGid + (geometry.IsKit() ? KitTileId(tile, variant, geometry.Columns)
                                                     : TileId(static_cast<TileKind>(tile), variant,
                                                              geometry.Columns)));
    }
    return gids;
}

// Every paint a wall's rule reads as floor: the floor, and the kinds the tileset offers that
// lie on it.
std::vector<PaintedCell> OpenPaints(const TilesetGeometry& geometry) {
    std::vector<PaintedCell> open;
    for (int32_t i = 1; i < PaintKindsOf(geometry); ++i)
        open.push_back(kPaintKinds[static_cast<std::size_t>(i)].Cell);
    return open;
}

// The placement rule as Tiled rules, in the order Tiled applies them: first every painted
// cell gets the kind it has unless a wall shows its face (a floor stays floor, a wall shows
// its top), then one rule per floor neighbour that turns a wall into a face. Tiled's input
// cells are and-ed, so the or over the neighbours takes a rule each.
std::vector<Rule> ClassicRules(const TilesetGeometry& geometry) {
    const auto kind = [&](TileKind k) { return VariantGids(geometry, static_cast<int32_t>(k)); };
    const std::vector<PaintedCell> floor = {PaintedCell::Floor}, wall = {PaintedCell::Wall};
    std::vector<Rule> rules = {
        {{{{0, 0}, floor, true}}, kind(TileKind::Floor)},
        {{{{0, 0}, wall, true}}, kind(TileKind::WallTop)},
    };
    for (const Offset& at : kFaceFloorNeighbours) {
        rules.push_back({{{{0, 0}, wall, true}, {kFaceBelow, floor, false}, {at, floor, true}},
                         kind(TileKind::Wall)});
    }
    return rules;
}

// The conditions of a shape's mask around a cell: each side, and each corner whose sides are
// both set, holds one of `same` where the mask has its bit and none of them where not.
std::vector<Condition> MaskConditions(uint8_t mask, const std::vector<PaintedCell>& same) {
    std::vector<Condition> conditions;
    for (int32_t row = -1; row <= 1; ++row) {
        for (int32_t column = -1; column <= 1; ++column) {
            const Offset at{column, row};
            const uint8_t bit = NeighbourBitOf(at);
            if (bit == 0) continue;
            const bool corner = column != 0 && row != 0;
            const uint8_t sides = NeighbourBitOf({column, 0}) | NeighbourBitOf({0, row});
            if (corner && (mask & sides) != sides) continue;
            conditions.push_back({at, same, (mask & bit) != 0});
        }
    }
    return conditions;
}

// The kit's rules: the floor under every open cell, then one rule per shape that holds exactly
// where a wall cell has the shape's mask. A wall there is any cell painted no open kind, so an
// unpainted cell counts as wall: a set bit of the mask is a neighbour holding none of the open
// paints, a clear one a neighbour holding one of them. No two rules hold on one cell.
std::vector<Rule> KitRules(const TilesetGeometry& geometry) {
    const std::vector<PaintedCell> open = OpenPaints(geometry);
    std::vector<Rule> rules = {{{{{0, 0}, open, true}}, VariantGids(geometry, kKitFloorIndex)}};
    for (int32_t index = 0; index < kBlobMaskCount; ++index) {
        Rule rule{{{{0, 0}, {PaintedCell::Wall}, true}}, VariantGids(geometry, index)};
        for (Condition& c : MaskConditions(KitMaskAt(index), open)) {
            c.Holds = !c.Holds;
            rule.Conditions.push_back(c);
        }
        rules.push_back(rule);
    }
    return rules;
}

std::vector<Rule> PlacementRules(const TilesetGeometry& geometry) {
    return geometry.IsKit() ? KitRules(geometry) : ClassicRules(geometry);
}

// The rules of the kinds on one layer: for each kind one rule per shape, holding on a cell of
// the kind whose mask of the same kind is the shape's; another kind, an unpainted cell or a
// wall is no neighbour of the kind, the map's edge (OverflowBorder) the cell itself.
std::vector<Rule> KindRules(const TilesetGeometry& geometry, TerrainLayer layer) {
    std::vector<Rule> rules;
    for (int32_t k = 0; k < kTerrainCount; ++k) {
        const auto kind = static_cast<Terrain>(k);
        const PaintedCell cell = PaintedCellOf(kind);
        if (PaintKindOf(cell).Layer != layer) continue;
        for (int32_t index = 0; index < kBlobMaskCount; ++index) {
            Rule rule{{{{0, 0}, {cell}, true}},
                      {kFirstGid +
                       TerrainTileId(kind, 0, index, geometry.Columns, geometry.TerrainLayout())}};
            for (const Condition& c : MaskConditions(KitMaskAt(index), {cell}))
                rule.Conditions.push_back(c);
            rules.push_back(rule);
        }
    }
    return rules;
}

// Where each rule sits on the rule map: side by side, top-aligned, one empty column apart so
// that no two rules' cells touch (Tiled takes touching cells for one rule).
struct RuleMapLayout {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<Offset> Origins;  // the cell each rule places its tile into
};

RuleMapLayout LayOut(const std::vector<Rule>& rules) {
    RuleMapLayout layout;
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
        layout.Origins.push_back({x - left, -top});
        x += right - left + 1;
    }
    layout.Columns = x;
    return layout;
}

}  // namespace

int32_t PaintTileId(PaintedCell cell) {
    return static_cast<int32_t>(cell);
}

int32_t PaintKindsOf(const TilesetGeometry& geometry) {
    return PaintKindsOffered(geometry.IsKit());
}

std::optional<PaintedCell> PaintedCellOfTileId(int64_t id) {
    for (int32_t kind = 0; kind < kPaintTiles; ++kind) {
        const auto cell = static_cast<PaintedCell>(kind);
        if (PaintTileId(cell) == id) return cell;
    }
    return std::nullopt;
}

int32_t PaintFirstGid(const TilesetGeometry& geometry) {
    return kFirstGid + geometry.TileCount();
}

Bitmap PaintImage(int32_t tile_size, int32_t kinds) {
    Bitmap image(kinds * tile_size, tile_size);
    for (int32_t id = 0; id < kinds; ++id) {
        const PaintKindInfo& kind = kPaintKinds[static_cast<std::size_t>(id)];
        const int32_t left = id * tile_size, right = left + tile_size - 1;
        image.FillRect(left, 0, right, tile_size - 1, kind.PaintFrame);
        image.FillRect(left + 1, 1, right - 1, tile_size - 2, kind.PaintFill);
    }
    return image;
}

QByteArray PaintTsx(int32_t tile_size, int32_t kinds) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledXml(xml, QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Paint"));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(tile_size));
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(kinds));
    xml.writeAttribute(QStringLiteral("columns"), QString::number(kinds));
    xml.writeStartElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QLatin1String(kPaintImageSource));
    xml.writeAttribute(QStringLiteral("width"), QString::number(kinds * tile_size));
    xml.writeAttribute(QStringLiteral("height"), QString::number(tile_size));
    xml.writeEndElement();
    for (int32_t id = 0; id < kinds; ++id) {
        xml.writeStartElement(QStringLiteral("tile"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id));
        xml.writeAttribute(QStringLiteral("type"),
                           QLatin1String(kPaintKinds[static_cast<std::size_t>(id)].PaintType));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray RulesTxt(const TilesetGeometry& geometry) {
    QByteArray text =
        QByteArray(
            "# Tiled's Map > AutoMap reads this file beside the map: paint walls and floors on\n"
            "# the layer \"") +
        kPaintedLayerName + "\" with " + kPaintSource + ", and the layer \"" + kPlacedLayerName +
        "\" gets the tiles of " + kTilesetSource + ".\n";
    if (geometry.HasTerrain()) {
        text += "# Water, lava and chasms go on the layer \"";
        text += kKindLayers[0].Name;
        text += "\", grass and sand on \"";
        text += kKindLayers[1].Name;
        text += "\", each by its own rules.\n";
    }
    text += QByteArray(kPlacementRulesSource) + "\n";
    if (geometry.HasTerrain()) {
        for (const char* source : kKindRulesSources)
            text += QByteArray(source) + "\n";
    }
    return text;
}

namespace {

// The most alternatives any condition of the rules lists, held or not: the input layers of
// that name the rule map needs.
std::size_t AlternativesOf(const std::vector<Rule>& rules, bool holds) {
    std::size_t most = 1;
    for (const Rule& rule : rules) {
        for (const Condition& c : rule.Conditions) {
            if (c.Holds == holds) most = std::max(most, c.Paints.size());
        }
    }
    return most;
}

QByteArray RuleMapTmx(const TilesetGeometry& geometry, const std::vector<Rule>& rules,
                      const char* output_layer) {
    const RuleMapLayout layout = LayOut(rules);
    const auto cells = static_cast<std::size_t>(layout.Columns * layout.Rows);
    const auto index = [&](Offset origin, Offset at) {
        return static_cast<std::size_t>((origin.Row + at.Row) * layout.Columns + origin.Column +
                                        at.Column);
    };
    std::size_t output_count = 1;
    for (const Rule& rule : rules)
        output_count = std::max(output_count, rule.Outputs.size());
    std::vector<int32_t> regions(cells);
    std::vector<std::vector<int32_t>> inputs(AlternativesOf(rules, true),
                                             std::vector<int32_t>(cells));
    std::vector<std::vector<int32_t>> input_nots(AlternativesOf(rules, false),
                                                 std::vector<int32_t>(cells));
    std::vector<std::vector<int32_t>> outputs(output_count, std::vector<int32_t>(cells));
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Offset origin = layout.Origins[r];
        for (const Condition& c : rules[r].Conditions) {
            const std::size_t i = index(origin, c.At);
            regions[i] = PaintGid(geometry, PaintedCell::Wall);
            for (std::size_t k = 0; k < c.Paints.size(); ++k)
                (c.Holds ? inputs : input_nots)[k][i] = PaintGid(geometry, c.Paints[k]);
        }
        for (std::size_t v = 0; v < rules[r].Outputs.size(); ++v)
            outputs[v][index(origin, {0, 0})] = rules[r].Outputs[v];
    }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    const auto layers =
        static_cast<int32_t>(1 + inputs.size() + input_nots.size() + outputs.size());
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
    for (const std::vector<int32_t>& input : inputs)
        layer(QStringLiteral("input_") + painted, input);
    for (const std::vector<int32_t>& input_not : input_nots)
        layer(QStringLiteral("inputnot_") + painted, input_not);
    for (std::size_t v = 0; v < outputs.size(); ++v)
        layer(QStringLiteral("output%1_").arg(v + 1) + QLatin1String(output_layer), outputs[v]);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

QByteArray PlacementRulesTmx(const TilesetGeometry& geometry) {
    return RuleMapTmx(geometry, PlacementRules(geometry), kPlacedLayerName);
}

QByteArray KindRulesTmx(const TilesetGeometry& geometry, TerrainLayer layer) {
    for (const KindLayerInfo& info : kKindLayers) {
        if (info.Layer == layer) return RuleMapTmx(geometry, KindRules(geometry, layer), info.Name);
    }
    return {};
}

namespace {

QByteArray PaintedMap(const TilesetGeometry& geometry, const PaintedGrid& painted,
                      const std::vector<int32_t>& placed_gids, bool placed) {
    std::vector<int32_t> paint;
    paint.reserve(painted.Cells.size());
    for (const PaintedCell cell : painted.Cells)
        paint.push_back(PaintGid(geometry, cell));
    const auto kind_layers = static_cast<int32_t>(geometry.HasTerrain() ? kKindLayers.size() : 0);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartTiledMap(xml, painted.Columns, painted.Rows, geometry.TileSize, 2 + kind_layers);
    WriteTilesetReference(xml, kFirstGid, QLatin1String(kTilesetSource));
    WriteTilesetReference(xml, PaintFirstGid(geometry), QLatin1String(kPaintSource));
    WriteTileLayer(xml, 1, QLatin1String(kPaintedLayerName), painted.Columns, painted.Rows,
                   CsvRows(painted.Columns, painted.Rows, paint));
    WriteTileLayer(xml, 2, QLatin1String(kPlacedLayerName), painted.Columns, painted.Rows,
                   CsvRows(painted.Columns, painted.Rows, placed_gids));
    // The kinds above the walls' layer: a kind's cell holds the floor there, and no wall
    // reaches into another cell, so each shows where it lies.
    for (int32_t k = 0; k < kind_layers; ++k) {
        const KindLayerInfo& info = kKindLayers[static_cast<std::size_t>(k)];
        std::vector<int32_t> gids(painted.Cells.size(), 0);
        if (placed) {
            const std::vector<int32_t> ids =
                KindLayerIds(painted, info.Layer, geometry.Columns, geometry.TerrainLayout());
            for (std::size_t i = 0; i < ids.size(); ++i)
                gids[i] = ids[i] < 0 ? 0 : kFirstGid + ids[i];
        }
        WriteTileLayer(xml, 3 + k, QLatin1String(info.Name), painted.Columns, painted.Rows,
                       CsvRows(painted.Columns, painted.Rows, gids));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted) {
    return PaintedMap(geometry, painted, std::vector<int32_t>(painted.Cells.size(), 0), false);
}

QByteArray PaintedMapTmx(const TilesetGeometry& geometry, const PaintedGrid& painted,
                         const RoomMap& placed) {
    std::vector<int32_t> gids;
    gids.reserve(placed.Cells.size());
    for (const int32_t id : placed.Cells)
        gids.push_back(kFirstGid + id);
    return PaintedMap(geometry, painted, gids, true);
}

RoomMap PaintIds(const PaintedGrid& painted, int32_t kinds) {
    RoomMap ids{painted.Columns, painted.Rows, {}};
    ids.Cells.reserve(painted.Cells.size());
    for (const PaintedCell cell : painted.Cells)
        ids.Cells.push_back(OfferedPaintId(cell, kinds));
    return ids;
}

std::string PaintTilesetJson(int32_t tile_size, int32_t first_gid, int32_t kinds) {
    const auto number = [](int32_t n) { return std::to_string(n); };
    std::string tiles;
    for (int32_t id = 0; id < kinds; ++id) {
        tiles += "    {\"id\": " + number(id) + ", \"type\": \"" +
                 kPaintKinds[static_cast<std::size_t>(id)].PaintType + "\"}" +
                 (id + 1 < kinds ? ",\n" : "\n");
    }
    return "{\"firstgid\": " + number(first_gid) +
           ", \"name\": \"Paint\", \"tilewidth\": " + number(tile_size) +
           ", \"tileheight\": " + number(tile_size) + ",\n" +
           "  \"spacing\": 0, \"margin\": 0, \"tilecount\": " + number(kinds) +
           ", \"columns\": " + number(kinds) + ",\n" + "  \"image\": \"" + kPaintImageSource +
           "\", \"imagewidth\": " + number(kinds * tile_size) +
           ", \"imageheight\": " + number(tile_size) + ",\n" + "  \"tiles\": [\n" + tiles + "  ]}";
}

}  // namespace tessarine
