/*
 * Checks the LDtk project export by reading the written JSON back and replaying its auto-layer
 * rules with a small matcher kept in this file, so the rules are judged by the tiles they place.
 * Planned makes the files in memory, Parsed turns the project into JSON, RulesOf lists its rules
 * in order, and RuleTaking finds the rule for one cell of the integer grid that Values makes from
 * a painting. The tiles of that rule are then held against the placement code of the classic look
 * or of the kit. Further tests read the tileset, the ids, the saved level and the file names, and
 * the last writes to a temporary folder to see that a failed export changes nothing.
 */
#include "export/ldtk_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/dungeon_files.h"
#include "export/export_plan.h"
#include "io/file_error.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"
#include "map/placement.h"
#include "support/file_test_helpers.h"
#include "support/neighbourhood_map.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using exporttest::PlanTileset;
using filetest::Entries;
using filetest::FileSizeLimit;
using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;

// Tiles are compared by exact id, so the export and the expected map must be scattered with this
// same seed.
constexpr uint64_t kSeed = 91;

// With the default dungeon_side of 0 the set has no dungeon, and the project's level is then the
// room.
TilesetOptions LdtkSet(int32_t variants, int32_t extrude, int32_t dungeon_side = 0) {
    return exporttest::OnlyTheFilesOf(ExportFormat::Ldtk, variants, extrude, dungeon_side);
}

// Nothing reaches the disk here. The map is sorted by name, and its at() throws when a file is
// absent, which fails the test that asked for it.
std::map<QString, QByteArray> Planned(int32_t tile_size, const TilesetOptions& tileset) {
    return FilesByName(PlanTileset(DocumentAt(tile_size), kSeed, tileset));
}

