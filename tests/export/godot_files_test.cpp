/*
 * Checks the Godot 3 files of an export by reading their text back and comparing it with what the
 * map code places, without running Godot. ResourceProperties and Integers take a .tres or .tscn
 * apart into keys and numbers, while MinimalBitmask and Matches re-enact the engine's autotile
 * choice, so the flags written into a tileset can be tried on painted grids. The GodotFiles tests
 * cover the classic tileset, where a script settles what the bitmasks cannot, and the
 * GodotKitFiles tests cover the terrain kit, where the bitmasks alone decide. The last two tests
 * look at which files an export plans and at what stays on disk when it fails.
 */
#include "export/godot_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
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
using filetest::Entries;
using filetest::ReadBytes;
using filetest::WriteBytes;

// Goes into the planned export as well as into the dungeons the tests build themselves; the two
// can only be compared while both use the same seed.
constexpr uint64_t kSeed = 77;

// A dungeon_side of 0 plans no dungeon, so there is no Dungeon.tscn either. The values pass
// through unchecked, which the broken-options cases rely on.
TilesetOptions GodotSet(int32_t variants, int32_t extrude, int32_t dungeon_side = 0) {
    return exporttest::OnlyTheFilesOf(ExportFormat::Godot3, variants, extrude, dungeon_side);
}

std::vector<ExportFile> Planned(int32_t tile_size, const TilesetOptions& tileset) {
    return exporttest::PlanTileset(DocumentAt(tile_size), kSeed, tileset);
}

// Keeps the order of the plan, which one test compares as a whole.
QStringList Names(const std::vector<ExportFile>& files) {
    QStringList names;
    for (const ExportFile& f : files)
        names << f.Name;
    return names;
}

// The properties of a .tres's [resource] section, "0/region" -> "Rect2( ... )"; a value that
// runs over lines (the shapes) is joined into one.
std::map<std::string, std::string> ResourceProperties(const QByteArray& tres) {
    std::map<std::string, std::string> properties;
    const QList<QByteArray> lines = tres.split('\n');
    bool in_resource = false;
    std::string key;
    for (const QByteArray& line : lines) {
        // A section header has no blank after its bracket. A line starting with a bracket and a
        // blank belongs to an array value and must not end the section.
        if (line.startsWith('[') && !line.startsWith("[ ")) {
            // Worked out anew at each header, so the keys of a sub-resource, such as points, stay
            // out of the map. Clearing the key keeps later lines from being joined to a value of
            // the section before.
            in_resource = line == "[resource]";
            key.clear();
            continue;
        }
        if (!in_resource) continue;
        const int equals = line.indexOf(" = ");
        // A line that starts with a quote is a dictionary entry inside a longer value, so it is
        // joined on even if it holds an equals sign. A line without one gives -1 and takes the
        // same way.
        if (equals > 0 && !line.startsWith('"')) {
            // For "0/tile_mode = 1" the separator is at 11, so the key is the first 11 characters
            // and the value starts at 14, after the three characters of the separator.
            key = line.left(equals).toStdString();
            properties[key] = line.mid(equals + 3).toStdString();
        } else if (!key.empty()) {
            // Joined without a line break, so a search in the value does not depend on how it was
            // wrapped.
            properties[key] += line.toStdString();
        }
    }
    return properties;
}

// The integers of a Godot value: "Vector2( 0, 1 ), 19857552" -> 0, 1, 19857552 (the digit of
// a type's name is none).
std::vector<int64_t> Integers(const std::string& text) {
    std::vector<int64_t> numbers;
    // The lookbehind skips the 2 of Rect2 or Vector2, and its digit class keeps a match from
    // starting in the middle of a longer number. A fraction is matched whole, so it counts as one
    // number instead of two; toLongLong then gives 0 for it.
    const QRegularExpression number(QStringLiteral("(?<![A-Za-z0-9])-?\\d+(\\.\\d+)?"));
    auto it = number.globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        numbers.push_back(it.next().captured(0).toLongLong());
    return numbers;
}

// Godot 3's autotile bits, as TileSet::BIND_* numbers them.
enum Bit : uint32_t {
    // The bits run row by row through the 3 x 3 block and add up to 511, the value Matches uses to
    // cut a mask to these nine.
    TopLeft = 1,
    Top = 2,
    TopRight = 4,
    Left = 8,
    Center = 16,
    Right = 32,
    BottomLeft = 64,
    Bottom = 128,
    BottomRight = 256,
};

