#include "export/ldtk_files.h"

#include <QUuid>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/automap_files.h"
#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"
#include "model/number_text.h"

namespace tessarine {

namespace {

// Written twice by LdtkProject, as the header's appVersion and as jsonVersion, so both places name
// the same format version.
constexpr char kJsonVersion[] = "1.5.3";
constexpr char kTilesetName[] = "Tileset";
constexpr char kRuleGroupName[] = "Placement";

// Every uid of the project, unique across it as LDtk's one counter makes them; 0 stays
// unused, as some readers take a tileset uid of 0 for none.
constexpr int32_t kTilesetUid = 1;
// The layer definition and the level's layer instance both carry this uid, which is how the
// instance finds its definition.
constexpr int32_t kLayerUid = 2;
constexpr int32_t kRuleGroupUid = 3;
// Rule i of PlacementRules gets uid 4 + i and the level takes the next one. With six rules the
// rules are 4 to 9, the level is 10 and nextUid is 11. A new fixed uid has to go below this one
// and push it up.
constexpr int32_t kFirstRuleUid = 4;

// Pattern cells, as LDtk reads them: 0 any cell, v a cell of value v, -v a cell of any other
// value or none.
constexpr int32_t kAnyCell = 0;
constexpr int32_t kFloorCell = kLdtkFloorValue;
constexpr int32_t kWallCell = kLdtkWallValue;
constexpr int32_t kNoFloorCell = -kLdtkFloorValue;

// One rule of the group: the tiles it picks from (one per variant) and its pattern, row by
// row around the cell. A pattern that looks at the cell alone is one cell wide, as LDtk
// itself stores it.
struct Rule {
    std::vector<int32_t> Tiles;
    int32_t Size;                  // 1 or 3
    // Slots that an initialiser leaves out are zero, which is kAnyCell, so a partly filled pattern
    // puts no condition on the other cells.
    std::array<int32_t, 9> Cells;  // Size x Size of them used

    // Where the pattern cell at (dx, dy) from the rule's cell lies in Cells.
    std::size_t Index(int32_t dx, int32_t dy) const {
        // Offsets run from -radius to radius, and anything beyond that would index another cell or
        // leave the array. With Size 3, (0, 0) gives 1 * 3 + 0 + 1 = 4, the middle, and (1, 1)
        // gives 2 * 3 + 1 + 1 = 8, the last. With Size 1 the radius is 0 and (0, 0) gives 0.
        const int32_t radius = Size / 2;
        return static_cast<std::size_t>((dy + radius) * Size + dx + radius);
    }
    int32_t At(int32_t dx, int32_t dy) const { return Cells[Index(dx, dy)]; }
};

std::vector<int32_t> ClassicTiles(TileKind kind, const TilesetGeometry& g) {
    std::vector<int32_t> tiles;
    for (int32_t variant = 1; variant <= g.Columns; ++variant)
        tiles.push_back(TileId(kind, variant, g.Columns));
    return tiles;
}

std::vector<int32_t> KitTilesOf(int32_t index, const TilesetGeometry& g) {
    std::vector<int32_t> tiles;
    for (int32_t variant = 1; variant <= g.Columns; ++variant)
        tiles.push_back(KitTileId(index, variant, g.Columns));
    return tiles;
}

Rule CellRule(std::vector<int32_t> tiles, int32_t cell) {
    return {std::move(tiles), 1, {cell}};
}

Rule FaceRule(Offset floor, const TilesetGeometry& g) {
    Rule rule{ClassicTiles(TileKind::Wall, g), 3, {}};
    rule.Cells.fill(kAnyCell);
    rule.Cells[rule.Index(0, 0)] = kWallCell;
    rule.Cells[rule.Index(kFaceBelow.Column, kFaceBelow.Row)] = kNoFloorCell;
    rule.Cells[rule.Index(floor.Column, floor.Row)] = kFloorCell;
    return rule;
}

// The rule of a kit shape: a wall cell whose mask is the shape's. A side is wall where its
// bit is set and floor where it is clear; a corner counts only where both sides beside it
// are wall (ReducedMask), and is then wall or floor by its bit. "Wall" is no floor, so an
// empty cell and the outside read as wall here as in every other rule of the group.
Rule ShapeRule(int32_t index, const TilesetGeometry& g) {
    const uint8_t mask = KitMaskAt(index);
    Rule rule{KitTilesOf(index, g), 3, {}};
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const uint8_t bit = NeighbourBitOf({dx, dy});
            const uint8_t sides =
                static_cast<uint8_t>(NeighbourBitOf({dx, 0}) | NeighbourBitOf({0, dy}));
            int32_t cell = kWallCell;  // the cell itself
            if (bit != 0 && dx != 0 && dy != 0 && (mask & sides) != sides) {
                cell = kAnyCell;  // a corner the mask drops
            } else if (bit != 0) {
                cell = (mask & bit) != 0 ? kNoFloorCell : kFloorCell;
            }
            rule.Cells[rule.Index(dx, dy)] = cell;
        }
    }
    return rule;
}