// Malformed JSON is recorded as a failure but does not stop the test: the caller gets an empty
// object, whose lookups yield undefined values and so defaults such as 0 or an empty array.
QJsonObject Parsed(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A value that is no array gives an empty vector, and an element that is no integer is read as 0.
std::vector<int32_t> Ints(const QJsonValue& value) {
    std::vector<int32_t> out;
    for (const QJsonValue& v : value.toArray())
        out.push_back(v.toInt());
    return out;
}

// The rule group as LDtk reads it, independent of how the file was written: the rules in the
// order LDtk tries them, each a pattern of size x size around the cell.
struct ReadRule {
    // A saved tile names its rule by this number, while RuleTaking answers with the position in
    // the list; the two must not be mixed.
    int32_t Uid;
    // The side of the square pattern, not its number of cells.
    int32_t Size;
    // Row by row: the entry for column px and row py of the pattern is at px + py * Size.
    std::vector<int32_t> Pattern;
    // Empty where the file says null, which is different from 0, a value that a grid cell can
    // hold.
    std::optional<int32_t> OutOfBounds;
    std::vector<int32_t> Tiles;  // the single-tile rectangles it picks from
    bool BreakOnMatch;
};

// Flattens the groups of the first layer without reordering them, so a rule's index in the result
// is its priority. On the way it checks the settings that the matcher below takes for granted.
std::vector<ReadRule> RulesOf(const QJsonObject& project) {
    const QJsonObject layer = project["defs"]["layers"][0].toObject();
    std::vector<ReadRule> rules;
    for (const QJsonValue& group : layer["autoRuleGroups"].toArray()) {
        for (const QJsonValue& r : group["rules"].toArray()) {
            ReadRule rule{
                r["uid"].toInt(),          r["size"].toInt(), Ints(r["pattern"]), std::nullopt, {},
                r["breakOnMatch"].toBool()};
            // toInt would turn a null into 0, and a negative pattern cell would then match beyond
            // the edge where the rule should fail.
            if (!r["outOfBoundsValue"].isNull()) rule.OutOfBounds = r["outOfBoundsValue"].toInt();
            for (const QJsonValue& rect : r["tileRectsIds"].toArray()) {
                EXPECT_EQ(rect.toArray().size(), 1) << "a Single rule places one tile";
                rule.Tiles.push_back(rect[0].toInt());
            }
            // Matches and RuleTaking know nothing of tile mode, chance or the active flag. With a
            // chance below 1, for instance, a matching rule could pass a cell by and the replay
            // would no longer tell which tile is placed.
            EXPECT_EQ(r["tileMode"].toString(), "Single");
            EXPECT_EQ(r["chance"].toDouble(), 1.0);
            EXPECT_TRUE(r["active"].toBool());
            // Matches indexes the pattern by Size alone, so the two must agree.
            EXPECT_EQ(rule.Pattern.size(), static_cast<std::size_t>(rule.Size * rule.Size));
            rules.push_back(rule);
        }
    }
    return rules;
}

// LDtk's match of a pattern cell: 0 any, v that value, -v anything else; outside the level
// the rule's out-of-bounds value, none failing the rule.
bool Matches(const ReadRule& rule, const std::vector<int32_t>& grid, int32_t columns, int32_t rows,
             int32_t column, int32_t row) {
    // Puts the middle of the pattern on the cell: with size 3 the radius is 1, so pattern entry 4
    // (px 1, py 1) looks at the cell itself.
    const int32_t radius = rule.Size / 2;
    for (int32_t py = 0; py < rule.Size; ++py) {
        for (int32_t px = 0; px < rule.Size; ++px) {
            const int32_t want = rule.Pattern[static_cast<std::size_t>(px + py * rule.Size)];
            // Comes before the look at the grid, so an entry of 0 passes even outside the level
            // under a rule that has no out-of-bounds value.
            if (want == 0) continue;
            const int32_t x = column + px - radius, y = row + py - radius;
            std::optional<int32_t> value = rule.OutOfBounds;
            // Column and row are tested separately, since an x past the right edge would otherwise
            // index the first cells of the next row.
            if (x >= 0 && y >= 0 && x < columns && y < rows)
                value = grid[static_cast<std::size_t>(y * columns + x)];
            if (!value) return false;
            // A wanted 2 fails on 1 and on 0. A wanted -2 fails only on 2, so it accepts 1 and
            // also 0, the unpainted cell.
            if (want > 0 ? *value != want : *value == -want) return false;
        }
    }
    return true;
}

// The index of the rule that takes the cell: the first that matches, as every rule breaks on
// a match; -1 for none.
int32_t RuleTaking(const std::vector<ReadRule>& rules, const std::vector<int32_t>& grid,
                   int32_t columns, int32_t rows, int32_t column, int32_t row) {
    for (std::size_t r = 0; r < rules.size(); ++r) {
        if (Matches(rules[r], grid, columns, rows, column, row)) {
            // Stopping at the first match is right only if that rule breaks; otherwise LDtk would
            // go on to the rules after it.
            EXPECT_TRUE(rules[r].BreakOnMatch);
            return static_cast<int32_t>(r);
        }
    }
    return -1;
}

// Keeps the order of the cells, so a cell is at row * columns + column in the result. Each value
// is floor or wall; 0, the unpainted cell, does not come from here and the tests that need it set
// it by hand.
std::vector<int32_t> Values(const PaintedGrid& painted) {
    std::vector<int32_t> values;
    for (const PaintedCell cell : painted.Cells)
        values.push_back(cell == PaintedCell::Floor ? kLdtkFloorValue : kLdtkWallValue);
    return values;
}

// Every painting of a 3 x 3 level, read through the written rules: each cell, edges and
// corners included (outside counts as wall), gets a tile of the kind our placement gives.
TEST(LdtkFiles, TheRulesPlaceEveryPaintingAsOurRule) {
    const int32_t variants = 3;
    const TilesetGeometry geometry{16, variants, 0};
    // LdtkProject is given a level along with the geometry, but only the rules are read from the
    // result, so one room serves for all the paintings below.
    const PaintedGrid any_room = PaintedRoom(3, 3);
    const RoomMap any_tiles = ScatteredMap(Place(any_room), variants, kSeed);
    const std::vector<ReadRule> rules =
        RulesOf(Parsed(LdtkProject(geometry, {"Room", &any_room, &any_tiles})));
    ASSERT_FALSE(rules.empty());
    std::set<int32_t> used;
    // 512 is 2 to the power of 9, one painting per set of floor cells. Bit i stands for cell i in
    // reading order: floors 16 has only bit 4 set and makes the centre cell floor.
    for (uint32_t floors = 0; floors < 512; ++floors) {
        PaintedGrid painted{3, 3, std::vector<PaintedCell>(9, PaintedCell::Wall)};
        for (std::size_t i = 0; i < 9; ++i)
            if (floors & (1u << i)) painted.Cells[i] = PaintedCell::Floor;
        const std::vector<int32_t> grid = Values(painted);
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                SCOPED_TRACE("floors " + std::to_string(floors) + ", cell " +
                             std::to_string(column) + "," + std::to_string(row));
                const int32_t r = RuleTaking(rules, grid, 3, 3, column, row);
                // Has to end the test, as r is used as an index right after.
                ASSERT_GE(r, 0) << "no rule places a tile";
                used.insert(r);
                // A kind owns a run of consecutive tile ids, one per variant: with 3 variants kind
                // 2 has tiles 6, 7 and 8. The vectors are compared whole, so the rule must list
                // them in rising order and without extras.
                const int32_t kind = static_cast<int32_t>(PlaceAt(painted, column, row));
                std::vector<int32_t> expected;
                for (int32_t v = 0; v < variants; ++v)
                    expected.push_back(kind * variants + v);
                EXPECT_EQ(rules[static_cast<std::size_t>(r)].Tiles, expected);
            }
        }
    }
    // The set holds the rules that took at least one cell. An equal size therefore means that no
    // rule is hidden behind the ones before it.
    EXPECT_EQ(used.size(), rules.size()) << "a rule that never places a tile";
}

