/*
 * Exports tilesets and maps for Godot 4, reads the resulting text back with the godot4test reader,
 * and compares it with the painting, the tile placement and the exported PNG. Most tests get their
 * bytes from Exported with options built by Godot4Set, while the test of all neighbourhoods calls
 * the two text writers directly. The parsed TileSet and Scene then pass through shared Expect
 * helpers, which assume atlas source 0. Both the export and the expected grids are built from
 * kSeed, so the tests can recompute the same dungeon and the same scatter of variants. The last
 * test hands a plan to WriteExport and checks that a failed write changes nothing in the folder.
 */
#include "export/godot4_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "io/file_error.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "support/file_test_helpers.h"
#include "support/godot4_reading.h"
#include "support/neighbourhood_map.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using exporttest::PlanTileset;
using filetest::Entries;
using filetest::ReadBytes;
using filetest::WriteBytes;
using godot4test::Cell;
using godot4test::CustomDataOf;
using godot4test::kSquarePeeringBits;
using godot4test::PeeringDirection;
using godot4test::ReadScene;
using godot4test::ReadTileSet;
using godot4test::TerrainNamed;
using godot4test::TileData;

// Given both to the export and to SampleDungeon, KitTiles and DungeonTiles when a test rebuilds
// the expected grid. The two sides must share it, or the expected dungeon and variants would
// differ from the exported ones.
constexpr uint64_t kSeed = 404;
constexpr char kTilesetName[] = "Tileset_godot4.tres";
constexpr char kMapName[] = "Map_godot4.tscn";

// A dungeon_side of 0, the default, asks for no dungeon, in which case the exported map is a room.
// The look is set afterwards because the shared helper does not take one.
TilesetOptions Godot4Set(int32_t variants, int32_t extrude, Look look, int32_t dungeon_side = 0) {
    TilesetOptions options =
        exporttest::OnlyTheFilesOf(ExportFormat::Godot4, variants, extrude, dungeon_side);
    options.TileLook = look;
    return options;
}

// Keyed by file name, so tests assert count(name) before at(name) where a missing file should be a
// readable failure: at() throws on an absent key.
std::map<QString, QByteArray> Exported(int32_t tile_size, const TilesetOptions& options) {
    return FilesByName(PlanTileset(DocumentAt(tile_size), kSeed, options));
}

// The polygon's area by the shoelace formula, and its centre of mass's distance from the origin.
struct PolygonShape {
    // Never negative, whichever way round the points run.
    double Area = 0;
    // Stays 0 for a polygon without area, so it means something only together with a check of
    // Area.
    double CentreOffset = 0;
    double Farthest = 0;  // the largest |x| or |y| of a point
};

// Takes the points as a flat list x0, y0, x1, y1 and so on. For a centred square of side 17 the
// corners lie at 8.5 either way, each edge gives a cross product of 144.5 in size, the four add up
// to 578, and half of that is 289, which is 17 * 17.
PolygonShape ShapeOf(const std::vector<double>& points) {
    PolygonShape shape;
    const std::size_t n = points.size() / 2;
    double cx = 0, cy = 0, twice_area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x0 = points[2 * i], y0 = points[2 * i + 1];
        // The modulo closes the polygon: with four points, the last edge runs from point 3 back to
        // point 0.
        const double x1 = points[2 * ((i + 1) % n)], y1 = points[2 * ((i + 1) % n) + 1];
        const double cross = x0 * y1 - x1 * y0;
        twice_area += cross;
        cx += (x0 + x1) * cross;
        cy += (y0 + y1) * cross;
        // Looking at the edge's first point is enough, since each point starts exactly one edge.
        shape.Farthest = std::max({shape.Farthest, std::abs(x0), std::abs(y0)});
    }
    shape.Area = std::abs(twice_area) / 2;
    // The centroid is the sum divided by six times the signed area, which is three times
    // twice_area. The sign must be kept here, so that it cancels the sign of cx and cy for either
    // winding. A polygon without area would divide by zero.
    if (twice_area != 0)
        shape.CentreOffset = std::hypot(cx / (3 * twice_area), cy / (3 * twice_area));
    return shape;
}