// In the order LDtk tries them: the first that matches a cell places its tile. The kit's
// shape rules are disjoint (a cell has one mask), so their order is the shapes'.
std::vector<Rule> PlacementRules(const TilesetGeometry& g) {
    if (g.IsKit()) {
        std::vector<Rule> rules = {CellRule(KitTilesOf(kKitFloorIndex, g), kFloorCell)};
        for (int32_t index = 0; index < kBlobMaskCount; ++index)
            rules.push_back(ShapeRule(index, g));
        return rules;
    }
    std::vector<Rule> rules = {CellRule(ClassicTiles(TileKind::Floor, g), kFloorCell)};
    for (const Offset floor : kFaceFloorNeighbours)
        rules.push_back(FaceRule(floor, g));
    rules.push_back(CellRule(ClassicTiles(TileKind::WallTop, g), kWallCell));
    return rules;
}

// The shadow's rules (map/shadow_shapes.h), one per shape: a floor cell whose casters are no
// floor where the shape's mask has their bit and floor where not; the other cells any. They are
// disjoint, and a floor cell without a wall toward the light matches none.
std::vector<Rule> ShadowRules(const TilesetGeometry& g) {
    std::vector<Rule> rules;
    const std::vector<uint8_t> masks = ShadowMasks(g.ShadowCasters);
    for (std::size_t shape = 0; shape < masks.size(); ++shape) {
        Rule rule{{KitShadowTileId(static_cast<int32_t>(shape), g.Columns)}, 3, {}};
        rule.Cells.fill(kAnyCell);
        rule.Cells[rule.Index(0, 0)] = kFloorCell;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const uint8_t bit = NeighbourBitOf({dx, dy});
                if ((g.ShadowCasters & bit) == 0) continue;
                rule.Cells[rule.Index(dx, dy)] =
                    (masks[shape] & bit) != 0 ? kNoFloorCell : kFloorCell;
            }
        }
        rules.push_back(rule);
    }
    return rules;
}

// Anything that isn't Floor becomes the wall value, so a cell of the painting has either value 1
// or value 2 and never 0, which would mean an empty cell.
int32_t ValueOf(PaintedCell cell) {
    return cell == PaintedCell::Floor ? kLdtkFloorValue : kLdtkWallValue;
}

// LDtk's match, with every cell outside the level read as a wall.
bool Matches(const Rule& rule, const PaintedGrid& painted, int32_t column, int32_t row) {
    // At the edge of the level a 3 x 3 pattern asks the painting for cells one step outside it, so
    // PaintedGrid::At has to accept such positions.
    const int32_t radius = rule.Size / 2;
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            const int32_t want = rule.At(dx, dy);
            if (want == kAnyCell) continue;
            const int32_t value = ValueOf(painted.At(column + dx, row + dy));
            // A positive want must be equal to the value and a negative one must differ from it.
            // For want -2, a floor (2) fails because 2 == 2, while a wall (1) passes. One failing
            // cell rejects the whole pattern.
            if (want > 0 ? value != want : value == -want) return false;
        }
    }
    return true;
}

// Takes 64 bits so that pixel sizes and cell indices go through the same helper as the 32-bit
// values.
std::string Num(int64_t value) {
    return std::to_string(value);
}