// The bitmask Godot 3.2's TileMap gives a wall cell (by default at (1, 1) of a 3 x 3 painting)
// in 3x3 minimal mode, with Tileset.gd binding walls and cells outside: a corner counts only
// with both edges beside it.
uint32_t MinimalBitmask(const PaintedGrid& p, int32_t column = 1, int32_t row = 1) {
    const auto wall = [&](int32_t dx, int32_t dy) {
        const int32_t c = column + dx, r = row + dy;
        // Tested before IsFloor, so the grid is asked only about cells it has.
        const bool outside = c < 0 || r < 0 || c >= p.Columns || r >= p.Rows;
        return outside || !p.IsFloor(c, r);
    };
    // The centre bit is set without looking at the cell, so the caller has to pass a wall cell. A
    // wall with floor all round gets 16, one with walls all round gets 511.
    uint32_t mask = Center;
    if (wall(0, -1)) mask |= Top;
    if (wall(-1, 0)) mask |= Left;
    if (wall(1, 0)) mask |= Right;
    if (wall(0, 1)) mask |= Bottom;
    // With walls to the north and north-west but floor to the west, only Top is set: the corner is
    // dropped because the left edge is missing. This is what folds the 256 neighbourhoods into far
    // fewer bitmasks.
    if (wall(-1, -1) && wall(-1, 0) && wall(0, -1)) mask |= TopLeft;
    if (wall(1, -1) && wall(1, 0) && wall(0, -1)) mask |= TopRight;
    if (wall(-1, 1) && wall(-1, 0) && wall(0, 1)) mask |= BottomLeft;
    if (wall(1, 1) && wall(1, 0) && wall(0, 1)) mask |= BottomRight;
    return mask;
}

// Godot's match of a subtile's flags (set bits, ignored bits above bit 16) with a bitmask.
bool Matches(uint32_t flags, uint32_t mask) {
    // Flags of 18 (Top and Center) match the mask 18 alone. With Left ignored as well, which adds
    // 8 << 16, the cared bits are 511 - 8 = 503, and both 18 and 26 match.
    const uint32_t cared = ~(flags >> 16) & 511u;
    return (flags & cared) == (mask & cared);
}

TEST(GodotFiles, TheTilesetNamesItsImageAndScriptAndCutsTheRowsAsTheImageLaysThemOut) {
    const TilesetGeometry geometry{16, 2, 1};  // tiles 18 px apart, 1 px margin
    const QByteArray tres = GodotTilesetTres(geometry);
    EXPECT_TRUE(
        tres.startsWith("[gd_resource type=\"TileSet\" load_steps=4 format=2]\n\n"
                        "[ext_resource path=\"res://Tileset.png\" type=\"Texture\" "
                        "id=1]\n"
                        "[ext_resource path=\"res://Tileset.gd\" type=\"Script\" id=2]\n"))
        << tres.left(200).toStdString();
    // The corners span the full 16 px tile and leave out the extruded border, so neighbouring
    // walls collide without gaps.
    EXPECT_TRUE(
        tres.contains("[sub_resource type=\"ConvexPolygonShape2D\" id=1]\n"
                      "points = PoolVector2Array( 0, 0, 16, 0, 16, 16, 0, 16 )\n"));
    const auto p = ResourceProperties(tres);
    EXPECT_EQ(p.at("script"), "ExtResource( 2 )");
    // The walls take the first two rows, so the floor's region starts at 1 + 2 x 18 = 37 and is a
    // single tile of 16 px high.
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"0/name", "\"Walls\""},
        {"0/texture", "ExtResource( 1 )"},
        // Two variants and the wall and wall-top rows: 2 x 16 + 2 apart, less the last gap.
        {"0/region", "Rect2( 1, 1, 34, 34 )"},
        {"0/tile_mode", "1"},
        {"0/autotile/bitmask_mode", "1"},
        {"0/autotile/tile_size", "Vector2( 16, 16 )"},
        {"0/autotile/spacing", "2"},
        {"0/autotile/icon_coordinate", "Vector2( 0, 1 )"},
        {"1/name", "\"Floor\""},
        {"1/texture", "ExtResource( 1 )"},
        {"1/region", "Rect2( 1, 37, 34, 16 )"},
        {"1/tile_mode", "1"},
        {"1/autotile/spacing", "2"},
        {"1/autotile/priority_map", "[  ]"},  // every variant equally likely
        {"1/shapes", "[  ]"},
    };
    for (const auto& e : expected) {
        // Stops at a missing key and names it; at() would throw without saying which one it was.
        ASSERT_EQ(p.count(e.key), 1u) << e.key;
        EXPECT_EQ(p.at(e.key), e.value) << e.key;
    }
}