// A solid tile's collision: one polygon, the whole tile, around the tile's centre.
void ExpectTheWholeTileCentred(const TileData& tile, int32_t tile_size) {
    ASSERT_EQ(tile.Polygons.size(), 1u);
    const std::vector<double>& points = tile.Polygons.begin()->second;
    ASSERT_EQ(points.size(), 8u) << "a square has four points";
    const PolygonShape shape = ShapeOf(points);
    // Together with the four points and the limit on Farthest this leaves only the full square:
    // four points inside a box can cover the box's whole area only by being its corners.
    EXPECT_DOUBLE_EQ(shape.Area, static_cast<double>(tile_size) * tile_size);
    // Divides by 2.0 and not 2, because an odd side has its corners on half pixels: 17 gives 8.5,
    // where integer division would give 8.
    EXPECT_LE(shape.Farthest, tile_size / 2.0) << "a point outside the tile";
    EXPECT_NEAR(shape.CentreOffset, 0.0, 1e-9);
}

// The bits whose terrain is `terrain`, as our neighbour bits.
uint8_t BitsOfTerrain(const TileData& tile, int64_t terrain) {
    // A bit that is absent and a bit of another terrain both come out as 0. The kit test therefore
    // checks Wall, Floor and the number of bits as well.
    uint8_t bits = 0;
    for (const PeeringDirection& d : kSquarePeeringBits) {
        const auto it = tile.PeeringBits.find(d.Name);
        if (it != tile.PeeringBits.end() && it->second == terrain)
            bits |= NeighbourBitOf({d.DeltaX, d.DeltaY});
    }
    return bits;
}

// What the layers of the TileSet are, whatever the look.
void ExpectTheLayers(const godot4test::TileSet& set, int32_t tile_size) {
    EXPECT_EQ(set.TileSize, (std::vector<double>{double(tile_size), double(tile_size)}));
    ASSERT_EQ(set.TerrainSets.count(0), 1u);
    EXPECT_EQ(set.TerrainSets.at(0).Mode, 0) << "match corners and sides";
    EXPECT_EQ(set.TerrainSets.at(0).Terrains.size(), 2u);
    for (const auto& [index, terrain] : set.TerrainSets.at(0).Terrains)
        EXPECT_EQ(terrain.Color.size(), 4u) << terrain.Name;
    EXPECT_GE(TerrainNamed(set, "Wall"), 0);
    EXPECT_GE(TerrainNamed(set, "Floor"), 0);
    EXPECT_EQ(set.PhysicsCollisionLayers.count(0), 1u);
    // Collected by name so that the order of the layers does not matter. Comparing the whole map
    // also makes a further layer with another name fail, not just a missing one.
    std::map<std::string, int64_t> layers;
    for (const auto& [index, layer] : set.CustomDataLayers)
        layers[layer.Name] = layer.Type;
    EXPECT_EQ(layers, (std::map<std::string, int64_t>{{"kind", 4}, {"mask", 2}}));
    // The callers go on to read source 0, so there has to be exactly one source to speak of.
    ASSERT_EQ(set.Sources.size(), 1u);
}

// Each tile of the atlas cuts a whole cell of Tileset.png out of the image, as Godot cuts it:
// margin, then region and separation.
void ExpectTheAtlasCutsTheImage(const godot4test::AtlasSource& atlas, const QByteArray& png,
                                int32_t tile_size, int32_t extrude) {
    EXPECT_EQ(atlas.TexturePath, "res://Tileset.png");
    // Each tile has a border of `extrude` pixels on all sides. The first tile therefore starts one
    // border in, and two neighbouring tiles are two borders apart, which is the separation below.
    EXPECT_EQ(atlas.Margins, (std::vector<double>{double(extrude), double(extrude)}));
    EXPECT_EQ(atlas.Separation, (std::vector<double>{2.0 * extrude, 2.0 * extrude}));
    EXPECT_EQ(atlas.RegionSize, (std::vector<double>{double(tile_size), double(tile_size)}));
    const QImage image = QImage::fromData(png);
    // Null when the bytes do not decode as an image; the size checks below would then fail for
    // every tile without saying why.
    ASSERT_FALSE(image.isNull());
    const int64_t pitch = tile_size + 2 * extrude;
    for (const auto& [at, tile] : atlas.Tiles) {
        // The far edge of the tile without its outer border. With a tile size of 32 and an extrude
        // of 1 the pitch is 34, so column 2 starts at 1 + 68 = 69 and ends at 101, and the image
        // has to be at least 101 wide.
        EXPECT_LE(extrude + at.first * pitch + tile_size, image.width()) << at.first;
        EXPECT_LE(extrude + at.second * pitch + tile_size, image.height()) << at.second;
    }
}