// Nothing is escaped, so the text must hold no quote, backslash or control character. The fixed
// names here meet that, and a level's name does as long as it is an identifier, as LdtkLevel asks.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Fixed per object, so the same export always writes the same file and a project exported
// again keeps its identities in LDtk and in version control.
std::string Iid(const std::string& what) {
    // A version 5 UUID is a hash of this namespace and the name, so changing either the namespace
    // or a caller's prefix gives the objects new identities. The prefixes "project ", "level ",
    // "layer " and "world " keep apart the ids of objects that share one level name.
    static const QUuid kNamespace(QStringLiteral("{6f1d8a52-3c47-4e0b-9a61-2b7d5e3f8c14}"));
    return QUuid::createUuidV5(kNamespace, QString::fromStdString(what))
        .toString(QUuid::WithoutBraces)
        .toStdString();
}

std::string IntArray(const std::vector<int32_t>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ",";
        out += Num(values[i]);
    }
    return out + "]";
}

std::string RuleJson(const Rule& rule, int32_t uid) {
    std::string tiles;
    for (const int32_t id : rule.Tiles) {
        if (!tiles.empty()) tiles += ",";
        tiles += "[" + Num(id) + "]";
    }
    const std::vector<int32_t> pattern(rule.Cells.begin(),
                                       rule.Cells.begin() + rule.Size * rule.Size);
    return "\t\t\t\t\t{\"uid\": " + Num(uid) + ", \"active\": true, \"size\": " + Num(rule.Size) +
           ", \"tileRectsIds\": [" + tiles +
           "], \"alpha\": 1, \"chance\": 1, "
           "\"breakOnMatch\": true, \"pattern\": " +
           IntArray(pattern) +
           ", \"flipX\": false, \"flipY\": false, \"xModulo\": 1, \"yModulo\": 1, "
           "\"xOffset\": 0, \"yOffset\": 0, \"tileXOffset\": 0, \"tileYOffset\": 0, "
           "\"tileRandomXMin\": 0, \"tileRandomXMax\": 0, \"tileRandomYMin\": 0, "
           "\"tileRandomYMax\": 0, \"checker\": \"None\", \"tileMode\": \"Single\", "
           "\"pivotX\": 0, \"pivotY\": 0, \"outOfBoundsValue\": " +
           Num(kLdtkWallValue) +
           ", \"invalidated\": false, \"perlinActive\": false, \"perlinSeed\": " + Num(uid) +
           ", \"perlinScale\": 0.2, \"perlinOctaves\": 2}";
}

std::string RuleLines(const std::vector<Rule>& rules, int32_t first_uid) {
    std::string rule_lines;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) rule_lines += ",\n";
        rule_lines += RuleJson(rules[i], first_uid + static_cast<int32_t>(i));
    }
    return rule_lines;
}

// The uids of the layer "Shadows", after the placement's rules: the layer, its rule group and
// its rules.
struct ShadowUids {
    int32_t Layer, Group, FirstRule;
};
ShadowUids ShadowUidsAfter(const std::vector<Rule>& placement) {
    const int32_t layer = kFirstRuleUid + static_cast<int32_t>(placement.size());
    return {layer, layer + 1, layer + 2};
}

// What every layer definition starts with: its type, name and uid, and the settings LDtk
// writes the same for all of ours.
std::string LayerDefHead(const TilesetGeometry& g, std::string_view type, std::string_view name,
                         int32_t uid) {
    return "\t\t\t{\n"
           "\t\t\t\t\"__type\": " +
           Quoted(std::string(type)) + ", \"identifier\": " + Quoted(std::string(name)) +
           ", \"type\": " + Quoted(std::string(type)) + ", \"uid\": " + Num(uid) +
           ", \"doc\": null, \"uiColor\": null,\n"
           "\t\t\t\t\"gridSize\": " +
           Num(g.TileSize) +
           ", \"guideGridWid\": 0, \"guideGridHei\": 0, \"displayOpacity\": 1, "
           "\"inactiveOpacity\": 1, \"hideInList\": false, \"hideFieldsWhenInactive\": false, "
           "\"canSelectWhenInactive\": true, \"renderInWorldView\": true,\n"
           "\t\t\t\t\"pxOffsetX\": 0, \"pxOffsetY\": 0, \"parallaxFactorX\": 0, "
           "\"parallaxFactorY\": 0, \"parallaxScaling\": true, \"requiredTags\": [], "
           "\"excludedTags\": [], \"autoTilesKilledByOtherLayerUid\": null, "
           "\"uiFilterTags\": [], \"useAsyncRender\": false,\n";
}