// Variants count from 1 here, as KitTileId is called with them, whereas the classic ids in the
// test above count from 0.
std::vector<int32_t> KitVariantsOf(int32_t index, int32_t variants) {
    std::vector<int32_t> tiles;
    for (int32_t v = 1; v <= variants; ++v)
        tiles.push_back(KitTileId(index, v, variants));
    return tiles;
}

// As in the classic test, the room only fills the project's level; the look and the variants in
// the geometry are what differs between calls.
std::vector<ReadRule> KitRules(Look look, int32_t variants) {
    const TilesetGeometry geometry{16, variants, 0, look};
    const PaintedGrid any_room = PaintedRoom(3, 3);
    const RoomMap any_tiles = KitTiles(any_room, variants, kSeed);
    return RulesOf(Parsed(LdtkProject(geometry, {"Room", &any_room, &any_tiles})));
}

// The kit's rules read back and applied to every neighbourhood a wall cell can have (each in
// its own block) and to every painting of a 3 x 3 level (the outside as wall): each cell gets
// the variants of the very shape the kit places there, and of the shape of its mask.
TEST(LdtkFiles, TheKitRulesPlaceEveryNeighbourhoodAsTheKit) {
    const int32_t variants = 3;
    // This painting must stay first: the mask check further down reads it back as paintings[0].
    std::vector<PaintedGrid> paintings = {maptest::AllNeighbourhoods()};
    for (uint32_t floors = 0; floors < 512; ++floors) {
        PaintedGrid painted{3, 3, std::vector<PaintedCell>(9, PaintedCell::Wall)};
        for (std::size_t i = 0; i < 9; ++i)
            if (floors & (1u << i)) painted.Cells[i] = PaintedCell::Floor;
        paintings.push_back(painted);
    }
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        SCOPED_TRACE(LookName(look));
        const std::vector<ReadRule> rules = KitRules(look, variants);
        // Wall shapes are told apart by their mask, and a floor cell needs a rule too, hence one
        // more than the masks.
        ASSERT_EQ(rules.size(), static_cast<std::size_t>(kBlobMaskCount + 1));
        // Made anew for each look, so every look has to use all of its own rules over the
        // paintings together.
        std::set<int32_t> used;
        for (std::size_t p = 0; p < paintings.size(); ++p) {
            const PaintedGrid& painted = paintings[p];
            const KitGrid kit = PlaceKit(painted);
            const std::vector<int32_t> grid = Values(painted);
            for (int32_t row = 0; row < painted.Rows; ++row) {
                for (int32_t column = 0; column < painted.Columns; ++column) {
                    const int32_t r =
                        RuleTaking(rules, grid, painted.Columns, painted.Rows, column, row);
                    // Names the painting by its index: 0 is the sheet of neighbourhoods, and p
                    // from 1 on is the 3 x 3 level with floors equal to p - 1.
                    ASSERT_GE(r, 0) << "painting " << p << ", cell " << column << "," << row;
                    used.insert(r);
                    // Asserts instead of expecting, so a wrong rule ends the test at the first bad
                    // cell and does not repeat its message over the hundreds of paintings.
                    ASSERT_EQ(rules[static_cast<std::size_t>(r)].Tiles,
                              KitVariantsOf(kit.At(column, row), variants))
                        << "painting " << p << ", cell " << column << "," << row;
                }
            }
        }
        // The centres of the neighbourhoods against the mask rule itself.
        const PaintedGrid& all = paintings[0];
        const std::vector<int32_t> grid = Values(all);
        // Here n itself is read as the mask of the eight neighbours, and the expected shape comes
        // from ReducedMask and KitIndexOf without PlaceKit. The rules are so held to both ways of
        // finding a shape.
        for (int32_t n = 0; n < 256; ++n) {
            const maptest::CellAt centre = maptest::NeighbourhoodCentre(n);
            const int32_t r =
                RuleTaking(rules, grid, all.Columns, all.Rows, centre.Column, centre.Row);
            ASSERT_GE(r, 0) << n;
            EXPECT_EQ(rules[static_cast<std::size_t>(r)].Tiles,
                      KitVariantsOf(KitIndexOf(ReducedMask(static_cast<uint8_t>(n))), variants))
                << "neighbourhood " << n;
        }
        EXPECT_EQ(used.size(), rules.size()) << "a rule that never places a tile";
    }
}