struct KitCase {
    Look look;
    int32_t variants;
    int32_t extrude;
    int32_t tile_size;
};
// The rows differ on purpose in what can go wrong separately: one variant leaves no block offset,
// an extrude of 0 leaves no margin or separation, and a larger extrude makes a wrong pitch show.
constexpr KitCase kKitCases[] = {
    {Look::ThreeQuarter, 3, 1, 32},
    {Look::TopDown, 1, 0, 17},  // an odd side: the polygon's corners fall on half pixels
    {Look::ThreeQuarter, 2, 4, 16},
};

TEST(Godot4Files, EveryKitTileHasTheTerrainBitsOfItsMaskCollisionAndCustomData) {
    for (const KitCase& c : kKitCases) {
        SCOPED_TRACE(std::string(LookName(c.look)) + " " + std::to_string(c.tile_size));
        const auto files = Exported(c.tile_size, Godot4Set(c.variants, c.extrude, c.look));
        ASSERT_EQ(files.count(kTilesetName), 1u);
        ASSERT_EQ(files.count("Tileset.png"), 1u) << "the TileSet comes with the image it cuts";
        const godot4test::TileSet set = ReadTileSet(files.at(kTilesetName));
        // Compared with an empty list rather than by empty(), so that a failure prints the
        // problems the reader found.
        EXPECT_EQ(set.Problems, std::vector<std::string>{});
        ExpectTheLayers(set, c.tile_size);
        ASSERT_EQ(set.Sources.count(0), 1u);
        const godot4test::AtlasSource& atlas = set.Sources.at(0);
        ExpectTheAtlasCutsTheImage(atlas, files.at("Tileset.png"), c.tile_size, c.extrude);
        const int64_t wall = TerrainNamed(set, "Wall"), floor = TerrainNamed(set, "Floor");

        // Every shape and the floor of every variant, at its cell of the variant's block, and no
        // other tile (the empty cell of each block is none).
        EXPECT_EQ(atlas.Tiles.size(), static_cast<std::size_t>((kBlobMaskCount + 1) * c.variants));
        // Inclusive, because the floor is the last index, after the shapes that have a mask.
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            std::set<double> probabilities;
            for (int32_t variant = 1; variant <= c.variants; ++variant) {
                const LayoutCell cell = KitCellOf(index);
                // The variants' blocks stand side by side in the image and variants count from 1:
                // variant 1 has offset 0, and variant 3 starts 2 * kKitLayoutColumns columns to
                // the right. The row is the same in every block.
                const std::pair<int64_t, int64_t> at{
                    (variant - 1) * kKitLayoutColumns + cell.Column, cell.Row};
                SCOPED_TRACE("shape " + std::to_string(index) + " variant " +
                             std::to_string(variant));
                ASSERT_EQ(atlas.Tiles.count(at), 1u);
                const TileData& tile = atlas.Tiles.at(at);
                probabilities.insert(tile.Probability);
                EXPECT_EQ(tile.TerrainSet, 0);
                EXPECT_EQ(tile.PeeringBits.size(), 8u) << "every bit a terrain";
                // The floor is finished here and skips the rest, so KitMaskAt is asked only for
                // indices below the floor's.
                if (index == kKitFloorIndex) {
                    EXPECT_EQ(tile.Terrain, floor);
                    EXPECT_EQ(BitsOfTerrain(tile, floor), 0xFF);
                    EXPECT_TRUE(tile.Polygons.empty());
                    EXPECT_EQ(CustomDataOf(set, tile, "kind"), "floor");
                    EXPECT_EQ(CustomDataOf(set, tile, "mask"), "0");
                    continue;
                }
                const uint8_t mask = KitMaskAt(index);
                EXPECT_EQ(tile.Terrain, wall);
                EXPECT_EQ(BitsOfTerrain(tile, wall), mask);
                // The complement is computed as an int, so it has to be cut back to eight bits: a
                // mask of 0x0F gives 0xF0. With the check above, each bit set in the mask is Wall
                // and each bit clear in it is Floor.
                EXPECT_EQ(BitsOfTerrain(tile, floor), static_cast<uint8_t>(~mask));
                ExpectTheWholeTileCentred(tile, c.tile_size);
                // A set bit in the mask means wall on that side. The front of a wall shows only in
                // the three-quarter look and only with no wall to the south, so a mask of 0 is a
                // face there and a top in the top-down look.
                const bool face = c.look == Look::ThreeQuarter && (mask & kSouth) == 0;
                EXPECT_EQ(CustomDataOf(set, tile, "kind"), face ? "face" : "top");
                EXPECT_EQ(CustomDataOf(set, tile, "mask"), std::to_string(mask));
            }
            // The painter picks among a shape's variants by probability; the scatter is even.
            EXPECT_EQ(probabilities.size(), 1u) << "variants of unequal chance";
            EXPECT_GT(*probabilities.begin(), 0.0);
        }
    }
}