TEST(GodotFiles, EveryWallSubtileIsSolidAndTheFloorsAreNot) {
    for (const int32_t variants : {1, 4}) {
        SCOPED_TRACE(variants);
        const auto p = ResourceProperties(GodotTilesetTres({24, variants, 0}));
        std::set<std::pair<int64_t, int64_t>> shaped;
        const std::string& shapes = p.at("0/shapes");
        // Each shape entry names its subtile by this key. The piece from the key to the next
        // closing bracket holds just the column and row, so the numbers of the entry's other
        // fields do not get in.
        for (std::size_t at = shapes.find("\"autotile_coord\""); at != std::string::npos;
             at = shapes.find("\"autotile_coord\"", at + 1)) {
            const std::vector<int64_t> xy = Integers(shapes.substr(at, shapes.find(')', at) - at));
            ASSERT_EQ(xy.size(), 2u);
            shaped.insert({xy[0], xy[1]});
        }
        // The set folds repeated entries, so this count together with the lookups below means
        // exactly the wall cells: 8 of them for 4 variants.
        EXPECT_EQ(shaped.size(), static_cast<std::size_t>(2 * variants));
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < variants; ++column)
                EXPECT_EQ(shaped.count({column, row}), 1u) << column << "," << row;
        EXPECT_EQ(p.at("1/shapes"), "[  ]");
        // A tile can carry a shape under the single key as well as in the list, so the floor must
        // have neither.
        EXPECT_EQ(p.count("1/shape"), 0u);
    }
}

// Every 3 x 3 painting around a wall cell: where a subtile's bitmask matches, it is the tile
// our placement gives; where none matches, the script's pick (B, BL set: BR decides) is.
TEST(GodotFiles, TheBitmasksAndTheScriptPlaceEveryNeighbourhoodAsOurRule) {
    const int32_t variants = 2;
    const auto p = ResourceProperties(GodotTilesetTres({16, variants, 0}));
    const std::vector<int64_t> flags = Integers(p.at("0/autotile/bitmask_flags"));
    // The flags come as triples of column, row and bits, one for each subtile of the two wall
    // rows: 3 x 2 x 2 = 12 numbers.
    ASSERT_EQ(flags.size(), static_cast<std::size_t>(3 * 2 * variants));
    int32_t by_script = 0;
    for (uint32_t neighbours = 0; neighbours < 256; ++neighbours) {
        PaintedGrid painted{3, 3, std::vector<PaintedCell>(9, PaintedCell::Wall)};
        // The counter bit moves on only for the eight cells around the centre, so cell 3 uses bit
        // 3 and cell 5 uses bit 4. A set bit paints floor here, the reverse of the bitmask, where
        // a set bit means wall.
        for (int32_t i = 0, bit = 0; i < 9; ++i) {
            if (i == 4) continue;
            if (neighbours & (1u << bit++)) painted.Cells[i] = PaintedCell::Floor;
        }
        const TileKind kind = PlaceAt(painted, 1, 1);
        const uint32_t mask = MinimalBitmask(painted);
        // Collects rows and not subtiles: the variants of one kind share a row, so a clear answer
        // leaves a single entry, while flags that match both kinds show up as two.
        std::set<int64_t> rows;
        for (std::size_t i = 0; i < flags.size(); i += 3) {
            if (Matches(static_cast<uint32_t>(flags[i + 2]), mask)) rows.insert(flags[i + 1]);
        }
        SCOPED_TRACE("neighbours " + std::to_string(neighbours) + ", bitmask " +
                     std::to_string(mask));
        if (rows.empty()) {
            // Only this combination gets past the script's early return of null. A neighbourhood
            // without a match outside it would have nobody to choose its tile.
            ASSERT_TRUE((mask & Bottom) && (mask & BottomLeft)) << "no subtile and no script";
            EXPECT_EQ(kind, (mask & BottomRight) ? TileKind::WallTop : TileKind::Wall);
            ++by_script;
        } else {
            // Row 0 holds the walls and row 1 the wall tops, the same numbers the script returns
            // for its own pick.
            EXPECT_EQ(rows, (std::set<int64_t>{kind == TileKind::Wall ? 0 : 1}));
        }
    }
    // Without this the script's branch could go untested if the flags came to match every
    // neighbourhood.
    EXPECT_GT(by_script, 0);
    // The script picks exactly that case, by the same bits.
    const std::string script = GodotTilesetScript().toStdString();
    EXPECT_NE(script.find("(bitmask & TileSet.BIND_BOTTOM) == 0 or (bitmask & "
                          "TileSet.BIND_BOTTOMLEFT) == 0:\n\t\treturn null"),
              std::string::npos);
    EXPECT_NE(script.find("var row = 1 if (bitmask & TileSet.BIND_BOTTOMRIGHT) != 0 else 0"),
              std::string::npos);
    EXPECT_NE(script.find("return drawn_id == WALLS and neighbor_id != FLOOR"), std::string::npos);
}