// A wall cell among every mix of walls, floors and empty cells (LDtk's 0, which a designer
// leaves unpainted) matches exactly one rule, wherever the rules stand in the group: the
// shape of its mask with an empty cell read as wall, as the outside is. An empty cell itself
// gets no tile.
TEST(LdtkFiles, TheKitRulesAreDisjointAndReadAnEmptyCellAsWall) {
    const int32_t variants = 2;
    const std::vector<ReadRule> rules = KitRules(Look::ThreeQuarter, variants);
    // The value past the edge has to be given and be wall, or a pattern reaching outside the level
    // would either fail there or see a different shape.
    for (const ReadRule& rule : rules)
        EXPECT_EQ(rule.OutOfBounds, kLdtkWallValue) << rule.Uid;
    const int32_t neighbour_values[] = {0, kLdtkWallValue, kLdtkFloorValue};
    // 6561 is 3 to the power of 8: each of the eight neighbours takes one of three values, and the
    // combination is read as a number in base 3.
    for (int32_t combination = 0; combination < 6561; ++combination) {
        std::vector<int32_t> grid(9, kLdtkWallValue);
        uint8_t walls = 0;
        int32_t rest = combination;
        for (std::size_t i = 0; i < 9; ++i) {
            // Skipped before a digit is taken, so the eight digits go to the eight neighbours and
            // none is lost on the centre.
            if (i == 4) continue;  // the cell itself stays wall
            // Takes the lowest digit first. Combination 5 gives digit 2 to cell 0 (floor), digit 1
            // to cell 1 (wall) and 0 to the rest, which stay empty.
            grid[i] = neighbour_values[rest % 3];
            rest /= 3;
            // Turns the index into a step from the centre: cell 5 is column 2, row 1, so the
            // offset is 1, 0.
            const Offset at{static_cast<int32_t>(i % 3) - 1, static_cast<int32_t>(i / 3) - 1};
            // Only floor leaves the bit clear; wall and empty both set it, which is how an empty
            // cell comes to be read as wall.
            if (grid[i] != kLdtkFloorValue)
                walls = static_cast<uint8_t>(walls | NeighbourBitOf(at));
        }
        // Collects every match and not just the first, since RuleTaking would hide a second rule
        // that fits the same cell.
        std::vector<std::size_t> matching;
        for (std::size_t r = 0; r < rules.size(); ++r)
            if (Matches(rules[r], grid, 3, 3, 1, 1)) matching.push_back(r);
        ASSERT_EQ(matching.size(), 1u) << "combination " << combination;
        EXPECT_EQ(rules[matching[0]].Tiles, KitVariantsOf(KitIndexOf(ReducedMask(walls)), variants))
            << "combination " << combination;
    }
    // The centre is 0 and its ring holds a single value. A rule whose centre asked for "anything
    // but" some value could accept this cell, so each rule must name the value it wants there.
    const std::vector<int32_t> empty_centre = {2, 2, 2, 2, 0, 2, 2, 2, 2};
    EXPECT_EQ(RuleTaking(rules, empty_centre, 3, 3, 1, 1), -1);
}