// Whether the cell is wall; outside the painting counts as wall, as the placement has it.
bool WallAt(const PaintedGrid& painted, int64_t column, int64_t row) {
    if (column < 0 || row < 0 || column >= painted.Columns || row >= painted.Rows) return true;
    return !painted.IsFloor(static_cast<int32_t>(column), static_cast<int32_t>(row));
}

// Every cell once, on source 0, with a tile of the atlas, and the tile the placement put there;
// and the tile's terrain and bits agree with the painting: the cell's terrain is its paint, and
// a side or corner is Wall exactly when every cell that touches it is wall, which is how the
// terrains of neighbouring cells meet in Godot's "match corners and sides".
void ExpectTheSceneAgreesWithThePainting(const godot4test::TileSet& set,
                                         const godot4test::TileMapLayer& layer,
                                         const PaintedGrid& painted, const RoomMap& tiles,
                                         int32_t image_columns) {
    const godot4test::AtlasSource& atlas = set.Sources.at(0);
    const int64_t wall = TerrainNamed(set, "Wall"), floor = TerrainNamed(set, "Floor");
    // The same number of cells, each inside the painting and none of them twice, add up to every
    // cell exactly once.
    ASSERT_EQ(layer.Cells.size(), painted.Cells.size());
    std::set<std::pair<int64_t, int64_t>> seen;
    int faults = 0;
    for (const Cell& cell : layer.Cells) {
        // Only the terrain and bit mismatches below count towards this limit; other failed
        // expectations are reported without counting.
        if (faults > 10) break;  // enough to see what is wrong
        const std::string where = std::to_string(cell.X) + "," + std::to_string(cell.Y);
        // Has to stop here when it fails, since the lookup of the placed tile below needs a
        // position inside the grid.
        ASSERT_TRUE(cell.X >= 0 && cell.Y >= 0 && cell.X < painted.Columns && cell.Y < painted.Rows)
            << where;
        EXPECT_TRUE(seen.insert({cell.X, cell.Y}).second) << where << " twice";
        EXPECT_EQ(cell.Source, 0);
        EXPECT_EQ(cell.Alternative, 0);
        const int32_t id = tiles.At(static_cast<int32_t>(cell.X), static_cast<int32_t>(cell.Y));
        // Tile ids run row by row through the image: with 21 columns, id 45 is column 45 % 21 = 3
        // in row 45 / 21 = 2.
        EXPECT_EQ(std::make_pair(cell.AtlasX, cell.AtlasY),
                  std::make_pair(int64_t{id % image_columns}, int64_t{id / image_columns}))
            << where << ": not the tile placed and scattered there";
        const auto tile = atlas.Tiles.find({cell.AtlasX, cell.AtlasY});
        ASSERT_NE(tile, atlas.Tiles.end()) << where << ": no tile of the atlas";
        const bool is_wall = WallAt(painted, cell.X, cell.Y);
        if (tile->second.Terrain != (is_wall ? wall : floor)) {
            ADD_FAILURE() << where << ": terrain " << tile->second.Terrain;
            ++faults;
        }
        for (const PeeringDirection& d : kSquarePeeringBits) {
            // A side touches this cell and one neighbour. A floor cell makes every one of its bits
            // Floor, whatever surrounds it.
            bool all_wall = is_wall && WallAt(painted, cell.X + d.DeltaX, cell.Y + d.DeltaY);
            // A corner touches four cells, so the two beside it count too. A wall with floor to
            // its east has Floor on its right side and on both right corners, even where the
            // diagonal cell is wall.
            if (d.DeltaX != 0 && d.DeltaY != 0) {
                all_wall = all_wall && WallAt(painted, cell.X + d.DeltaX, cell.Y) &&
                           WallAt(painted, cell.X, cell.Y + d.DeltaY);
            }
            const auto bit = tile->second.PeeringBits.find(d.Name);
            // A missing bit becomes -1, which matches neither terrain index and so counts as a
            // fault.
            const int64_t terrain = bit == tile->second.PeeringBits.end() ? -1 : bit->second;
            if (terrain != (all_wall ? wall : floor)) {
                ADD_FAILURE() << where << ": " << d.Name << " is " << terrain;
                ++faults;
            }
        }
    }
}