TEST(GodotFiles, TheSceneHoldsTheTilesOfASmallRoomCellByCell) {
    // Wall-top, wall and floor of variants 1 and 2 (ids row * 2 + variant - 1).
    const RoomMap room{3, 2, {2, 0, 3, 5, 4, 1}};
    // Each cell takes three numbers: its position as row << 16 plus column, its tile, and its
    // subtile packed like the position. Id 5 at column 0 of row 1 is the floor's variant 2 and
    // gives 65536, 1, 1; its subtile row is 0 because the floor tile has a region of its own.
    EXPECT_EQ(GodotDungeonTscn({16, 2, 0}, room),
              QByteArray("[gd_scene load_steps=2 format=2]\n\n"
                         "[ext_resource path=\"res://Tileset.tres\" type=\"TileSet\" id=1]\n\n"
                         "[node name=\"Dungeon\" type=\"Node2D\"]\n\n"
                         "[node name=\"Tiles\" type=\"TileMap\" parent=\".\"]\n"
                         "tile_set = ExtResource( 1 )\n"
                         "cell_size = Vector2( 16, 16 )\n"
                         "format = 1\n"
                         "tile_data = PoolIntArray( 0, 0, 65536, 1, 0, 0, 2, 0, 65537, "
                         "65536, 1, 1, 65537, 1, 0, 65538, 0, 1 )\n"));
}

TEST(GodotFiles, TheDungeonSceneIsThePlacedDungeonOfTheTiledMaps) {
    const int32_t variants = 3, side = 20;
    std::map<QString, QByteArray> files;
    for (ExportFile& f : Planned(32, GodotSet(variants, 0, side)))
        files[f.Name] = ContentOf(f);
    ASSERT_EQ(files.count("Dungeon.tscn"), 1u);
    // Rebuilt from the same side and seed, apart from the export, so the scene must show this very
    // dungeon.
    const PaintedGrid painted = SampleDungeon(side, side, kSeed);
    const RoomMap tiles = DungeonTiles(painted, variants, kSeed);
    EXPECT_EQ(files.at("Dungeon.tscn"), GodotDungeonTscn({32, variants, 0}, tiles));
    const KindGrid kinds = Place(painted);
    const QByteArray& scene = files.at("Dungeon.tscn");
    // The comparison above runs the same writer on both sides, so the numbers are checked against
    // the placement as well. Cutting at the array keeps the header's numbers, such as the cell
    // size, out of the count.
    const std::vector<int64_t> data =
        Integers(scene.mid(scene.indexOf("PoolIntArray")).toStdString());
    ASSERT_EQ(data.size(), static_cast<std::size_t>(3 * side * side));
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Undoes the packing: 65538 is column 2 of row 1.
        const int32_t column = static_cast<int32_t>(data[i] & 0xFFFF);
        const int32_t row = static_cast<int32_t>(data[i] >> 16);
        const TileKind kind = kinds.At(column, row);
        EXPECT_EQ(data[i + 1], kind == TileKind::Floor ? 1 : 0) << column << "," << row;
        EXPECT_EQ(data[i + 2] >> 16, kind == TileKind::WallTop ? 1 : 0) << column << "," << row;
        // Ids run row by row with one column for each variant, so the remainder is the column:
        // with 3 variants, id 5 is row 1, column 2.
        EXPECT_EQ(data[i + 2] & 0xFFFF, tiles.At(column, row) % variants) << column << "," << row;
    }
}

// The terrain kit's autotiles. The kit's looks differ only in what the image shows, so every
// case runs in both.
constexpr Look kKitLooks[] = {Look::ThreeQuarter, Look::TopDown};

// Takes the look as a required argument: the classic tests leave this member out and get the
// classic layout and script.
TilesetGeometry KitGeometry(int32_t tile_size, int32_t variants, int32_t extrude, Look look) {
    return {tile_size, variants, extrude, look};
}

// Godot's bit for each of our neighbour bits, as TileSet::BIND_* names the cells around.
uint32_t GodotBitmaskOfMask(uint8_t mask) {
    const struct {
        uint8_t ours;
        uint32_t godot;
    } bits[] = {
        {kNorth, Top},    {kNorthEast, TopRight},   {kEast, Right}, {kSouthEast, BottomRight},
        {kSouth, Bottom}, {kSouthWest, BottomLeft}, {kWest, Left},  {kNorthWest, TopLeft}};
    // The kit's mask speaks only of the neighbours, so the centre bit is added here. Mask 0
    // becomes 16 and mask 255 becomes 511.
    uint32_t bitmask = Center;
    for (const auto& b : bits) {
        if (mask & b.ours) bitmask |= b.godot;
    }
    return bitmask;
}

// One triple of a tile's bitmask_flags: the subtile's place in the tile's region, and its bits
// with the ignored ones from bit 16 up, as Matches expects them.
struct Flag {
    int64_t column, row;
    uint32_t flags;
};

// Throws if the tile has no flags at all. The check on the count does not stop the function,
// because a fatal assertion cannot be used in one that returns a value.
std::vector<Flag> BitmaskFlags(const std::map<std::string, std::string>& p, int32_t tile) {
    const std::vector<int64_t> numbers =
        Integers(p.at(std::to_string(tile) + "/autotile/bitmask_flags"));
    EXPECT_EQ(numbers.size() % 3, 0u);
    std::vector<Flag> flags;
    // The bound looks two ahead, so an incomplete triple at the end is dropped instead of read
    // past the end.
    for (std::size_t i = 0; i + 2 < numbers.size(); i += 3)
        flags.push_back({numbers[i], numbers[i + 1], static_cast<uint32_t>(numbers[i + 2])});
    return flags;
}