// The layer "Shadows": an auto-layer whose rules read the painting of "Painted".
std::string ShadowLayerDefJson(const TilesetGeometry& g, const std::vector<Rule>& rules,
                               const ShadowUids& uids) {
    return LayerDefHead(g, "AutoLayer", kShadowLayerName, uids.Layer) +
           "\t\t\t\t\"intGridValues\": [], \"intGridValuesGroups\": [],\n"
           "\t\t\t\t\"autoRuleGroups\": [{\"uid\": " +
           Num(uids.Group) + ", \"name\": " + Quoted(kShadowLayerName) +
           ", \"color\": null, \"icon\": null, \"active\": true, \"isOptional\": false, "
           "\"usesWizard\": false, \"requiredBiomeValues\": [], \"biomeRequirementMode\": 0, "
           "\"rules\": [\n" +
           RuleLines(rules, uids.FirstRule) +
           "\n\t\t\t\t]}],\n"
           "\t\t\t\t\"autoSourceLayerDefUid\": " +
           Num(kLayerUid) + ", \"tilesetDefUid\": " + Num(kTilesetUid) +
           ", \"tilePivotX\": 0, \"tilePivotY\": 0, \"biomeFieldUid\": null\n"
           "\t\t\t}";
}

std::string LayerDefJson(const TilesetGeometry& g, const std::vector<Rule>& rules) {
    const std::string rule_lines = RuleLines(rules, kFirstRuleUid);
    const auto value = [](int32_t v, const char* name, PaintedCell cell) {
        return "{\"value\": " + Num(v) + ", \"identifier\": " + Quoted(name) +
               ", \"color\": " + Quoted("#" + RgbHex(kPaintColors[PaintTileId(cell)])) +
               ", \"tile\": null, \"groupUid\": 0}";
    };
    return LayerDefHead(g, "IntGrid", kPaintedLayerName, kLayerUid) +
           "\t\t\t\t\"intGridValues\": [" +
           value(LdtkValueOf(PaintedCell::Wall), "wall", PaintedCell::Wall) + ", " +
           value(LdtkValueOf(PaintedCell::Floor), "floor", PaintedCell::Floor) +
           "],\n"
           "\t\t\t\t\"intGridValuesGroups\": [],\n"
           "\t\t\t\t\"autoRuleGroups\": [{\"uid\": " +
           Num(kRuleGroupUid) + ", \"name\": " + Quoted(kRuleGroupName) +
           ", \"color\": null, \"icon\": null, \"active\": true, \"isOptional\": false, "
           "\"usesWizard\": false, \"requiredBiomeValues\": [], \"biomeRequirementMode\": 0, "
           "\"rules\": [\n" +
           rule_lines +
           "\n\t\t\t\t]}],\n"
           "\t\t\t\t\"autoSourceLayerDefUid\": null, \"tilesetDefUid\": " +
           Num(kTilesetUid) +
           ", \"tilePivotX\": 0, \"tilePivotY\": 0, \"biomeFieldUid\": null\n"
           "\t\t\t}";
}

std::string TilesetDefJson(const TilesetGeometry& g) {
    return "\t\t\t{\"__cWid\": " + Num(g.ImageColumns()) + ", \"__cHei\": " + Num(g.ImageRows()) +
           ", \"identifier\": " + Quoted(kTilesetName) + ", \"uid\": " + Num(kTilesetUid) +
           ", \"relPath\": " + Quoted(kTilesetImageSource) +
           ", \"embedAtlas\": null, \"pxWid\": " + Num(g.Width()) +
           ", \"pxHei\": " + Num(g.Height()) + ", \"tileGridSize\": " + Num(g.TileSize) +
           ", \"spacing\": " + Num(g.Spacing()) + ", \"padding\": " + Num(g.Margin()) +
           ", \"tags\": [], \"tagsSourceEnumUid\": null, \"enumTags\": [], "
           "\"customData\": [], \"savedSelections\": [], \"cachedPixelData\": null}";
}