TEST(Godot4Files, EveryCellOfTheSceneAgreesWithThePaintingAroundItInAll256Neighbourhoods) {
    const int32_t variants = 3;
    const PaintedGrid painted = maptest::AllNeighbourhoods();
    for (const Look look : {Look::ThreeQuarter, Look::TopDown}) {
        SCOPED_TRACE(LookName(look));
        const TilesetGeometry geometry{16, variants, 1, look};
        // Made from the geometry alone, without planning an export or drawing an image.
        const godot4test::TileSet set = ReadTileSet(Godot4TilesetTres(geometry));
        ASSERT_EQ(set.Problems, std::vector<std::string>{});
        // The same placement is written into the scene and used as the expectation, so this checks
        // how tiles are written, not how they are chosen.
        const RoomMap tiles = KitTiles(painted, variants, kSeed);
        const godot4test::Scene scene = ReadScene(Godot4MapTscn(geometry, tiles, "Room"));
        ASSERT_EQ(scene.Problems, std::vector<std::string>{});
        ASSERT_EQ(scene.Layers.size(), 1u);
        ExpectTheSceneAgreesWithThePainting(set, scene.Layers[0], painted, tiles,
                                            geometry.ImageColumns());

        // Each neighbourhood's centre by itself: its tile's Wall bits are the neighbourhood's
        // walls with every corner dropped that has a floor side beside it.
        std::map<std::pair<int64_t, int64_t>, const Cell*> cells;
        for (const Cell& cell : scene.Layers[0].Cells)
            cells[{cell.X, cell.Y}] = &cell;
        const int64_t wall = TerrainNamed(set, "Wall");
        std::set<int64_t> variants_seen;
        // One number for each combination of the eight neighbour bits, so n is at once the
        // neighbourhood's index and its unreduced mask.
        for (int32_t n = 0; n < 256; ++n) {
            const maptest::CellAt centre = maptest::NeighbourhoodCentre(n);
            const Cell* cell = cells.at({centre.Column, centre.Row});
            const TileData& tile = set.Sources.at(0).Tiles.at({cell->AtlasX, cell->AtlasY});
            EXPECT_EQ(BitsOfTerrain(tile, wall), ReducedMask(static_cast<uint8_t>(n)))
                << "neighbourhood " << n;
            // Whole division drops the column within the block and leaves the variant's block:
            // with three variants the results are 0, 1 and 2.
            variants_seen.insert(cell->AtlasX / kKitLayoutColumns);
        }
        EXPECT_EQ(variants_seen.size(), static_cast<std::size_t>(variants))
            << "the scene scatters the variants";
    }
}