// Covers the tileset definition in each look, without and with extrusion: the numbers in the
// project must describe the very image exported beside it, or the cut would drift from the tiles.
TEST(LdtkFiles, TheTilesetIsTheImageBesideItCutWithItsMarginAndSpacing) {
    const struct {
        std::optional<Look> look;
        // The grid of tiles expected in the image. 21 by 7 is 147 cells, which is 49 for each of
        // the 3 variants.
        int32_t columns, rows;  // of 3 variants
    } looks[] = {{std::nullopt, 3, 3}, {Look::ThreeQuarter, 21, 7}, {Look::TopDown, 21, 7}};
    for (const auto& l : looks) {
        for (const int32_t extrude : {0, 2}) {
            SCOPED_TRACE(std::string(LookName(l.look.value_or(Look::Classic))) + ", extrude " +
                         std::to_string(extrude));
            TilesetOptions options = LdtkSet(3, extrude, 16);
            // Stays empty for the classic look, so the case of no chosen look is covered too.
            options.TileLook = l.look;
            const auto files = Planned(24, options);
            const QJsonObject project = Parsed(files.at("Tileset.ldtk"));
            EXPECT_EQ(project["jsonVersion"].toString(), "1.5.3");
            const QJsonArray tilesets = project["defs"]["tilesets"].toArray();
            ASSERT_EQ(tilesets.size(), 1);
            const QJsonObject t = tilesets[0].toObject();
            QImage image;
            // Asserted because the sizes below are read from the decoded image.
            ASSERT_TRUE(image.loadFromData(files.at("Tileset.png"), "PNG"));
            EXPECT_EQ(t["relPath"].toString(), "Tileset.png");
            EXPECT_EQ(t["pxWid"].toInt(), image.width());
            EXPECT_EQ(t["pxHei"].toInt(), image.height());
            EXPECT_EQ(t["tileGridSize"].toInt(), 24);
            // Each tile carries its own extruded border. At the image's edge there is one such
            // border, and between two tiles there are two, so the spacing is twice the padding.
            EXPECT_EQ(t["padding"].toInt(), extrude);
            EXPECT_EQ(t["spacing"].toInt(), 2 * extrude);
            // LDtk's own count of columns and rows from those numbers.
            const int32_t pitch = 24 + 2 * extrude;
            // Rounds up, since no spacing follows the last column. With extrude 2 the pitch is 28
            // and three columns make 84 px: less the padding that is 80, where plain division
            // gives 2 and (80 + 27) / 28 gives 3.
            EXPECT_EQ(t["__cWid"].toInt(), (image.width() - 2 * extrude + pitch - 1) / pitch);
            EXPECT_EQ(t["__cHei"].toInt(), (image.height() - 2 * extrude + pitch - 1) / pitch);
            // The formula above only ties the count to the image; the fixed numbers also catch an
            // image that has the wrong grid itself.
            EXPECT_EQ(t["__cWid"].toInt(), l.columns);
            EXPECT_EQ(t["__cHei"].toInt(), l.rows);

            const QJsonObject layer = project["defs"]["layers"][0].toObject();
            EXPECT_EQ(layer["type"].toString(), "IntGrid");
            // The layer finds its tileset by this uid, so the two must be equal for its rules to
            // place anything from the image.
            EXPECT_EQ(layer["tilesetDefUid"].toInt(), t["uid"].toInt());
            EXPECT_EQ(layer["gridSize"].toInt(), 24);
            // A map, so the order of the values in the file does not matter but a missing or
            // additional one does.
            std::map<int32_t, QString> values;
            for (const QJsonValue& v : layer["intGridValues"].toArray())
                values[v["value"].toInt()] = v["identifier"].toString();
            EXPECT_EQ(values, (std::map<int32_t, QString>{{kLdtkWallValue, "wall"},
                                                          {kLdtkFloorValue, "floor"}}));
        }
    }
}

// uids are LDtk's one counter and iids its identities: each unique, nextUid past every uid.
TEST(LdtkFiles, EveryUidAndIidIsUniqueAndTheSameExportWritesTheSameBytes) {
    const auto files = Planned(32, LdtkSet(2, 1, 16));
    const QByteArray& bytes = files.at("Tileset.ldtk");
    // Plans the whole set a second time. Ids drawn at random would make the two differ, so they
    // must follow from the options and the seed alone.
    EXPECT_EQ(Planned(32, LdtkSet(2, 1, 16)).at("Tileset.ldtk"), bytes);
    const QJsonObject project = Parsed(bytes);
    std::vector<int32_t> uids;
    // The iids go into one list whatever they belong to, as do the uids, so a clash between, say,
    // a level and the project is found as well as one between two levels.
    std::vector<QString> iids = {project["iid"].toString(), project["dummyWorldIid"].toString()};
    const QJsonObject defs = project["defs"].toObject();
    uids.push_back(defs["tilesets"][0]["uid"].toInt());
    const QJsonObject layer = defs["layers"][0].toObject();
    uids.push_back(layer["uid"].toInt());
    for (const QJsonValue& group : layer["autoRuleGroups"].toArray()) {
        uids.push_back(group["uid"].toInt());
        for (const QJsonValue& rule : group["rules"].toArray())
            uids.push_back(rule["uid"].toInt());
    }
    for (const QJsonValue& level : project["levels"].toArray()) {
        uids.push_back(level["uid"].toInt());
        iids.push_back(level["iid"].toString());
        for (const QJsonValue& instance : level["layerInstances"].toArray())
            iids.push_back(instance["iid"].toString());
    }
    // A set drops duplicates, so equal sizes mean that no value came twice.
    EXPECT_EQ(std::set<int32_t>(uids.begin(), uids.end()).size(), uids.size());
    for (const int32_t uid : uids) {
        EXPECT_GT(uid, 0);
        EXPECT_LT(uid, project["nextUid"].toInt());
    }
    EXPECT_EQ(std::set<QString>(iids.begin(), iids.end()).size(), iids.size());
    // The anchors make the whole string match: lower-case hexadecimal in groups of 8, 4, 4, 4 and
    // 12.
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    for (const QString& iid : iids)
        EXPECT_TRUE(uuid.match(iid).hasMatch()) << iid.toStdString();
}

