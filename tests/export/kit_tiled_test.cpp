// The terrain kit in Tiled's files: the Wang set of Tileset.tsx (and of the tileset a map
// embeds) says of every kit tile what its mask says, placed maps are Wang tilings, and the
// Automapping rules give every neighbourhood of a wall cell the shape of its mask.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamReader>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/automap_files.h"
#include "export/export_plan.h"
#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/terrain_kinds.h"
#include "map/terrain_layout.h"
#include "map/terrain_placement.h"
#include "support/neighbourhood_map.h"
#include "support/planned_export.h"
#include "support/tiled_reading.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using exporttest::PlanTileset;
using exporttest::ReadTileset;
using exporttest::ReadTsx;

constexpr Look kKitLooks[] = {Look::ThreeQuarter, Look::TopDown};
using WangId = std::array<int, 8>;
constexpr int kWall = 1, kFloor = 2;

std::map<QString, QByteArray> KitFiles(Look look, int32_t variants, bool rules = false) {
    TilesetOptions options;
    options.Variants = variants;
    options.TileLook = look;
    if (rules) options.Formats.Set(ExportFormat::AutomapRules);
    return FilesByName(PlanTileset(DocumentAt(16), 3, options));
}

// What a TSX says of its tiles and its Wang sets.
struct TsxWang {
    std::map<int, QString> Types;
    std::map<int, int> Masks;  // the int property "mask"
    int Sets = 0;
    QString SetName, SetType;
    QStringList Colours;
    std::map<int, WangId> Ids;  // by tile id
};

WangId ParseWangId(const QString& text) {
    WangId id{};
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 8) return {-1};
    for (int i = 0; i < 8; ++i)
        id[static_cast<std::size_t>(i)] = parts[i].toInt();
    return id;
}