// The classic look: three tiles for every mask, so only the floors carry a terrain; every tile
// its kind and collision as the kit's.
TEST(Godot4Files, TheClassicTilesHaveTheirKindsCollisionAndTheFloorsTheirTerrain) {
    const int32_t variants = 3, tile_size = 24;
    // The last argument is the dungeon's side; the SampleDungeon call further down must use the
    // same side and seed to rebuild the exported dungeon.
    const auto files = Exported(tile_size, Godot4Set(variants, 2, Look::Classic, 20));
    ASSERT_EQ(files.count(kTilesetName), 1u);
    const godot4test::TileSet set = ReadTileSet(files.at(kTilesetName));
    EXPECT_EQ(set.Problems, std::vector<std::string>{});
    ExpectTheLayers(set, tile_size);
    const godot4test::AtlasSource& atlas = set.Sources.at(0);
    ExpectTheAtlasCutsTheImage(atlas, files.at("Tileset.png"), tile_size, 2);
    const int64_t floor = TerrainNamed(set, "Floor");
    EXPECT_EQ(atlas.Tiles.size(), static_cast<std::size_t>(kTileKinds * variants));
    // Indexed by the numeric value of TileKind, so the order must follow the enum.
    const char* const kinds[] = {"wall", "wall-top", "floor"};
    for (const TileKind kind : {TileKind::Wall, TileKind::WallTop, TileKind::Floor}) {
        for (int32_t variant = 1; variant <= variants; ++variant) {
            SCOPED_TRACE(std::string(kinds[static_cast<int>(kind)]) + " " +
                         std::to_string(variant));
            // This look's atlas has one column for each variant and one row for each kind, with no
            // blocks: variant 3 of a kind is in column 2.
            const std::pair<int64_t, int64_t> at{variant - 1, static_cast<int64_t>(kind)};
            ASSERT_EQ(atlas.Tiles.count(at), 1u);
            const TileData& tile = atlas.Tiles.at(at);
            EXPECT_EQ(CustomDataOf(set, tile, "kind"), kinds[static_cast<int>(kind)]);
            EXPECT_EQ(CustomDataOf(set, tile, "mask"), "0");
            EXPECT_EQ(tile.Probability, 1.0);
            if (kind == TileKind::Floor) {
                EXPECT_EQ(tile.TerrainSet, 0);
                EXPECT_EQ(tile.Terrain, floor);
                EXPECT_EQ(BitsOfTerrain(tile, floor), 0xFF);
                EXPECT_TRUE(tile.Polygons.empty());
            } else {
                // The reader gives -1 for a tile without a terrain, so this asks that the walls
                // carry none at all.
                EXPECT_EQ(tile.TerrainSet, -1);
                EXPECT_EQ(tile.Terrain, -1);
                EXPECT_TRUE(tile.PeeringBits.empty());
                ExpectTheWholeTileCentred(tile, tile_size);
            }
        }
    }

    // The dungeon's scene: every cell the kind the placement gives, the variant scattered.
    ASSERT_EQ(files.count(kMapName), 1u);
    const godot4test::Scene scene = ReadScene(files.at(kMapName));
    EXPECT_EQ(scene.Problems, std::vector<std::string>{});
    EXPECT_EQ(scene.RootName, "Dungeon");
    ASSERT_EQ(scene.Layers.size(), 1u);
    const PaintedGrid painted = SampleDungeon(20, 20, kSeed);
    const RoomMap tiles = DungeonTiles(painted, variants, kSeed);
    const KindGrid placed = Place(painted);
    ASSERT_EQ(scene.Layers[0].Cells.size(), painted.Cells.size());
    for (const Cell& cell : scene.Layers[0].Cells) {
        const auto c = static_cast<int32_t>(cell.X), r = static_cast<int32_t>(cell.Y);
        const TileKind kind = placed.At(c, r);
        EXPECT_EQ(CustomDataOf(set, atlas.Tiles.at({cell.AtlasX, cell.AtlasY}), "kind"),
                  kinds[static_cast<int>(kind)])
            << c << "," << r;
        // VariantOfTileId counts variants from 1 and atlas columns count from 0, hence the 1 taken
        // off.
        EXPECT_EQ(cell.AtlasX, VariantOfTileId(tiles.At(c, r), variants) - 1) << c << "," << r;
    }
}