// The level an engine reads: the painting as intGridCsv, and one tile per cell, the very tile
// of the other map files, where the first matching rule puts it, saved in LDtk's order.
// In a kit look the tiles are the kit's (KitTiles), cut from the kit's image.
TEST(LdtkFiles, TheLevelIsThePaintingAndTheTilesTheRulesPlaceOnIt) {
    for (const std::optional<Look> look :
         {std::optional<Look>{}, std::optional<Look>{Look::ThreeQuarter},
          std::optional<Look>{Look::TopDown}}) {
        SCOPED_TRACE(LookName(look.value_or(Look::Classic)));
        const int32_t variants = 3, extrude = 1, size = 16;
        // Unequal sides, so a mix-up of columns and rows shows.
        const int32_t columns = 30, rows = 20;
        // The helper has only one side for the dungeon; the two sides are therefore set one by one
        // below.
        TilesetOptions options = LdtkSet(variants, extrude);
        options.DungeonColumns = columns;
        options.DungeonRows = rows;
        options.TileLook = look;
        const QJsonObject project = Parsed(Planned(size, options).at("Tileset.ldtk"));
        // Built apart from the export but with the same size, seed and look, which makes it the
        // painting the file must hold.
        const PaintedGrid painted =
            SampleDungeon(columns, rows, kSeed, look.value_or(Look::Classic));
        const RoomMap tiles =
            look ? KitTiles(painted, variants, kSeed) : DungeonTiles(painted, variants, kSeed);
        const std::vector<ReadRule> rules = RulesOf(project);

        const QJsonArray levels = project["levels"].toArray();
        ASSERT_EQ(levels.size(), 1);
        const QJsonObject level = levels[0].toObject();
        EXPECT_EQ(level["identifier"].toString(), "Dungeon");
        EXPECT_EQ(level["pxWid"].toInt(), columns * size);
        EXPECT_EQ(level["pxHei"].toInt(), rows * size);
        const QJsonObject layer = level["layerInstances"][0].toObject();
        EXPECT_EQ(layer["__cWid"].toInt(), columns);
        EXPECT_EQ(layer["__cHei"].toInt(), rows);
        EXPECT_EQ(layer["levelId"].toInt(), level["uid"].toInt());
        const std::vector<int32_t> grid = Ints(layer["intGridCsv"]);
        EXPECT_EQ(grid, Values(painted));

        const QJsonObject tileset = project["defs"]["tilesets"][0].toObject();
        // Taken from the file and not from the options, as the source positions must fit the
        // tileset numbers that stand beside them.
        const int32_t pitch = tileset["tileGridSize"].toInt() + tileset["spacing"].toInt();
        const int32_t padding = tileset["padding"].toInt(), c_wid = tileset["__cWid"].toInt();
        const QJsonArray placed = layer["autoLayerTiles"].toArray();
        // One tile for each of the 600 cells. Together with the check below that no cell comes
        // twice, this leaves no cell bare.
        ASSERT_EQ(placed.size(), columns * rows);
        std::set<int32_t> covered;
        // One past the last rule index, so the first tile passes the order check whichever rule
        // placed it.
        int32_t last_rule = static_cast<int32_t>(rules.size()), last_cell = -1;
        for (const QJsonValue& tile : placed) {
            const std::vector<int32_t> px = Ints(tile["px"]), src = Ints(tile["src"]),
                                       d = Ints(tile["d"]);
            ASSERT_EQ(px.size(), 2u);
            ASSERT_EQ(d.size(), 2u);
            // The division rounds down, and the next check multiplies back: a px of 17 gives
            // column 1 but expects 16, so a tile off the grid fails.
            const int32_t column = px[0] / size, row = px[1] / size, t = tile["t"].toInt();
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            EXPECT_EQ(px, (std::vector<int32_t>{column * size, row * size}));
            EXPECT_TRUE(covered.insert(row * columns + column).second) << "two tiles in a cell";
            EXPECT_EQ(t, tiles.At(column, row));
            // Tile t is at column t % c_wid and row t / c_wid of the image. With padding 1, pitch
            // 18 and 3 columns, tile 4 is at column 1, row 1 and so starts at 19, 19.
            EXPECT_EQ(src, (std::vector<int32_t>{padding + t % c_wid * pitch,
                                                 padding + t / c_wid * pitch}));
            EXPECT_EQ(tile["f"].toInt(), 0);
            EXPECT_EQ(tile["a"].toDouble(), 1.0);
            const int32_t r = RuleTaking(rules, grid, columns, rows, column, row);
            ASSERT_GE(r, 0);
            const ReadRule& rule = rules[static_cast<std::size_t>(r)];
            // Ties the tile to its origin: the uid of the rule that takes the cell, then the
            // cell's index in reading order.
            EXPECT_EQ(d, (std::vector<int32_t>{rule.Uid, row * columns + column}));
            EXPECT_NE(std::find(rule.Tiles.begin(), rule.Tiles.end(), t), rule.Tiles.end())
                << "a tile its rule cannot place";
            // The last rule's tiles first, each rule's cells in reading order.
            EXPECT_TRUE(r < last_rule || (r == last_rule && d[1] > last_cell));
            last_rule = r;
            last_cell = d[1];
        }
    }
}