// The placed tiles, as LDtk saves them: rule by rule from the last to the first (the first
// rule's tiles drawn on top), each rule's cells in reading order; `tiles` the id of each cell a
// rule takes, the rules' uids from `first_uid`.
std::string AutoLayerTilesJson(const TilesetGeometry& g, const PaintedGrid& painted,
                               const RoomMap& tiles, const std::vector<Rule>& rules,
                               int32_t first_uid) {
    // The rule that takes each cell, by cell index.
    std::vector<int32_t> rule_of(painted.Cells.size(), -1);
    for (int32_t row = 0; row < painted.Rows; ++row) {
        for (int32_t column = 0; column < painted.Columns; ++column) {
            for (std::size_t r = 0; r < rules.size(); ++r) {
                if (!Matches(rules[r], painted, column, row)) continue;
                rule_of[CellIndex(painted.Columns, column, row)] = static_cast<int32_t>(r);
                break;
            }
        }
    }
    std::string out;
    out.reserve(painted.Cells.size() * 72);
    for (int32_t r = static_cast<int32_t>(rules.size()) - 1; r >= 0; --r) {
        for (std::size_t cell = 0; cell < rule_of.size(); ++cell) {
            if (rule_of[cell] != r) continue;
            const int32_t column = static_cast<int32_t>(cell % painted.Columns);
            const int32_t row = static_cast<int32_t>(cell / painted.Columns);
            const int32_t id = tiles.At(column, row);
            // The image is cut cell by cell, ImageColumns() a row, in either layout.
            const int32_t src_x = g.Margin() + id % g.ImageColumns() * g.Pitch();
            const int32_t src_y = g.Margin() + id / g.ImageColumns() * g.Pitch();
            if (!out.empty()) out += ",\n";
            out += "\t\t\t\t\t{\"px\": [" + Num(column * g.TileSize) + "," + Num(row * g.TileSize) +
                   "], \"src\": [" + Num(src_x) + "," + Num(src_y) +
                   "], \"f\": 0, \"t\": " + Num(id) + ", \"d\": [" + Num(first_uid + r) + "," +
                   Num(static_cast<int64_t>(cell)) + "], \"a\": 1}";
        }
    }
    return out;
}

std::string IntGridCsv(const PaintedGrid& painted) {
    std::string out;
    // Only an estimate to avoid regrowing the string: two characters for a value and its comma,
    // and some room per row for the line break and tabs.
    out.reserve(painted.Cells.size() * 2 + painted.Rows * 8);
    for (int32_t row = 0; row < painted.Rows; ++row) {
        // The array is flat, and the line breaks are for readability alone. The comma between two
        // rows is written at the start of the later one, so nothing trails after the last row: 2 x
        // 2 cells read 1,1, then 1,2 on the next line.
        out += row == 0 ? "\n\t\t\t\t\t" : ",\n\t\t\t\t\t";
        for (int32_t column = 0; column < painted.Columns; ++column) {
            if (column > 0) out += ",";
            out += Num(ValueOf(painted.At(column, row)));
        }
    }
    return out;
}

// The level's instance of the layer "Shadows", above the painting's: its tiles only.
std::string ShadowLayerJson(const TilesetGeometry& g, const LdtkLevel& level,
                            const std::vector<Rule>& rules, const ShadowUids& uids,
                            int32_t level_uid) {
    const PaintedGrid& painted = *level.Painted;
    return "{\n"
           "\t\t\t\t\"__identifier\": " +
           Quoted(kShadowLayerName) +
           ", \"__type\": \"AutoLayer\", \"__cWid\": " + Num(painted.Columns) +
           ", \"__cHei\": " + Num(painted.Rows) + ", \"__gridSize\": " + Num(g.TileSize) +
           ", \"__opacity\": 1, \"__pxTotalOffsetX\": 0, \"__pxTotalOffsetY\": 0, "
           "\"__tilesetDefUid\": " +
           Num(kTilesetUid) + ", \"__tilesetRelPath\": " + Quoted(kTilesetImageSource) +
           ",\n"
           "\t\t\t\t\"iid\": " +
           Quoted(Iid(std::string("shadow layer ") + level.Name)) +
           ", \"levelId\": " + Num(level_uid) + ", \"layerDefUid\": " + Num(uids.Layer) +
           ", \"pxOffsetX\": 0, \"pxOffsetY\": 0, \"visible\": true, \"optionalRules\": [],\n"
           "\t\t\t\t\"intGridCsv\": [],\n"
           "\t\t\t\t\"autoLayerTiles\": [\n" +
           AutoLayerTilesJson(g, painted, *level.Shadows, rules, uids.FirstRule) +
           "\n\t\t\t\t],\n"
           "\t\t\t\t\"seed\": 0, \"overrideTilesetUid\": null, \"gridTiles\": [], "
           "\"entityInstances\": []\n"
           "\t\t\t}, ";
}