// The map holds the dungeon when there is one and the room otherwise, on the exported TileSet,
// drawn with nearest filtering; both sets of Godot's files share the folder.
TEST(Godot4Files, TheMapIsTheDungeonOrTheRoomOnTheExportedTileSetDrawnSharp) {
    const int32_t variants = 2, tile_size = 16;
    // A dungeon_side of 0 selects the room, whose size then comes from the two room fields; in the
    // dungeon case those are 0.
    const struct {
        const char* what;
        int32_t dungeon_side;
        int32_t room_columns, room_rows;
        const char* root;
    } cases[] = {
        {"dungeon", 24, 0, 0, "Dungeon"},
        {"room of a chosen size", 0, 20, 12, "Room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TilesetOptions options = Godot4Set(variants, 1, Look::ThreeQuarter, c.dungeon_side);
        options.RoomColumns = c.room_columns;
        options.RoomRows = c.room_rows;
        // Adds the other Godot format to the same plan, so that the list of names below shows both
        // sets of files side by side.
        options.Formats.Set(ExportFormat::Godot3);
        const std::vector<ExportFile> planned = PlanTileset(DocumentAt(tile_size), kSeed, options);
        QStringList names;
        for (const ExportFile& f : planned)
            names << f.Name;
        for (const char* name : {"Tileset.png", "Tileset.png.import", "Tileset.tres", "Tileset.gd",
                                 kTilesetName, kMapName})
            EXPECT_TRUE(names.contains(name)) << name;
        const auto files = FilesByName(planned);

        const godot4test::Scene scene = ReadScene(files.at(kMapName));
        EXPECT_EQ(scene.Problems, std::vector<std::string>{});
        EXPECT_EQ(scene.RootName, c.root);
        EXPECT_EQ(scene.RootType, "Node2D");
        ASSERT_EQ(scene.Layers.size(), 1u);
        const godot4test::TileMapLayer& layer = scene.Layers[0];
        EXPECT_EQ(layer.Parent, ".");
        EXPECT_EQ(layer.TextureFilter, 1) << "nearest";
        EXPECT_EQ(layer.TileSetPath, std::string("res://") + kTilesetName);

        // The expected painting is rebuilt by the same choice as the export's: the dungeon from
        // its side, seed and look, or the plain room of 20 by 12, which is 240 cells.
        const PaintedGrid painted =
            c.dungeon_side > 0
                ? SampleDungeon(c.dungeon_side, c.dungeon_side, kSeed, Look::ThreeQuarter)
                : PaintedRoom(c.room_columns, c.room_rows);
        const godot4test::TileSet set = ReadTileSet(files.at(kTilesetName));
        ExpectTheSceneAgreesWithThePainting(set, layer, painted, KitTiles(painted, variants, kSeed),
                                            KitImageColumns(variants));
    }
}

// A file that cannot be put in place leaves the folder as it was: nothing of Godot 4's files,
// nor the image they cut, is written.
// The files name each other relative to themselves, so an export copied into a sub-folder of
// a project loads from there: read where Godot would find them, the TileSet's textures and the
// scene's TileSet are the files beside them.
TEST(Godot4Files, CopiedIntoAnyFolderTheFilesFindEachOtherThere) {
    TilesetOptions options = Godot4Set(2, 1, Look::ThreeQuarter, 20);
    // Adds the normal map, so that the atlas names a second texture whose path can be checked as
    // well.
    options.Formats.Set(ExportFormat::NormalMap);
    const auto files = Exported(16, options);
    for (const std::string folder : {"res://", "res://tiles/", "res://levels/level 1/"}) {
        SCOPED_TRACE(folder);
        const godot4test::TileSet set = ReadTileSet(files.at(kTilesetName), folder + kTilesetName);
        EXPECT_EQ(set.Problems, std::vector<std::string>{});
        ASSERT_EQ(set.Sources.size(), 1u);
        EXPECT_EQ(set.Sources.begin()->second.TexturePath, folder + "Tileset.png");
        EXPECT_EQ(set.Sources.begin()->second.NormalPath, folder + "Tileset_n.png");
        const godot4test::Scene scene = ReadScene(files.at(kMapName), folder + kMapName);
        EXPECT_EQ(scene.Problems, std::vector<std::string>{});
        ASSERT_EQ(scene.Layers.size(), 1u);
        EXPECT_EQ(scene.Layers[0].TileSetPath, folder + kTilesetName);
    }
}

// The reader resolves an ext_resource's path as Godot does, and refuses what Godot could not
// find inside the project.
TEST(Godot4Reading, APathIsResolvedAgainstTheFolderOfTheFileNamingIt) {
    const struct {
        const char* own;
        const char* path;
        const char* resolved;  // empty: refused
    } cases[] = {
        {"res://Map.tscn", "Tileset.tres", "res://Tileset.tres"},
        {"res://a/b/Map.tscn", "Tileset.tres", "res://a/b/Tileset.tres"},
        {"res://a/b/Map.tscn", "../Tileset.tres", "res://a/Tileset.tres"},
        {"res://a/Map.tscn", "./c/./Tileset.tres", "res://a/c/Tileset.tres"},
        {"res://a/Map.tscn", "res://x/Tileset.tres", "res://x/Tileset.tres"},
        {"res://Map.tscn", "../Tileset.tres", ""},
        {"res://a/Map.tscn", "/home/me/Tileset.tres", ""},
    };
    for (const auto& c : cases) {
        // Fresh for each case, because ResolvedPath adds to the list it is given and the count
        // below must belong to this case alone.
        std::vector<std::string> problems;
        EXPECT_EQ(godot4test::ResolvedPath(c.own, c.path, problems), c.resolved)
            << c.own << " naming " << c.path;
        // A refusal must report exactly one problem besides returning an empty path, and a path
        // that resolves must report none.
        EXPECT_EQ(problems.size(), std::string(c.resolved).empty() ? 1u : 0u)
            << c.own << " naming " << c.path;
    }
}

TEST(Godot4Files, AnExportThatCannotBeWrittenLeavesNothingWritten) {
    // Each of the three names is blocked in turn, so the outcome must not depend on which file
    // fails, nor on what was handled before it.
    for (const char* blocked : {kTilesetName, kMapName, "Tileset.png"}) {
        SCOPED_TRACE(blocked);
        QTemporaryDir dir;
        const QString folder = dir.filePath("game");
        // A directory under the file's own name keeps the file from being put there. The same call
        // creates the export folder around it.
        ASSERT_TRUE(QDir().mkpath(folder + "/" + blocked));
        // An unrelated file that happens to carry the tileset's name with ".old" added; the export
        // must neither replace nor remove it.
        WriteBytes(folder + "/" + kTilesetName + ".old", "an older tileset");
        // Taken after the blocking directory and the older file are in place, so any difference
        // later comes from WriteExport.
        const QStringList before = Entries(folder);
        EXPECT_THROW(WriteExport(folder, PlanTileset(DocumentAt(16), kSeed,
                                                     Godot4Set(2, 0, Look::ThreeQuarter, 16))),
                     FileError);
        EXPECT_EQ(Entries(folder), before);
        // The listing alone would not show a file that kept its name but lost its contents.
        EXPECT_EQ(ReadBytes(folder + "/" + kTilesetName + ".old"), "an older tileset");
    }
}

}  // namespace
}  // namespace tessarine