// The cell of Tileset.png a kit tile lies in.
std::pair<int64_t, int64_t> ImageCellOf(int32_t index, int32_t variant, int32_t variants) {
    // Variants count from 1. With 2 variants the image is 14 columns wide, so the floor of variant
    // 2 has id 96 and lies at (96 % 14, 96 / 14) = (12, 6).
    const int32_t id = KitTileId(index, variant, variants);
    return {id % KitImageColumns(variants), id / KitImageColumns(variants)};
}

TEST(GodotKitFiles, BothAutotilesCoverTheWholeImageAndTheScriptOnlyBindsTheOutside) {
    for (const Look look : kKitLooks) {
        SCOPED_TRACE(LookName(look));
        const QByteArray tres = GodotTilesetTres(KitGeometry(16, 2, 1, look));
        EXPECT_TRUE(
            tres.startsWith("[gd_resource type=\"TileSet\" load_steps=4 format=2]\n\n"
                            "[ext_resource path=\"Tileset.png\" type=\"Texture\" id=1]\n"
                            "[ext_resource path=\"Tileset.gd\" type=\"Script\" id=2]\n"));
        const auto p = ResourceProperties(tres);
        EXPECT_EQ(p.at("script"), "ExtResource( 2 )");
        // Both tiles take the whole image as their region, so a subtile's coordinate is its cell
        // in the image whichever tile it belongs to. The size is 14 x 18 - 2 = 250 by 7 x 18 - 2 =
        // 124.
        const struct {
            const char* key;
            const char* value;
        } expected[] = {
            {"0/name", "\"Walls\""},
            // Two 7 x 7 blocks of tiles 18 px apart, 1 px margin, less the last gap.
            {"0/region", "Rect2( 1, 1, 250, 124 )"},
            {"0/tile_mode", "1"},
            {"0/autotile/bitmask_mode", "1"},
            {"0/autotile/tile_size", "Vector2( 16, 16 )"},
            {"0/autotile/spacing", "2"},
            {"0/autotile/icon_coordinate", "Vector2( 4, 6 )"},  // the full top, mask 255
            {"0/autotile/priority_map", "[  ]"},                // the variants equally likely
            {"1/name", "\"Floor\""},
            {"1/region", "Rect2( 1, 1, 250, 124 )"},
            {"1/tile_mode", "1"},
            {"1/autotile/bitmask_mode", "1"},
            {"1/autotile/icon_coordinate", "Vector2( 5, 6 )"},
            {"1/autotile/priority_map", "[  ]"},
            {"1/shapes", "[  ]"},
        };
        for (const auto& e : expected) {
            ASSERT_EQ(p.count(e.key), 1u) << e.key;
            EXPECT_EQ(p.at(e.key), e.value) << e.key;
        }
        EXPECT_EQ(p.count("1/shape"), 0u);

        const std::string script = GodotTilesetScript(KitGeometry(16, 2, 1, look)).toStdString();
        EXPECT_NE(script.find("extends TileSet\n"), std::string::npos);
        // Comparing with FLOOR instead of WALLS binds a wall to cells without a tile too, which is
        // why MinimalBitmask counts the outside as wall.
        EXPECT_NE(script.find("func _is_tile_bound(drawn_id, neighbor_id):\n"
                              "\treturn drawn_id == WALLS and neighbor_id != FLOOR\n"),
                  std::string::npos);
        EXPECT_NE(script.find("const WALLS = 0\nconst FLOOR = 1\n"), std::string::npos);
        // The bitmasks say every shape; a pick of the script's own would only get in the way.
        EXPECT_EQ(script.find("_forward_subtile_selection"), std::string::npos);
    }
    // The classic script is the one the classic tileset needs.
    EXPECT_EQ(GodotTilesetScript(), GodotTilesetScript(TilesetGeometry{16, 2, 1}));
    EXPECT_NE(GodotTilesetScript().indexOf("_forward_subtile_selection"), -1);
}