// Covers the set without a dungeon: which files come, and which room the level shows with the
// preview's size, with a chosen size and in a kit look.
TEST(LdtkFiles, ComeWithTheTilesetImageAndHoldTheRoomWithoutADungeon) {
    const auto files = Planned(32, LdtkSet(2, 0));
    QStringList names;
    // The files come out in the map's name order, so the list below does not depend on the order
    // of the plan.
    for (const auto& [name, bytes] : files)
        names << name;
    EXPECT_EQ(names, (QStringList{"Tileset.ldtk", "Tileset.png"}));
    const QJsonObject level = Parsed(files.at("Tileset.ldtk"))["levels"][0].toObject();
    EXPECT_EQ(level["identifier"].toString(), "Room");
    // With no room size chosen, the level is a square room of the preview's side for this tile
    // size.
    const int32_t side = PreviewRoomSide(32);
    const QJsonObject layer = level["layerInstances"][0].toObject();
    EXPECT_EQ(Ints(layer["intGridCsv"]), Values(PaintedRoom(side, side)));

    // A room of a chosen size scatters the variants as Room.tmx does.
    TilesetOptions sized = LdtkSet(2, 0);
    sized.RoomColumns = 7;
    sized.RoomRows = 5;
    const QJsonObject sized_layer =
        Parsed(Planned(32, sized).at("Tileset.ldtk"))["levels"][0]["layerInstances"][0].toObject();
    const RoomMap room = ScatteredRoom(7, 5, 2, kSeed);
    // Keyed by the cell index in d, because the tiles are saved rule by rule and not in the order
    // of room.Cells.
    std::map<int32_t, int32_t> tile_at;
    for (const QJsonValue& tile : sized_layer["autoLayerTiles"].toArray())
        tile_at[tile["d"][1].toInt()] = tile["t"].toInt();
    // Checked first since operator[] below would add a missing cell as tile 0 and could pass for a
    // real one.
    ASSERT_EQ(tile_at.size(), room.Cells.size());
    for (std::size_t i = 0; i < room.Cells.size(); ++i)
        EXPECT_EQ(tile_at[static_cast<int32_t>(i)], room.Cells[i]) << i;

    // The kit's room: the preview's as the room map shows it, every cell variant 1.
    TilesetOptions kit = LdtkSet(2, 0);
    kit.TileLook = Look::ThreeQuarter;
    const QJsonObject kit_layer =
        Parsed(Planned(32, kit).at("Tileset.ldtk"))["levels"][0]["layerInstances"][0].toObject();
    // Unscattered, unlike the sized room above, so the seed plays no part in what is expected
    // here.
    const RoomMap kit_room = UnscatteredKitTiles(PaintedRoom(side, side), 2);
    std::map<int32_t, int32_t> kit_tile_at;
    for (const QJsonValue& tile : kit_layer["autoLayerTiles"].toArray())
        kit_tile_at[tile["d"][1].toInt()] = tile["t"].toInt();
    ASSERT_EQ(kit_tile_at.size(), kit_room.Cells.size());
    for (std::size_t i = 0; i < kit_room.Cells.size(); ++i)
        EXPECT_EQ(kit_tile_at[static_cast<int32_t>(i)], kit_room.Cells[i]) << i;

    TilesetOptions without = LdtkSet(2, 0, 16);
    // Switching the format off must be enough to drop the project, even with a dungeon side set.
    without.Formats.Set(ExportFormat::Ldtk, false);
    for (const ExportFile& f : PlanTileset(DocumentAt(32), kSeed, without))
        EXPECT_FALSE(f.Name.endsWith(".ldtk")) << f.Name.toStdString();
}