std::string LevelJson(const TilesetGeometry& g, const LdtkLevel& level,
                      const std::vector<Rule>& rules, int32_t level_uid,
                      const std::string& shadow_layer) {
    const PaintedGrid& painted = *level.Painted;
    const std::string level_iid = Iid(std::string("level ") + level.Name);
    return "\t\t{\n"
           "\t\t\t\"identifier\": " +
           Quoted(level.Name) + ", \"iid\": " + Quoted(level_iid) + ", \"uid\": " + Num(level_uid) +
           ", \"worldX\": 0, \"worldY\": 0, \"worldDepth\": 0, \"pxWid\": " +
           Num(int64_t{painted.Columns} * g.TileSize) +
           ", \"pxHei\": " + Num(int64_t{painted.Rows} * g.TileSize) +
           ",\n"
           "\t\t\t\"__bgColor\": \"#696A79\", \"bgColor\": null, \"useAutoIdentifier\": false, "
           "\"bgRelPath\": null, \"bgPos\": null, \"bgPivotX\": 0.5, \"bgPivotY\": 0.5, "
           "\"__smartColor\": \"#ADADB5\", \"__bgPos\": null, \"externalRelPath\": null, "
           "\"fieldInstances\": [],\n"
           "\t\t\t\"layerInstances\": [" +
           shadow_layer +
           "{\n"
           "\t\t\t\t\"__identifier\": " +
           Quoted(kPaintedLayerName) +
           ", \"__type\": \"IntGrid\", \"__cWid\": " + Num(painted.Columns) +
           ", \"__cHei\": " + Num(painted.Rows) + ", \"__gridSize\": " + Num(g.TileSize) +
           ", \"__opacity\": 1, \"__pxTotalOffsetX\": 0, \"__pxTotalOffsetY\": 0, "
           "\"__tilesetDefUid\": " +
           Num(kTilesetUid) + ", \"__tilesetRelPath\": " + Quoted(kTilesetImageSource) +
           ",\n"
           "\t\t\t\t\"iid\": " +
           Quoted(Iid(std::string("layer ") + level.Name)) + ", \"levelId\": " + Num(level_uid) +
           ", \"layerDefUid\": " + Num(kLayerUid) +
           ", \"pxOffsetX\": 0, \"pxOffsetY\": 0, \"visible\": true, \"optionalRules\": [],\n"
           "\t\t\t\t\"intGridCsv\": [" +
           IntGridCsv(painted) +
           "\n\t\t\t\t],\n"
           "\t\t\t\t\"autoLayerTiles\": [\n" +
           AutoLayerTilesJson(g, painted, *level.Tiles, rules, kFirstRuleUid) +
           "\n\t\t\t\t],\n"
           "\t\t\t\t\"seed\": 0, \"overrideTilesetUid\": null, \"gridTiles\": [], "
           "\"entityInstances\": []\n"
           "\t\t\t}],\n"
           "\t\t\t\"__neighbours\": []\n"
           "\t\t}";
}

}  // namespace