// Every shape of every variant has its mask as its bitmask, no neighbour ignored; the floors
// have theirs on the Floor tile; the empty cell of each block has none anywhere.
TEST(GodotKitFiles, EverySubtilesBitmaskIsTheMaskOfTheShapeAtItsCell) {
    for (const Look look : kKitLooks) {
        for (const int32_t variants : {1, 3}) {
            SCOPED_TRACE(std::string(LookName(look)) + ", " + std::to_string(variants));
            const auto p = ResourceProperties(GodotTilesetTres(KitGeometry(24, variants, 0, look)));
            // Inserting reports false for a coordinate that is already there, so the expectations
            // below also refuse a subtile listed twice.
            std::map<std::pair<int64_t, int64_t>, uint32_t> walls, floors;
            for (const Flag& f : BitmaskFlags(p, kGodotWallsTile))
                EXPECT_TRUE(walls.emplace(std::pair{f.column, f.row}, f.flags).second);
            for (const Flag& f : BitmaskFlags(p, kGodotFloorTile))
                EXPECT_TRUE(floors.emplace(std::pair{f.column, f.row}, f.flags).second);
            // For each variant 47 shapes, one floor and one empty cell fill the 7 x 7 block.
            EXPECT_EQ(walls.size(), static_cast<std::size_t>(kBlobMaskCount * variants));
            EXPECT_EQ(floors.size(), static_cast<std::size_t>(variants));
            for (int32_t variant = 1; variant <= variants; ++variant) {
                for (int32_t index = 0; index < kBlobMaskCount; ++index) {
                    const auto cell = ImageCellOf(index, variant, variants);
                    const LayoutCell layout = KitCellOf(index);
                    // The cell is reached in two ways, from the tile id and from the layout
                    // shifted by 7 columns for each variant before it, so that ids and image
                    // layout cannot drift apart.
                    EXPECT_EQ(cell,
                              (std::pair<int64_t, int64_t>{
                                  (variant - 1) * kKitLayoutColumns + layout.Column, layout.Row}));
                    ASSERT_EQ(walls.count(cell), 1u) << "shape " << index;
                    // Compares the whole number, ignored bits included: a single ignored neighbour
                    // would make it differ.
                    EXPECT_EQ(walls.at(cell), GodotBitmaskOfMask(KitMaskAt(index)))
                        << "shape " << index << ", mask " << int{KitMaskAt(index)};
                }
                const auto floor = ImageCellOf(kKitFloorIndex, variant, variants);
                // The walls' region covers this cell as well, so only the lack of a bitmask keeps
                // Godot from choosing it for a wall.
                EXPECT_EQ(walls.count(floor), 0u);
                ASSERT_EQ(floors.count(floor), 1u);
                // Any floor cell matches, whatever lies around it.
                for (uint32_t around = 0; around < 512; ++around)
                    EXPECT_TRUE(Matches(floors.at(floor), around | Center)) << around;
                // The last cell of the variant's block: (6, 6) for variant 1 and (13, 6) for
                // variant 2.
                const std::pair<int64_t, int64_t> empty{variant * kKitLayoutColumns - 1,
                                                        kKitLayoutRows - 1};
                EXPECT_EQ(walls.count(empty) + floors.count(empty), 0u);
            }
            // Every shape is solid, the floors are not.
            std::set<std::pair<int64_t, int64_t>> shaped;
            const std::string& shapes = p.at("0/shapes");
            for (std::size_t at = shapes.find("\"autotile_coord\""); at != std::string::npos;
                 at = shapes.find("\"autotile_coord\"", at + 1)) {
                const std::vector<int64_t> xy =
                    Integers(shapes.substr(at, shapes.find(')', at) - at));
                ASSERT_EQ(xy.size(), 2u);
                shaped.insert({xy[0], xy[1]});
            }
            // Taken from the cells that have a wall bitmask, so a subtile that can be placed but
            // not collided with, or the reverse, makes the sets differ.
            std::set<std::pair<int64_t, int64_t>> shape_cells;
            for (const auto& [cell, flags] : walls)
                shape_cells.insert(cell);
            EXPECT_EQ(shaped, shape_cells);
            EXPECT_EQ(p.at("1/shapes"), "[  ]");
        }
    }
}

// Godot's match of the bitmask it computes against the subtiles' picks exactly the variants of
// the shape the kit places, for every neighbourhood of a wall cell (each of the 256 in its own
// block), for the cells at the map's edges (outside counts as wall) and for the floors.
TEST(GodotKitFiles, GodotsMinimalMatchPicksTheKitsShapeInEveryNeighbourhood) {
    const int32_t variants = 2;
    const auto p =
        ResourceProperties(GodotTilesetTres(KitGeometry(16, variants, 0, Look::ThreeQuarter)));
    const std::vector<Flag> walls = BitmaskFlags(p, kGodotWallsTile);
    const std::vector<Flag> floors = BitmaskFlags(p, kGodotFloorTile);
    const struct {
        const char* what;
        PaintedGrid painted;
    } cases[] = {
        {"all neighbourhoods", maptest::AllNeighbourhoods()},
        {"a dungeon reaching the edges", SampleDungeon(24, 20, kSeed)},
        {"all wall", PaintedGrid{3, 2, std::vector<PaintedCell>(6, PaintedCell::Wall)}},
    };
    std::set<uint32_t> bitmasks_seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KitGrid kit = PlaceKit(c.painted);
        for (int32_t row = 0; row < c.painted.Rows; ++row) {
            for (int32_t column = 0; column < c.painted.Columns; ++column) {
                const int32_t index = kit.At(column, row);
                const bool floor = c.painted.IsFloor(column, row);
                // Godot computes a floor cell's bitmask with the floor's own binding: only
                // floors count, but the floor subtiles ignore every neighbour anyway.
                const uint32_t bitmask = floor ? Center : MinimalBitmask(c.painted, column, row);
                // Floor cells are left out because their 16 is also the bitmask of a wall with
                // floor all round, and would hide that shape if it were missing.
                if (!floor) bitmasks_seen.insert(bitmask);
                std::set<std::pair<int64_t, int64_t>> matched, expected;
                // Godot matches within the tile a cell already has, so wall cells are tried on the
                // wall flags alone and floor cells on the floor flags alone.
                for (const Flag& f : floor ? floors : walls) {
                    if (Matches(f.flags, bitmask)) matched.insert({f.column, f.row});
                }
                for (int32_t variant = 1; variant <= variants; ++variant)
                    expected.insert(ImageCellOf(index, variant, variants));
                // Equality works both ways: a missing variant would never be drawn, and an extra
                // match would let Godot put a wrong shape there. For a wall cell both sets hold
                // two cells, one for each variant.
                ASSERT_EQ(matched, expected)
                    << "cell " << column << "," << row << ", bitmask " << bitmask;
            }
        }
    }
    // The neighbourhoods reach every one of the 47 masks.
    EXPECT_EQ(bitmasks_seen.size(), static_cast<std::size_t>(kBlobMaskCount));
}