// Broken options are refused before anything is made, and a project that cannot be put in
// place leaves the folder as it was: it never comes without the image it cuts.
TEST(LdtkFiles, BrokenExportsLeaveNothingWritten) {
    // None stands for options that must be refused with ExportOptionsError. The others keep valid
    // options and hinder the writing, which must end in FileError.
    enum class Obstacle { None, FolderInTheWay, ReadOnlyFolder, FullDisk };
    // The rows without an obstacle must fail while planning: a dungeon side of 15 is refused,
    // while 16 is accepted by the rows that get as far as writing.
    const struct {
        const char* what;
        int32_t tile_size;
        TilesetOptions options;
        Obstacle obstacle;
        // The name of a directory made where a file has to go, or null for the rows that need
        // none.
        const char* in_the_way;
    } cases[] = {
        {"no variant", 32, LdtkSet(0, 0), Obstacle::None, nullptr},
        {"17 variants", 32, LdtkSet(17, 0), Obstacle::None, nullptr},
        {"extrusion 5", 32, LdtkSet(2, 5), Obstacle::None, nullptr},
        {"dungeon too small", 32, LdtkSet(2, 0, 15), Obstacle::None, nullptr},
        {"dungeon too large", 32, LdtkSet(2, 0, 257), Obstacle::None, nullptr},
        {"the preview's room has no walls at 128 px", 128, LdtkSet(2, 0), Obstacle::None, nullptr},
        {"the project cannot be written", 32, LdtkSet(2, 0, 16), Obstacle::FolderInTheWay,
         "Tileset.ldtk"},
        {"the image cannot be written", 32, LdtkSet(2, 0, 16), Obstacle::FolderInTheWay,
         "Tileset.png"},
        {"the folder cannot be written", 32, LdtkSet(2, 0), Obstacle::ReadOnlyFolder, nullptr},
        {"the disk is full", 32, LdtkSet(3, 0, 64), Obstacle::FullDisk, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Permission bits do not hold root back, so the write would succeed and the case would
        // prove nothing.
        if (c.obstacle == Obstacle::ReadOnlyFolder && RunningAsRoot()) continue;
        QTemporaryDir dir;
        const QString folder = dir.filePath("game");
        ASSERT_TRUE(QDir().mkpath(folder));
        // An older file of the set, which must come through untouched.
        const bool project_blocked = c.in_the_way && std::string(c.in_the_way) == "Tileset.ldtk";
        const QString older =
            QString::fromLatin1(project_blocked ? "/Tileset.png" : "/Tileset.ldtk");
        WriteBytes(folder + older, "an older file");
        if (c.in_the_way) {
            // A directory of that name cannot be overwritten by a file, so putting the file in
            // place must fail.
            ASSERT_TRUE(QDir(folder).mkdir(c.in_the_way));
        }
        if (c.obstacle == Obstacle::ReadOnlyFolder) {
            // Comes after the older file is written, since the folder takes no new entries from
            // here on. Reading and entering it still work, so it can be listed.
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        // Taken once the obstacle is set up, so that a directory in the way counts as part of the
        // folder's earlier state.
        const QStringList before = Entries(folder);
        try {
            // Inside the try block because bad options are expected to throw here, before
            // WriteExport is reached.
            const std::vector<ExportFile> files =
                PlanTileset(DocumentAt(c.tile_size), kSeed, c.options);
            // Set only after planning and held in the optional, so it is destroyed as the try
            // block is left, also by an exception. The cap is 65536 bytes, and the row must plan a
            // larger file for the write to fail.
            std::optional<FileSizeLimit> full;
            if (c.obstacle == Obstacle::FullDisk) full.emplace(64 * 1024);
            WriteExport(folder, files);
            // Every row has to throw, so coming this far is a failure by itself.
            ADD_FAILURE() << "written";
        } catch (const ExportOptionsError& e) {
            EXPECT_EQ(c.obstacle, Obstacle::None) << "refused though the options are fine";
            EXPECT_FALSE(std::string(e.what()).empty());
        } catch (const FileError& e) {
            EXPECT_NE(c.obstacle, Obstacle::None) << e.what();
        }
        // Gives back the right to write, without which the temporary folder could not be emptied
        // at the end of the round. For the other rows it is harmless.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The same entries as before also means that no half-written or temporary file stays
        // behind, and that neither file of the pair was put in place alone.
        EXPECT_EQ(Entries(folder), before);
        EXPECT_EQ(ReadBytes(folder + older), "an older file");
    }
}

}  // namespace
}  // namespace tessarine