TsxWang ReadTsxWang(const QByteArray& bytes) {
    TsxWang read;
    QXmlStreamReader xml(bytes);
    int tile = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto text = [&](const char* name) { return a.value(QLatin1String(name)).toString(); };
        if (xml.name() == QLatin1String("tile")) {
            tile = text("id").toInt();
            read.Types[tile] = text("type");
        } else if (xml.name() == QLatin1String("property") && text("name") == "mask") {
            EXPECT_EQ(text("type"), "int");
            read.Masks[tile] = text("value").toInt();
        } else if (xml.name() == QLatin1String("wangset")) {
            ++read.Sets;
            read.SetName = text("name");
            read.SetType = text("type");
        } else if (xml.name() == QLatin1String("wangcolor")) {
            read.Colours << text("name");
        } else if (xml.name() == QLatin1String("wangtile")) {
            EXPECT_TRUE(
                read.Ids.emplace(text("tileid").toInt(), ParseWangId(text("wangid"))).second)
                << "tile " << text("tileid").toStdString() << " twice";
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return read;
}

// Tiled's order of a Wang id, top first and clockwise, as steps from the tile.
constexpr Offset kWangOrder[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                  {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

// A side is Wall where the neighbour across it is wall; a corner where all three cells around
// it besides the tile are wall.
WangId WangIdOfMask(int mask) {
    const auto wall = [&](Offset at) { return (mask & NeighbourBitOf(at)) != 0; };
    WangId id{};
    for (std::size_t i = 0; i < 8; ++i) {
        const Offset at = kWangOrder[i];
        const bool corner_wall = wall(at) && wall({at.Column, 0}) && wall({0, at.Row});
        id[i] = (at.Column == 0 || at.Row == 0 ? wall(at) : corner_wall) ? kWall : kFloor;
    }
    return id;
}

TEST(KitInTiled, EveryKitTilesWangIdIsWhatItsMaskSays) {
    for (const Look look : kKitLooks) {
        for (const int32_t variants : {1, 3}) {
            SCOPED_TRACE(std::string(LookName(look)) + ", " + std::to_string(variants));
            const TsxWang tsx = ReadTsxWang(KitFiles(look, variants).at("Tileset.tsx"));
            ASSERT_EQ(tsx.Sets, 1);
            EXPECT_EQ(tsx.SetType, "mixed");
            EXPECT_EQ(tsx.Colours, (QStringList{"Wall", "Floor"}));
            // The walls' set holds the walls' tiles; the kinds' tiles below them are in none.
            std::map<int, QString> walls;
            for (const auto& [tile, type] : tsx.Types) {
                if (type == "top" || type == "face" || type == "floor") {
                    walls[tile] = type;
                } else {
                    EXPECT_EQ(tsx.Ids.count(tile), 0u) << type.toStdString() << " tile " << tile;
                }
            }
            ASSERT_EQ(walls.size(), static_cast<std::size_t>(48 * variants));
            std::map<int, int> variants_of_mask;
            for (const auto& [tile, type] : walls) {
                SCOPED_TRACE("tile " + std::to_string(tile) + ", " + type.toStdString());
                const auto in_set = tsx.Ids.find(tile);
                if (type == "floor") {
                    ASSERT_NE(in_set, tsx.Ids.end());
                    EXPECT_EQ(in_set->second, (WangId{2, 2, 2, 2, 2, 2, 2, 2}));
                    continue;
                }
                const int mask = tsx.Masks.at(tile);
                ++variants_of_mask[mask];
                if (mask == 0) {
                    // The lone wall cell would be Floor all round, the floor's twin.
                    EXPECT_EQ(in_set, tsx.Ids.end());
                    continue;
                }
                ASSERT_NE(in_set, tsx.Ids.end());
                EXPECT_EQ(in_set->second, WangIdOfMask(mask)) << "mask " << mask;
            }
            EXPECT_EQ(tsx.Ids.size(), static_cast<std::size_t>(47 * variants));
            EXPECT_EQ(variants_of_mask.size(), 47u);
            for (const auto& [mask, count] : variants_of_mask)
                EXPECT_EQ(count, variants) << "mask " << mask;
        }
    }
}

// Below the walls' tiles, each kind's shapes: typed and named by their kind, water, lava and
// chasm solid with the whole tile as their shape, grass and sand not; the first frame of each
// water and lava shape carries the shape's frames in order, each shown as long as the document
// says.
TEST(KitInTiled, TheKindsTilesSayTheirKindCollisionAndFrames) {
    const int32_t variants = 2;
    const ReadTileset tsx = ReadTsx(KitFiles(Look::ThreeQuarter, variants).at("Tileset.tsx"));
    const TerrainParameters params;
    for (int32_t k = 0; k < kTerrainCount; ++k) {
        const auto kind = static_cast<Terrain>(k);
        const PaintKindInfo& info = PaintKindOf(PaintedCellOf(kind));
        for (int32_t index = 0; index < kBlobMaskCount; ++index) {
            for (int32_t frame = 0; frame < TerrainFramesOf(kind, params); ++frame) {
                SCOPED_TRACE(std::string(info.Name) + ", shape " + std::to_string(index) +
                             ", frame " + std::to_string(frame));
                const auto id =
                    static_cast<std::size_t>(TerrainTileId(kind, frame, index, variants, params));
                ASSERT_LT(id, tsx.Types.size());
                EXPECT_EQ(tsx.Types[id], info.Name);
                EXPECT_EQ(tsx.Kinds[id], info.Name);
                EXPECT_EQ(tsx.Solid[id], info.Solid ? 1 : 0);
                EXPECT_EQ(tsx.Shapes[id], info.Solid ? "0,0,16,16" : "");
                const auto animation = tsx.Animations.find(static_cast<int>(id));
                if (frame > 0 || !IsAnimated(kind)) {
                    EXPECT_EQ(animation, tsx.Animations.end());
                    continue;
                }
                ASSERT_NE(animation, tsx.Animations.end());
                std::vector<std::pair<int, int>> expected;
                for (int32_t f = 0; f < params.FrameCount; ++f)
                    expected.emplace_back(TerrainTileId(kind, f, index, variants, params),
                                          params.FrameMilliseconds);
                EXPECT_EQ(animation->second, expected);
            }
        }
    }
    EXPECT_EQ(tsx.Animations.size(), 2u * kBlobMaskCount);
}

TEST(KitInTiled, TheTilesetAMapEmbedsHasTheSameWangSet) {
    const auto files = KitFiles(Look::ThreeQuarter, 2);
    const TsxWang tsx = ReadTsxWang(files.at("Tileset.tsx"));
    const QJsonObject tileset =
        exporttest::ReadJson(files.at("Room.tmj"))["tilesets"].toArray()[0].toObject();
    const QJsonArray sets = tileset["wangsets"].toArray();
    ASSERT_EQ(sets.size(), 1);
    const QJsonObject set = sets[0].toObject();
    EXPECT_EQ(set["name"].toString(), tsx.SetName);
    EXPECT_EQ(set["type"].toString(), "mixed");
    QStringList colours;
    for (const QJsonValue colour : set["colors"].toArray())
        colours << colour["name"].toString();
    EXPECT_EQ(colours, tsx.Colours);
    std::map<int, WangId> ids;
    for (const QJsonValue tile : set["wangtiles"].toArray()) {
        WangId id{};
        const QJsonArray values = tile["wangid"].toArray();
        ASSERT_EQ(values.size(), 8);
        for (int i = 0; i < 8; ++i)
            id[static_cast<std::size_t>(i)] = values[i].toInt();
        ids[tile["tileid"].toInt()] = id;
    }
    EXPECT_EQ(ids, tsx.Ids);
    // The classic tileset has none.
    TilesetOptions classic;
    const auto classic_files = FilesByName(PlanTileset(DocumentAt(16), 3, classic));
    EXPECT_EQ(ReadTsxWang(classic_files.at("Tileset.tsx")).Sets, 0);
    EXPECT_FALSE(exporttest::ReadJson(classic_files.at("Room.tmj"))["tilesets"]
                     .toArray()[0]
                     .toObject()
                     .contains("wangsets"));
}

// Tiled's terrain brush takes a map for one of its own when every two cells that touch agree
// on the colour of the side or corner between them: every map the kit places is one.
TEST(KitInTiled, NeighbouringPlacedCellsAgreeOnEverySideAndCornerTheyShare) {
    constexpr int32_t variants = 2;
    const TsxWang tsx = ReadTsxWang(KitFiles(Look::ThreeQuarter, variants).at("Tileset.tsx"));
    const PaintedGrid painted = maptest::AllNeighbourhoods();
    const RoomMap placed = KitTiles(painted, variants, 8);
    // From a cell to the one right of it, below it, below right and below left: each pair's
    // shared places, as positions in the Wang ids of the first cell and of the second.
    struct Shared {
        Offset To;
        std::vector<std::pair<int, int>> Places;
    };
    const Shared pairs[] = {{{1, 0}, {{1, 7}, {2, 6}, {3, 5}}},
                            {{0, 1}, {{5, 7}, {4, 0}, {3, 1}}},
                            {{1, 1}, {{3, 7}}},
                            {{-1, 1}, {{5, 1}}}};
    int compared = 0, skipped = 0;
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column) {
            const auto a = tsx.Ids.find(placed.At(column, row));
            if (a == tsx.Ids.end()) {
                ++skipped;
                EXPECT_EQ(KitIndexOfTileId(placed.At(column, row), variants), KitIndexOf(0));
                continue;
            }
            for (const Shared& pair : pairs) {
                const int32_t c = column + pair.To.Column, r = row + pair.To.Row;
                if (c < 0 || r < 0 || c >= painted.Columns || r >= painted.Rows) continue;
                const auto b = tsx.Ids.find(placed.At(c, r));
                if (b == tsx.Ids.end()) continue;
                for (const auto& [from, to] : pair.Places) {
                    ++compared;
                    EXPECT_EQ(a->second[static_cast<std::size_t>(from)],
                              b->second[static_cast<std::size_t>(to)])
                        << column << "," << row << " and " << c << "," << r;
                }
            }
        }
    }
    // 6400 cells, 8 places shared with the cells after them, less the map's last row and
    // column and the lone wall cells.
    EXPECT_GT(compared, 40000);
    EXPECT_GT(skipped, 0) << "the neighbourhoods hold lone wall cells";
}

// The rule map's layers by name, each cell's global id row by row, and its properties.
using RuleMap = exporttest::MapLayers;
using exporttest::ReadTmxLayers;

// One rule as Tiled finds it: a group of touching cells on "regions", what each cell must and
// must not hold, and the tile each output layer places, as steps from the cell placed into.
struct ReadRule {
    // The paints a cell must hold one of, or none of.
    std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> Must, MustNot;
    std::vector<int32_t> Outputs;  // by variant
    int32_t Cells = 0;
};

std::vector<ReadRule> RulesOf(const RuleMap& map, int32_t variants,
                              const QString& output_layer = QStringLiteral("Tiles")) {
    const std::vector<int32_t>& regions = map.Layers.at("regions");
    std::vector<bool> seen(regions.size());
    std::vector<ReadRule> rules;
    for (std::size_t start = 0; start < regions.size(); ++start) {
        if (regions[start] == 0 || seen[start]) continue;
        std::vector<std::size_t> cells = {start}, todo = {start};
        seen[start] = true;
        while (!todo.empty()) {
            const std::size_t i = todo.back();
            todo.pop_back();
            const int32_t c = static_cast<int32_t>(i) % map.Width;
            const int32_t r = static_cast<int32_t>(i) / map.Width;
            for (const Offset step : {Offset{1, 0}, Offset{-1, 0}, Offset{0, 1}, Offset{0, -1}}) {
                const int32_t nc = c + step.Column, nr = r + step.Row;
                if (nc < 0 || nr < 0 || nc >= map.Width || nr >= map.Height) continue;
                const auto n = static_cast<std::size_t>(nr * map.Width + nc);
                if (regions[n] == 0 || seen[n]) continue;
                seen[n] = true;
                cells.push_back(n);
                todo.push_back(n);
            }
        }
        // The cell placed into: the one every output layer fills.
        std::size_t origin = regions.size();
        for (const std::size_t i : cells) {
            if (map.Layers.at("output1_" + output_layer)[i] != 0) {
                EXPECT_EQ(origin, regions.size()) << "a rule places two cells";
                origin = i;
            }
        }
        if (origin == regions.size()) {
            ADD_FAILURE() << "a rule places nothing";
            continue;
        }
        ReadRule rule;
        rule.Cells = static_cast<int32_t>(cells.size());
        const int32_t oc = static_cast<int32_t>(origin) % map.Width;
        const int32_t orow = static_cast<int32_t>(origin) / map.Width;
        for (const std::size_t i : cells) {
            const std::pair<int32_t, int32_t> at{static_cast<int32_t>(i) % map.Width - oc,
                                                 static_cast<int32_t>(i) / map.Width - orow};
            for (const std::vector<int>& input : map.Named.at("input_Painted")) {
                if (const int32_t gid = input[i]) rule.Must[at].insert(gid);
            }
            for (const std::vector<int>& input_not : map.Named.at("inputnot_Painted")) {
                if (const int32_t gid = input_not[i]) rule.MustNot[at].insert(gid);
            }
        }
        for (int32_t v = 1; v <= variants; ++v) {
            const std::vector<int32_t>& output =
                map.Layers.at("output" + QString::number(v) + "_" + output_layer);
            rule.Outputs.push_back(output[origin]);
            for (const std::size_t i : cells)
                EXPECT_TRUE(i == origin || output[i] == 0) << "a rule places two cells";
        }
        rules.push_back(rule);
    }
    return rules;
}

// The 47 shape rules and the floor's: every neighbourhood of a wall cell, its walls painted or
// left unpainted (which counts as wall), matches exactly one rule, the one that places the
// shape of its mask in every variant; a floor cell matches the floor's.
TEST(KitInTiled, TheAutomappingRulesPlaceTheShapeOfEveryNeighbourhood) {
    constexpr int32_t variants = 3;
    const auto files = KitFiles(Look::ThreeQuarter, variants, true);
    EXPECT_EQ(files.at("Placement_rules.tmx"),
              KitFiles(Look::TopDown, variants, true).at("Placement_rules.tmx"))
        << "the looks place the same shapes with the same ids";
    const RuleMap map = ReadTmxLayers(files.at("Placement_rules.tmx"));
    EXPECT_EQ(map.Properties, (std::map<QString, QString>{{"OverflowBorder", "true"}}));
    // One input layer and one inputnot layer for each kind a wall sees as floor: the floor and
    // the five kinds on it.
    std::vector<QString> layers = {"regions"};
    layers.insert(layers.end(), 6, "input_Painted");
    layers.insert(layers.end(), 6, "inputnot_Painted");
    for (int32_t v = 1; v <= variants; ++v)
        layers.push_back(QString("output%1_Tiles").arg(v));
    EXPECT_EQ(map.Order, layers);
    const std::vector<ReadRule> rules = RulesOf(map, variants);
    ASSERT_EQ(rules.size(), 48u);

    const TilesetGeometry geometry = WithTerrain({16, variants, 0, Look::ThreeQuarter});
    const int32_t wall = PaintFirstGid(geometry) + PaintTileId(PaintedCell::Wall);
    const int32_t floor = PaintFirstGid(geometry) + PaintTileId(PaintedCell::Floor);
    // Whether a rule holds on a 3 x 3 neighbourhood, cells as gids by step from the centre.
    const auto holds = [](const ReadRule& rule, const auto& gid_at) {
        for (const auto& [at, gids] : rule.Must) {
            if (gids.count(gid_at(at)) == 0) return false;
        }
        for (const auto& [at, gids] : rule.MustNot) {
            if (gids.count(gid_at(at)) != 0) return false;
        }
        return true;
    };
    for (const ReadRule& rule : rules) {
        EXPECT_EQ(static_cast<std::size_t>(rule.Cells), rule.Must.size() + rule.MustNot.size())
            << "a cell of a rule without a condition, or with two";
        for (const auto* conditions : {&rule.Must, &rule.MustNot}) {
            for (const auto& condition : *conditions) {
                const auto [column, row] = condition.first;
                EXPECT_TRUE(std::abs(column) <= 1 && std::abs(row) <= 1) << "beyond the neighbours";
            }
        }
    }
    std::set<int32_t> shapes_placed;
    // Every kind that lies on the floor is as open to a wall as the floor itself.
    for (const PaintedCell open : {PaintedCell::Floor, PaintedCell::Water, PaintedCell::Sand})
        for (int32_t n = -1; n < 256; ++n) {
            const int32_t open_gid =
                open == PaintedCell::Floor ? floor : PaintFirstGid(geometry) + PaintTileId(open);
            for (const bool unpainted : {false, true}) {
                SCOPED_TRACE("neighbourhood " + std::to_string(n) +
                             (unpainted ? ", unpainted" : "") + ", open " + PaintKindOf(open).Name);
                const auto gid_at = [&](std::pair<int32_t, int32_t> at) {
                    if (at == std::pair{0, 0}) return n < 0 ? open_gid : wall;
                    if ((n & NeighbourBitOf({at.first, at.second})) == 0) return open_gid;
                    return unpainted ? 0 : wall;
                };
                std::vector<const ReadRule*> matched;
                for (const ReadRule& rule : rules) {
                    if (holds(rule, gid_at)) matched.push_back(&rule);
                }
                ASSERT_EQ(matched.size(), 1u);
                const int32_t index =
                    n < 0 ? kKitFloorIndex : KitIndexOf(ReducedMask(static_cast<uint8_t>(n)));
                for (int32_t v = 1; v <= variants; ++v) {
                    const int32_t placed = matched[0]->Outputs[static_cast<std::size_t>(v - 1)];
                    EXPECT_EQ(placed, kFirstGid + KitTileId(index, v, variants)) << "variant " << v;
                }
                shapes_placed.insert(index);
            }
        }
    EXPECT_EQ(shapes_placed.size(), 48u);
}

// The kinds' rules: on each kind's layer, every neighbourhood of a cell of the kind (its
// neighbours of the kind or of anything else: floor, wall, another kind, nothing painted)
// matches exactly one rule, which places the kind's shape of the mask of its own kind; a cell
// of any other kind matches none.
TEST(KitInTiled, TheKindsRulesPlaceEachKindsShapeOnItsLayer) {
    constexpr int32_t variants = 2;
    const auto files = KitFiles(Look::ThreeQuarter, variants, true);
    const QStringList listed = QString::fromUtf8(files.at("rules.txt")).split('\n');
    const TilesetGeometry geometry = WithTerrain({16, variants, 0, Look::ThreeQuarter});
    const auto paint = [&](PaintedCell cell) {
        return PaintFirstGid(geometry) + PaintTileId(cell);
    };
    for (std::size_t l = 0; l < kKindLayers.size(); ++l) {
        const KindLayerInfo& layer = kKindLayers[l];
        SCOPED_TRACE(layer.Name);
        EXPECT_TRUE(listed.contains(kKindRulesSources[l]));
        const RuleMap map = ReadTmxLayers(files.at(kKindRulesSources[l]));
        EXPECT_EQ(map.Properties, (std::map<QString, QString>{{"OverflowBorder", "true"}}));
        const std::vector<ReadRule> rules = RulesOf(map, 1, layer.Name);
        for (int32_t k = 0; k < kTerrainCount; ++k) {
            const auto kind = static_cast<Terrain>(k);
            const PaintedCell cell = PaintedCellOf(kind);
            const bool on_layer = PaintKindOf(cell).Layer == layer.Layer;
            SCOPED_TRACE(PaintKindOf(cell).Name);
            for (const int32_t other :
                 {0, paint(PaintedCell::Floor), paint(PaintedCell::Wall),
                  paint(cell == PaintedCell::Grass ? PaintedCell::Lava : PaintedCell::Grass)}) {
                for (int32_t n = 0; n < 256; ++n) {
                    const auto gid_at = [&](std::pair<int32_t, int32_t> at) {
                        if (at == std::pair{0, 0}) return paint(cell);
                        return (n & NeighbourBitOf({at.first, at.second})) ? paint(cell) : other;
                    };
                    std::vector<const ReadRule*> matched;
                    for (const ReadRule& rule : rules) {
                        bool holds = true;
                        for (const auto& [at, gids] : rule.Must)
                            holds = holds && gids.count(gid_at(at)) != 0;
                        for (const auto& [at, gids] : rule.MustNot)
                            holds = holds && gids.count(gid_at(at)) == 0;
                        if (holds) matched.push_back(&rule);
                    }
                    if (!on_layer) {
                        EXPECT_TRUE(matched.empty()) << n;
                        continue;
                    }
                    ASSERT_EQ(matched.size(), 1u) << "neighbourhood " << n << ", other " << other;
                    const int32_t index = KitIndexOf(ReducedMask(static_cast<uint8_t>(n)));
                    EXPECT_EQ(matched[0]->Outputs[0],
                              kFirstGid +
                                  TerrainTileId(kind, 0, index, variants, geometry.TerrainLayout()))
                        << "neighbourhood " << n;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