TEST(GodotKitFiles, TheSceneHoldsEachCellsKitTileAsItsCellInTheImage) {
    // Variants 2: shape 0 (mask 0) of variant 1 at (0, 0), the full top (4, 6) and the floor
    // (5, 6) of variant 2 at (11, 6) and (12, 6).
    const RoomMap room{
        3,
        1,
        {KitTileId(0, 1, 2), KitTileId(KitIndexOf(255), 2, 2), KitTileId(kKitFloorIndex, 2, 2)}};
    // The third number is the packed cell and not the tile id: (11, 6) gives 6 x 65536 + 11 =
    // 393227, while its id is 95. The floor keeps its row 6 here, since its region is the whole
    // image.
    EXPECT_EQ(GodotDungeonTscn(KitGeometry(16, 2, 0, Look::ThreeQuarter), room),
              QByteArray("[gd_scene load_steps=2 format=2]\n\n"
                         "[ext_resource path=\"Tileset.tres\" type=\"TileSet\" id=1]\n\n"
                         "[node name=\"Dungeon\" type=\"Node2D\"]\n\n"
                         "[node name=\"Tiles\" type=\"TileMap\" parent=\".\"]\n"
                         "tile_set = ExtResource( 1 )\n"
                         "cell_size = Vector2( 16, 16 )\n"
                         "format = 1\n"
                         "tile_data = PoolIntArray( 0, 0, 0, 1, 0, 393227, 2, 1, 393228 )\n"));
}

// The exported scene is the dungeon's kit map, every cell's subtile one Godot's own match of
// that cell's bitmask would pick.
TEST(GodotKitFiles, TheDungeonSceneIsTheDungeonsKitMap) {
    const int32_t variants = 3, side = 20;
    for (const Look look : kKitLooks) {
        SCOPED_TRACE(LookName(look));
        TilesetOptions options = GodotSet(variants, 1, side);
        options.TileLook = look;
        const auto files = exporttest::FilesByName(Planned(32, options));
        ASSERT_EQ(files.count("Dungeon.tscn"), 1u);
        ASSERT_EQ(files.count("Tileset.tres"), 1u);
        // Has to repeat the tile size, variants, extrusion and look of the planned options, or the
        // texts below differ for no fault of the writer.
        const TilesetGeometry geometry = KitGeometry(32, variants, 1, look);
        EXPECT_EQ(files.at("Tileset.tres"), GodotTilesetTres(geometry));
        EXPECT_EQ(files.at("Tileset.gd"), GodotTilesetScript(geometry));
        const PaintedGrid painted = SampleDungeon(side, side, kSeed, look);
        const RoomMap tiles = KitTiles(painted, variants, kSeed);
        const KitGrid kit = PlaceKit(painted);
        const auto p = ResourceProperties(files.at("Tileset.tres"));
        std::map<std::pair<int64_t, int64_t>, uint32_t> walls;
        for (const Flag& f : BitmaskFlags(p, kGodotWallsTile))
            walls[{f.column, f.row}] = f.flags;
        const QByteArray& scene = files.at("Dungeon.tscn");
        // One triple for each cell, so a 20 x 20 dungeon has 1200 numbers.
        const std::vector<int64_t> data =
            Integers(scene.mid(scene.indexOf("PoolIntArray")).toStdString());
        ASSERT_EQ(data.size(), static_cast<std::size_t>(3 * side * side));
        for (std::size_t i = 0; i < data.size(); i += 3) {
            const int32_t column = static_cast<int32_t>(data[i] & 0xFFFF);
            const int32_t row = static_cast<int32_t>(data[i] >> 16);
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            const int64_t x = data[i + 2] & 0xFFFF, y = data[i + 2] >> 16;
            // Packs the cell back into an id: with 3 variants the image is 21 columns wide, so
            // (19, 6), the floor of variant 3, is 6 x 21 + 19 = 145.
            EXPECT_EQ(y * KitImageColumns(variants) + x, tiles.At(column, row));
            const bool floor = kit.At(column, row) == kKitFloorIndex;
            EXPECT_EQ(data[i + 1], floor ? kGodotFloorTile : kGodotWallsTile);
            if (!floor) {
                // Stops here if the scene uses a cell without a wall bitmask, as the lookup on the
                // next line would throw.
                ASSERT_EQ(walls.count({x, y}), 1u);
                EXPECT_TRUE(Matches(walls.at({x, y}), MinimalBitmask(painted, column, row)));
            }
        }
    }
}