QByteArray LdtkProject(const TilesetGeometry& geometry, const LdtkLevel& level) {
    const std::vector<Rule> rules = PlacementRules(geometry);
    // With the shadow, its layer lies above the painting's in LDtk's order (the first layer
    // drawn on top), its uids after the placement's rules.
    const bool shadowed = geometry.HasShadows() && level.Shadows != nullptr;
    const std::vector<Rule> shadow_rules = shadowed ? ShadowRules(geometry) : std::vector<Rule>{};
    const ShadowUids shadow_uids = ShadowUidsAfter(rules);
    const int32_t level_uid =
        shadowed ? shadow_uids.FirstRule + static_cast<int32_t>(shadow_rules.size())
                 : kFirstRuleUid + static_cast<int32_t>(rules.size());
    const int32_t size = geometry.TileSize;
    // Every value is a number or one of our own fixed names, so the JSON is written as text,
    // in LDtk's own order of fields: a dungeon's tiles come to tens of thousands of objects.
    std::string out = "{\n";
    out +=
        "\t\"__header__\": {\"fileType\": \"LDtk Project JSON\", \"app\": \"LDtk\", "
        "\"doc\": \"https://ldtk.io/json\", "
        "\"schema\": \"https://ldtk.io/files/JSON_SCHEMA.json\", "
        "\"appAuthor\": \"Sebastien 'deepnight' Benard\", \"appVersion\": \"" +
        std::string(kJsonVersion) + "\", \"url\": \"https://ldtk.io\"},\n";
    out += "\t\"iid\": " + Quoted(Iid(std::string("project ") + level.Name)) +
           ", \"jsonVersion\": " + Quoted(kJsonVersion) +
           ", \"appBuildId\": 0, \"nextUid\": " + Num(level_uid + 1) +
           ", \"identifierStyle\": \"Capitalize\", \"toc\": [],\n";
    out +=
        "\t\"worldLayout\": \"Free\", \"worldGridWidth\": 256, \"worldGridHeight\": 256, "
        "\"defaultLevelWidth\": " +
        Num(16 * size) + ", \"defaultLevelHeight\": " + Num(16 * size) +
        ", \"defaultPivotX\": 0, \"defaultPivotY\": 0, \"defaultGridSize\": " + Num(size) +
        ", \"defaultEntityWidth\": " + Num(size) + ", \"defaultEntityHeight\": " + Num(size) +
        ",\n";
    out +=
        "\t\"bgColor\": \"#40465B\", \"defaultLevelBgColor\": \"#696A79\", "
        "\"minifyJson\": false, \"externalLevels\": false, \"exportTiled\": false, "
        "\"simplifiedExport\": false, \"imageExportMode\": \"None\", \"exportLevelBg\": true, "
        "\"pngFilePattern\": null, \"backupOnSave\": false, \"backupLimit\": 10, "
        "\"backupRelPath\": null, \"levelNamePattern\": \"Level_%idx\", "
        "\"tutorialDesc\": null, \"customCommands\": [], \"flags\": [],\n";
    out += "\t\"defs\": {\n";
    out += "\t\t\"layers\": [\n" +
           (shadowed ? ShadowLayerDefJson(geometry, shadow_rules, shadow_uids) + ",\n" : "") +
           LayerDefJson(geometry, rules) + "\n\t\t],\n";
    out += "\t\t\"entities\": [],\n";
    out += "\t\t\"tilesets\": [\n" + TilesetDefJson(geometry) + "\n\t\t],\n";
    out += "\t\t\"enums\": [], \"externalEnums\": [], \"levelFields\": []\n";
    out += "\t},\n";
    const std::string shadow_layer =
        shadowed ? ShadowLayerJson(geometry, level, shadow_rules, shadow_uids, level_uid) : "";
    out += "\t\"levels\": [\n" + LevelJson(geometry, level, rules, level_uid, shadow_layer) +
           "\n\t],\n";
    out += "\t\"worlds\": [],\n";
    out += "\t\"dummyWorldIid\": " + Quoted(Iid(std::string("world ") + level.Name)) + "\n";
    out += "}\n";
    return QByteArray::fromStdString(out);
}

int32_t LdtkValueOf(PaintedCell cell) {
    return cell == PaintedCell::Wall ? kLdtkWallValue : kLdtkFloorValue;
}

std::optional<PaintedCell> PaintedCellOfLdtkValue(int64_t value) {
    for (int32_t kind = 0; kind < kPaintTiles; ++kind) {
        const auto cell = static_cast<PaintedCell>(kind);
        if (LdtkValueOf(cell) == value) return cell;
    }
    return std::nullopt;
}

}  // namespace tessarine