TEST(GodotFiles, ComeWithTheTilesetImageTheyCutAndTheSceneOnlyWithADungeon) {
    // Compared as an ordered list, so an additional file or another order fails too. With a
    // dungeon more files come in between, and only the last name and the presence of the map are
    // checked.
    EXPECT_EQ(Names(Planned(32, GodotSet(2, 1))),
              (QStringList{"Tileset.png", "Tileset.png.import", "Tileset.tres", "Tileset.gd"}));
    const QStringList with_dungeon = Names(Planned(32, GodotSet(2, 1, 16)));
    EXPECT_TRUE(with_dungeon.endsWith("Dungeon.tscn")) << with_dungeon.join(' ').toStdString();
    EXPECT_TRUE(with_dungeon.contains("Dungeon.tmx"));
    // Keeps the dungeon and switches off just the format, so a scene left in the plan could only
    // come from ignoring that switch.
    TilesetOptions without = GodotSet(2, 1, 16);
    without.Formats.Set(ExportFormat::Godot3, false);
    for (const QString& name : Names(Planned(32, without)))
        EXPECT_FALSE(name.endsWith(".tres") || name.endsWith(".gd") || name.endsWith(".tscn"))
            << name.toStdString();
}

// Broken options are refused before anything is made, and a file that cannot be put in place
// leaves the folder as it was: the Godot files never come without the image they cut.
TEST(GodotFiles, BrokenExportsLeaveNothingWritten) {
    TilesetOptions no_dungeon_image = GodotSet(2, 0);
    no_dungeon_image.Formats.Set(ExportFormat::DungeonImage);
    // A case without a blocked file must be refused for its options, a case with one must fail
    // while writing. The smallest dungeon is tried from both sides: 15 is refused, and 16 gets as
    // far as the blocked file.
    const struct {
        const char* what;
        TilesetOptions options;
        const char* blocked;  // a folder in the way of this file; null: none
    } cases[] = {
        {"no variant", GodotSet(0, 0), nullptr},
        {"17 variants", GodotSet(17, 0), nullptr},
        {"extrusion 5", GodotSet(2, 5), nullptr},
        {"dungeon too small", GodotSet(2, 0, 15), nullptr},
        {"dungeon image without a dungeon", no_dungeon_image, nullptr},
        {"the image cannot be written", GodotSet(2, 0, 16), "Tileset.png"},
        {"the script cannot be written", GodotSet(2, 0), "Tileset.gd"},
        {"the scene cannot be written", GodotSet(2, 0, 16), "Dungeon.tscn"},
        {"the import settings cannot be written", GodotSet(2, 0), "Tileset.png.import"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath("game");
        ASSERT_TRUE(QDir().mkpath(folder));
        // Stands for the result of an earlier export. A successful run would replace it, so it
        // shows whether a failed one puts everything back.
        WriteBytes(folder + "/Tileset.tres", "an older tileset");
        if (c.blocked) {
            // A folder of the same name cannot be replaced by a file, which makes the write fail
            // whatever rights the test runs with.
            ASSERT_TRUE(QDir(folder).mkdir(c.blocked));
        }
        // Read after the blocking folder is made, so that folder counts as part of the state to be
        // kept.
        const QStringList before = Entries(folder);
        try {
            // Planning and writing share one try block, so the test accepts a refusal from either
            // step.
            WriteExport(folder, Planned(32, c.options));
            ADD_FAILURE() << "written";
        } catch (const ExportOptionsError&) {
            // The exception type has to fit the case: an options error is right only where nothing
            // is blocked, a file error only where something is. Any other type leaves the test
            // body and fails it.
            EXPECT_EQ(c.blocked, nullptr) << "refused though the options are fine";
        } catch (const FileError& e) {
            EXPECT_NE(c.blocked, nullptr) << e.what();
        }
        EXPECT_EQ(Entries(folder), before);
        // The list of names would stay the same if the old tileset had been overwritten, so its
        // content is compared too.
        EXPECT_EQ(ReadBytes(folder + "/Tileset.tres"), "an older tileset");
    }
}

}  // namespace
}  // namespace tessarine
