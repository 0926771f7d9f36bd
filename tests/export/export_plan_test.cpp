/*
 * Plans whole exports from a document, a seed and ExportOptions, then checks the resulting files
 * against values worked out separately. Tileset, Names, Rendered, Crop and DrawMap supply the
 * options, the tiles and the cuts of pictures that the tests compare. What PlanExport returns is
 * read back: PNGs are decoded, the tileset and room descriptions parsed, and the pixels, ids and
 * variants in them held to one another. Refused options must throw ExportOptionsError with the
 * exact message. The ExportWrite tests go on to WriteExport in a temporary folder, where a failure
 * must throw FileError and leave the earlier files as they were.
 */
#include "export/export_plan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "editor/document_operations.h"
#include "io/file_error.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"
#include "support/file_test_helpers.h"
#include "support/image_helpers.h"
#include "support/planned_export.h"
#include "support/tiled_reading.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using exporttest::FilesByName;
using filetest::Entries;
using filetest::ReadBytes;
using filetest::WriteBytes;
using imagetest::Decoded;

// One fixed seed makes each render and scatter repeatable, so checks that depend on the noise,
// such as all four variants turning up in a room, give the same result on every run.
constexpr uint64_t kSeed = 20240611;

// Leaves Formats and the look at their defaults. Columns and rows both 0 ask for the preview's own
// room, whose size follows from the tile size; setting just one of them is refused, as the 0 x 5
// case below shows.
TilesetOptions Tileset(int32_t variants, int32_t extrude, int32_t columns = 0, int32_t rows = 0) {
    TilesetOptions t;
    t.Variants = variants;
    t.Extrude = extrude;
    t.RoomColumns = columns;
    t.RoomRows = rows;
    return t;
}

// Keeps the order of the plan, so comparing two of these lists checks the order of the files as
// well as which are there.
QStringList Names(const std::vector<ExportFile>& files) {
    QStringList names;
    for (const ExportFile& f : files)
        names << f.Name;
    return names;
}

// Starts a new RandomSource from the seed on each call, so the result depends on the document and
// the seed alone and not on what was rendered before. That makes it an independent reference for
// the tiles cut out of an export.
TileImages Rendered(const Document& document, uint64_t seed) {
    TileImages tiles;
    RandomSource random(seed);
    RenderTiles(document.Tile, tiles, random);
    return tiles;
}

// Copies pixel by pixel without clamping: the caller must keep the whole rectangle inside the
// image.
Bitmap Crop(const Bitmap& image, int32_t x, int32_t y, int32_t width, int32_t height) {
    Bitmap part(width, height);
    for (int32_t dy = 0; dy < height; ++dy)
        for (int32_t dx = 0; dx < width; ++dx)
            part.SetPixel(dx, dy, image.Pixel(x + dx, y + dy));
    return part;
}

// The plan has one fixed order: the single tiles, the preview, then the tileset image, its
// description and the two rooms. Leaving a format out closes the gap without moving the others.
TEST(ExportPlan, ListsTheFilesTheOptionsAskForInOneOrder) {
    // Switches off two of the formats that are on by default, which leaves the description and the
    // TMX room. A description can thus be exported without the image it names.
    TilesetOptions maps_only = Tileset(2, 1);
    maps_only.Formats.Set(ExportFormat::TilesetImage, false);
    maps_only.Formats.Set(ExportFormat::TiledRoomJson, false);
    TilesetOptions image_only = Tileset(1, 0);
    image_only.Formats.Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false);
    struct Case {
        const char* what;
        ExportOptions options;
        QStringList names;
    };
    // Options are given in the order tiles, image format, preview, tileset. The image format
    // governs the single tiles and the preview only: in the case with everything they are BMP
    // while the tileset remains Tileset.png.
    const Case cases[] = {
        {"export tiles", {}, {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}},
        {"png with the room",
         {true, ImageFormat::Png, true, std::nullopt},
         {"Wall.png", "Wall_top.png", "Floor.png", "Preview.png"}},
        {"everything",
         {true, ImageFormat::Bmp, true, Tileset(3, 2)},
         {"Wall.bmp", "Wall_top.bmp", "Floor.bmp", "Preview.bmp", "Tileset.png", "Tileset.tsx",
          "Room.tmx", "Room.tmj"}},
        {"the room alone", {false, ImageFormat::Bmp, true, std::nullopt}, {"Preview.bmp"}},
        {"tileset description and map",
         {false, ImageFormat::Png, false, maps_only},
         {"Tileset.tsx", "Room.tmx"}},
        {"tileset image alone", {false, ImageFormat::Png, false, image_only}, {"Tileset.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tiles of 48 px give the default room 6 x 6 cells, enough for walls, so the cases that
        // write a room are not refused for its size.
        const std::vector<ExportFile> files = PlanExport(DocumentAt(48), kSeed, c.options);
        EXPECT_EQ(Names(files), c.names);
        for (const ExportFile& f : files)
            EXPECT_FALSE(ContentOf(f).isEmpty()) << f.Name.toStdString();
    }
}

// Ties the tileset to the single tiles: column k - 1 of the image must hold the tiles rendered
// from VariantSeed(kSeed, k), and column 0 those written as separate files.
TEST(ExportPlan, VariantOneIsTheExportedTilesAndEachVariantHasItsOwnSeed) {
    const Document document = DocumentAt(32);
    // The pitch is a tile with its extruded border on both sides: 32 + 2 * 2 = 36 px, so the image
    // is 4 * 36 = 144 px wide and 3 * 36 = 108 px high.
    const int32_t variants = 4, p = 2, t = 32, pitch = t + 2 * p;
    const auto files = FilesByName(
        PlanExport(document, kSeed, {true, ImageFormat::Png, false, Tileset(variants, p)}));
    const Bitmap tileset = Decoded(files.at("Tileset.png"), "PNG");
    ASSERT_EQ(tileset.Width(), variants * pitch);
    ASSERT_EQ(tileset.Height(), 3 * pitch);

    // Skips the border to reach the tile proper: column 2, row 1 starts at x = 2 + 2 * 36 = 74 and
    // y = 2 + 36 = 38.
    const auto tile_at = [&](int32_t column, int32_t row) {
        return Crop(tileset, p + column * pitch, p + row * pitch, t, t);
    };
    // Variant 1 is byte for byte what "Export tiles" writes for the seed.
    EXPECT_EQ(tile_at(0, 0), Decoded(files.at("Wall.png"), "PNG"));
    EXPECT_EQ(tile_at(0, 1), Decoded(files.at("Wall_top.png"), "PNG"));
    EXPECT_EQ(tile_at(0, 2), Decoded(files.at("Floor.png"), "PNG"));

    // A set drops duplicates, so its size equals the number of variants only if no two of them
    // share a seed.
    std::set<uint64_t> seeds;
    for (int32_t k = 1; k <= variants; ++k) {
        SCOPED_TRACE(k);
        const TileImages expected = Rendered(document, VariantSeed(kSeed, k));
        EXPECT_EQ(tile_at(k - 1, 0), expected.Wall);
        EXPECT_EQ(tile_at(k - 1, 1), expected.WallTop);
        EXPECT_EQ(tile_at(k - 1, 2), expected.Floor);
        // Variant 1 is left out because it would be compared with itself.
        if (k > 1) {
            EXPECT_NE(tile_at(k - 1, 0), tile_at(0, 0)) << "noise of its own";
        }
        seeds.insert(VariantSeed(kSeed, k));
    }
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(variants));
}

// The seeds are tried at both ends of the 64-bit range as well as in the middle, since zero and
// all ones are where a generator is likeliest to behave differently.
TEST(ExportPlan, VariantSeedsAreTheNumbersOfTheSeedsOwnSequence) {
    for (const uint64_t seed : {uint64_t{0}, kSeed, ~uint64_t{0}}) {
        EXPECT_EQ(VariantSeed(seed, 1), seed);
        RandomSource sequence(seed);
        for (int32_t k = 1; k <= kMaxVariants; ++k) {
            // Has to be drawn on every pass, also for k = 1 where no variant uses it: variant 2
            // takes the second number of the sequence, variant 3 the third. Skipping the first
            // draw would shift every later comparison by one.
            const uint64_t number = sequence.NextSeed();
            if (k >= 2) {
                EXPECT_EQ(VariantSeed(seed, k), number) << seed << " variant " << k;
            }
            // The room's scatter must not start from a number in this sequence, or the choice of
            // variants would follow the same random numbers as the noise of one of the tiles.
            EXPECT_NE(RoomScatterSeed(seed), number);
        }
    }
}

// Checks the whole image, borders included. With p = 0 there is no border and the same loops
// compare just the tiles.
TEST(ExportPlan, ExtrudedBordersRepeatEachTilesOwnEdge) {
    const Document document = DocumentAt(48);
    for (const int32_t p : {0, 1, 4}) {
        SCOPED_TRACE(p);
        const int32_t variants = 3, t = 48, pitch = t + 2 * p;
        const auto files = FilesByName(
            PlanExport(document, kSeed, {false, ImageFormat::Png, false, Tileset(variants, p)}));
        const Bitmap tileset = Decoded(files.at("Tileset.png"), "PNG");
        ASSERT_EQ(tileset.Width(), variants * pitch);
        ASSERT_EQ(tileset.Height(), 3 * pitch);
        // Every pixel of the image belongs to exactly one tile's frame: its own pixel, or
        // the nearest one of its edge.
        for (int32_t column = 0; column < variants; ++column) {
            const TileImages tiles = Rendered(document, VariantSeed(kSeed, column + 1));
            // The order of the rows in the image: wall, wall top, floor. The ids in the
            // descriptions and the kinds in the maps count on it.
            const Bitmap* rows[] = {&tiles.Wall, &tiles.WallTop, &tiles.Floor};
            for (int32_t row = 0; row < 3; ++row) {
                // Coordinates are relative to the tile, so the border lies below 0 and from t
                // upwards. With p = 4 they run from -4 to 51 and cover the full pitch of 56 px.
                for (int32_t y = -p; y < t + p; ++y) {
                    for (int32_t x = -p; x < t + p; ++x) {
                        // Clamping gives the nearest pixel of the tile's own edge: x = -3 reads
                        // column 0 and x = 50 reads column 47. A corner of the border therefore
                        // repeats the corner pixel, and nothing of a neighbouring tile gets in.
                        const TColor expected =
                            rows[row]->Pixel(std::clamp(x, 0, t - 1), std::clamp(y, 0, t - 1));
                        ASSERT_EQ(tileset.Pixel(p + column * pitch + x, p + row * pitch + y),
                                  expected)
                            << "tile " << column << "," << row << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Two plans from equal but separate documents must agree byte for byte, which would fail if a file
// held a time, an address or anything else that changes between runs.
TEST(ExportPlan, SameSeedSameBytesOtherSeedOtherTilesetAndRoom) {
    const ExportOptions everything{true, ImageFormat::Png, true, Tileset(4, 2, 20, 12)};
    const std::vector<ExportFile> a = PlanExport(DocumentAt(32), kSeed, everything);
    const std::vector<ExportFile> b = PlanExport(DocumentAt(32), kSeed, everything);
    ASSERT_EQ(Names(a), Names(b));
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(ContentOf(a[i]), ContentOf(b[i])) << a[i].Name.toStdString();

    // The next seed up is enough to change the noise and the scatter, hence the tiles, the tileset
    // image and both room files.
    const auto c = FilesByName(PlanExport(DocumentAt(32), kSeed + 1, everything));
    const auto named = FilesByName(a);
    for (const char* name : {"Wall.png", "Tileset.png", "Room.tmx", "Room.tmj"})
        EXPECT_NE(named.at(name), c.at(name)) << name;
    EXPECT_EQ(named.at("Tileset.tsx"), c.at("Tileset.tsx")) << "the description holds no noise";
}

// Reads the layout back from both descriptions and holds it to the size of the real image, so that
// a map editor cuts the tiles where the export drew them.
TEST(ExportPlan, TilesetDescriptionNamesEveryTilesKindAndVariant) {
    const int32_t variants = 5, p = 3, t = 64;
    const auto files = FilesByName(
        PlanExport(DocumentAt(t), kSeed, {false, ImageFormat::Bmp, false, Tileset(variants, p)}));
    const exporttest::ReadTileset tsx = exporttest::ReadTsx(files.at("Tileset.tsx"));
    // The margin is the border before the first tile, and the spacing is two borders, one from
    // each neighbour. With t = 64 and p = 3 the margin is 3, the spacing 6 and the image 5 * 70 =
    // 350 by 3 * 70 = 210 px.
    const std::map<QString, int> numbers{{"tilewidth", t},
                                         {"tileheight", t},
                                         {"tilecount", 15},
                                         {"columns", variants},
                                         {"margin", p},
                                         {"spacing", 2 * p},
                                         {"imagewidth", variants * (t + 2 * p)},
                                         {"imageheight", 3 * (t + 2 * p)}};
    EXPECT_EQ(tsx.Numbers, numbers);
    // The export asks for BMP, yet the description must name the PNG, because the tileset image is
    // written in that format whatever the option says.
    EXPECT_EQ(tsx.ImageSource, "Tileset.png");
    const Bitmap image = Decoded(files.at("Tileset.png"), "PNG");
    EXPECT_EQ(image.Width(), numbers.at("imagewidth"));
    EXPECT_EQ(image.Height(), numbers.at("imageheight"));
    ASSERT_EQ(tsx.Types.size(), 15u);
    const QString kinds[] = {"wall", "wall-top", "floor"};
    // Ids run along the rows, one kind to a row: id 7 of 5 variants is in row 7 / 5 = 1, a wall
    // top, and is variant 7 % 5 + 1 = 3. Ids count from 0 and variants from 1.
    for (int id = 0; id < 15; ++id) {
        EXPECT_EQ(tsx.Types[static_cast<std::size_t>(id)], kinds[id / variants]) << id;
        EXPECT_EQ(tsx.Variants[static_cast<std::size_t>(id)], id % variants + 1) << id;
    }

    // The JSON map embeds the same tileset.
    const QJsonObject embedded =
        exporttest::ReadJson(files.at("Room.tmj"))["tilesets"].toArray()[0].toObject();
    EXPECT_EQ(embedded["image"].toString(), "Tileset.png");
    // Map cells hold the id plus this number, so in the room files the first tile is 1 and not 0.
    EXPECT_EQ(embedded["firstgid"].toInt(), 1);
    for (const auto& [key, value] : numbers)
        EXPECT_EQ(embedded[key].toInt(), value) << key.toStdString();
    const QJsonArray tiles = embedded["tiles"].toArray();
    ASSERT_EQ(tiles.size(), 15);
    for (int id = 0; id < 15; ++id) {
        const QJsonObject tile = tiles[id].toObject();
        EXPECT_EQ(tile["id"].toInt(), id);
        EXPECT_EQ(tile["type"].toString(), tsx.Types[static_cast<std::size_t>(id)]);
        const QJsonObject variant = tile["properties"].toArray()[0].toObject();
        EXPECT_EQ(variant["name"].toString(), "variant");
        EXPECT_EQ(variant["type"].toString(), "int");
        EXPECT_EQ(variant["value"].toInt(), id % variants + 1);
    }
}

// Draws the map's cells from the tileset image the way a map editor does, for comparing
// with the preview's room.
Bitmap DrawMap(const exporttest::ReadMap& map, const Bitmap& tileset, int32_t t, int32_t p,
               int32_t columns_in_tileset) {
    // Needs a tile in every cell and a tileset with no more columns than it is told. With a first
    // gid of 1, an empty cell's gid 0 would become id -1 and be cut from left of the image.
    Bitmap drawn(map.Width * t, map.Height * t);
    for (int32_t i = 0; i < static_cast<int32_t>(map.Gids.size()); ++i) {
        // From gid to place in the image: with 3 variants, t = 32 and p = 2, gid 5 is id 4, column
        // 1 and row 1, cut at x = y = 2 + 36 = 38.
        const int32_t id = map.Gids[static_cast<std::size_t>(i)] - map.FirstGid;
        const Bitmap tile = Crop(tileset, p + (id % columns_in_tileset) * (t + 2 * p),
                                 p + (id / columns_in_tileset) * (t + 2 * p), t, t);
        drawn.Draw(tile, (i % map.Width) * t, (i / map.Width) * t);
    }
    return drawn;
}

// Three independent results have to meet: the TMX cells, the JSON cells and the pixels of the
// preview. Since the tileset has three variants, the preview must show the same scattered variants
// as the map.
TEST(ExportPlan, DefaultRoomIsThePreviewsRoomInBothMapFormats) {
    for (const int32_t t : {32, 48, 64}) {
        for (const int32_t p : {0, 2}) {
            SCOPED_TRACE(std::to_string(t) + " px, extrusion " + std::to_string(p));
            const int32_t variants = 3;
            const auto files = FilesByName(PlanExport(
                DocumentAt(t), kSeed, {false, ImageFormat::Png, true, Tileset(variants, p)}));
            const exporttest::ReadMap tmx = exporttest::ReadTmx(files.at("Room.tmx"));
            // The preview is 384 px a side with 32 px kept free at each edge, and the room takes
            // the whole tiles that fit in the remaining 320: 10 at 32 px, 6 at 48 px and 5 at 64
            // px.
            const int32_t n = (384 - 64) / t;
            ASSERT_EQ(tmx.Width, n);
            ASSERT_EQ(tmx.Height, n);
            EXPECT_EQ(tmx.TileWidth, t);
            EXPECT_EQ(tmx.TilesetSource, "Tileset.tsx");
            ASSERT_EQ(tmx.Gids.size(), static_cast<std::size_t>(n * n));
            EXPECT_EQ(exporttest::JsonGids(exporttest::ReadJson(files.at("Room.tmj"))), tmx.Gids);

            const Bitmap preview = Decoded(files.at("Preview.png"), "PNG");
            // What whole tiles leave over is split evenly around the room. At 48 px the room is
            // 288 px, 32 px are left, and it starts at 16 + 32 = 48; at 32 and 64 px nothing is
            // left and it starts at 32.
            const int32_t x0 = (384 - n * t - 64) / 2 + 32;
            EXPECT_EQ(DrawMap(tmx, Decoded(files.at("Tileset.png"), "PNG"), t, p, variants),
                      Crop(preview, x0, x0, n * t, n * t));
        }
    }
}

// Reads each cell's kind through the tileset description instead of assuming the row order, so the
// map and the description are checked together.
TEST(ExportPlan, LargerRoomKeepsTheWallRulesAndScattersTheVariants) {
    const int32_t variants = 4;
    const auto files = FilesByName(PlanExport(
        DocumentAt(32), kSeed, {false, ImageFormat::Bmp, false, Tileset(variants, 0, 20, 12)}));
    const exporttest::ReadMap tmx = exporttest::ReadTmx(files.at("Room.tmx"));
    ASSERT_EQ(tmx.Width, 20);
    ASSERT_EQ(tmx.Height, 12);
    ASSERT_EQ(tmx.Gids.size(), 240u);
    EXPECT_EQ(exporttest::JsonGids(exporttest::ReadJson(files.at("Room.tmj"))), tmx.Gids);
    const exporttest::ReadTileset tsx = exporttest::ReadTsx(files.at("Tileset.tsx"));

    // W t t ... t W / W f ... f W / ... / t t ... t t
    std::set<int> seen_variants;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 20; ++column) {
            const int id = tmx.Gids[static_cast<std::size_t>(row * 20 + column)] - 1;
            const bool side = column == 0 || column == 19;
            // The order of the conditions settles the corners: the bottom row comes first, so its
            // corners are wall tops, while the sides come before row 0, so the upper corners are
            // walls.
            const QString expected = row == 11  ? "wall-top"
                                     : side     ? "wall"
                                     : row == 0 ? "wall-top"
                                                : "floor";
            ASSERT_EQ(tsx.Types.at(static_cast<std::size_t>(id)), expected) << column << "," << row;
            seen_variants.insert(tsx.Variants.at(static_cast<std::size_t>(id)));
        }
    }
    EXPECT_EQ(seen_variants, (std::set<int>{1, 2, 3, 4}));

    // One variant leaves nothing to scatter.
    const auto single = FilesByName(
        PlanExport(DocumentAt(32), kSeed, {false, ImageFormat::Bmp, false, Tileset(1, 0, 20, 12)}));
    // With one variant the ids are 0 to 2, one for each kind, so no gid can be above 3.
    for (const int gid : exporttest::ReadTmx(single.at("Room.tmx")).Gids)
        EXPECT_LE(gid, 3);
}

// Any placed painting is scattered as the exported room is: the room itself, painted and
// placed, gives the very map the export writes, and on another shape every cell keeps the
// kind the placement rule gives it.
TEST(ExportPlan, APaintedMapIsScatteredAsTheExportedRoomIs) {
    const int32_t variants = 4;
    const auto files = FilesByName(PlanExport(
        DocumentAt(32), kSeed, {false, ImageFormat::Bmp, false, Tileset(variants, 0, 20, 12)}));
    // Passing the seed of the export must be enough to get its scatter: the grid, the number of
    // variants and the seed decide the map, with no state kept from the plan.
    const RoomMap room = ScatteredMap(Place(PaintedRoom(20, 12)), variants, kSeed);
    ASSERT_EQ(room.Columns, 20);
    ASSERT_EQ(room.Rows, 12);
    std::vector<int> gids;
    // RoomMap holds ids from 0, while the file holds gids from 1.
    for (const int32_t id : room.Cells)
        gids.push_back(id + 1);
    EXPECT_EQ(gids, exporttest::ReadTmx(files.at("Room.tmx")).Gids);

    // An L: the room's upper right quarter painted wall.
    PaintedGrid painted = PaintedRoom(15, 9);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 8; column < 15; ++column)
            painted.Cells[static_cast<std::size_t>(row * 15 + column)] = PaintedCell::Wall;
    // Placement turns painted cells into wall, wall top or floor; scattering must then choose a
    // variant without changing that kind.
    const KindGrid kinds = Place(painted);
    const RoomMap map = ScatteredMap(kinds, variants, kSeed);
    ASSERT_EQ(map.Columns, 15);
    ASSERT_EQ(map.Rows, 9);
    std::set<int32_t> seen_variants;
    for (int32_t row = 0; row < 9; ++row) {
        for (int32_t column = 0; column < 15; ++column) {
            const int32_t id = map.At(column, row);
            // The numeric values of the kinds must match the rows of the tileset. With 4 variants,
            // id 6 is kind 6 / 4 = 1 and variant 1 + 6 % 4 = 3.
            EXPECT_EQ(id / variants, static_cast<int32_t>(kinds.At(column, row)))
                << column << "," << row;
            seen_variants.insert(1 + id % variants);
        }
    }
    EXPECT_EQ(seen_variants, (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ScatteredMap(kinds, variants, kSeed).Cells, map.Cells) << "the same seed";
    EXPECT_NE(ScatteredMap(kinds, variants, kSeed + 1).Cells, map.Cells) << "another seed";
}

// Two bounds apply, 16384 px a side and 16384 x 16384 pixels in all. The messages name the
// picture, its size and what to choose instead, and are compared word for word.
TEST(ExportPlan, EveryPictureBeyond16384PxASideIsRefusedBeforeAnythingIsRendered) {
    struct Case {
        const char* what;
        int32_t tile_size;
        TilesetOptions options;
        const char* message;  // null: planned, and its pictures within the bounds
    };
    // Only the images: no room to render at 1024 px.
    const auto images = [](int32_t variants, int32_t extrude, Look look, bool normals) {
        // Clears the default formats before setting the ones wanted, so neither room file is
        // planned.
        TilesetOptions t = Tileset(variants, extrude, 3, 3);
        t.TileLook = look;
        t.Formats = FormatSet{};
        t.Formats.Set(ExportFormat::TilesetImage)
            .Set(ExportFormat::TiledTileset)
            .Set(ExportFormat::NormalMap, normals);
        return t;
    };
    // The default formats stay on here, rooms included. At 128 px the preview's room would be 320
    // / 128 = 2 tiles a side and be refused for that, so 3 x 3 is given to let the dungeon's size
    // be the reason.
    TilesetOptions wide_dungeon = Tileset(1, 0, 3, 3);
    wide_dungeon.DungeonColumns = 256;
    wide_dungeon.DungeonRows = 16;
    wide_dungeon.Formats.Set(ExportFormat::DungeonImage);
    wide_dungeon.TileLook = Look::Classic;
    // A picture over both bounds is reported by its pixel count, as the first case is. Three
    // variants of the kit are 21504 x 7168, about 154 million pixels and under the total, so the
    // side is reported. Classic tiles with a 1 px border come to 16 * 1026 = 16416 px, while
    // without it 16 * 1024 = 16384 is just accepted: the bound is inclusive.
    const Case cases[] = {
        {"the kit's sixteen variants of 1024 px, with normals", 1024,
         images(16, 0, Look::ThreeQuarter, true),
         "Tileset.png of 16 variants of 1024 px tiles in the three-quarter look would be 114688 "
         "x 7168 pixels, more than the 268435456 (16384 x 16384) an image reader opens: choose "
         "fewer variants or smaller tiles"},
        {"three variants of the kit: too wide, though few pixels", 1024,
         images(3, 0, Look::TopDown, false),
         "Tileset.png of 3 variants of 1024 px tiles in the top-down look would be 21504 x 7168 "
         "pixels, more than the 16384 px a side an image reader opens: choose fewer variants or "
         "smaller tiles"},
        {"one pixel of extrusion past the side", 1024, images(16, 1, Look::Classic, false),
         "Tileset.png of 16 variants of 1024 px tiles in the classic look extruded by 1 px would "
         "be 16416 x 3078 pixels, more than the 16384 px a side an image reader opens: choose "
         "fewer variants or smaller tiles"},
        {"the classic tiles at the side itself", 1024, images(16, 0, Look::Classic, false),
         nullptr},
        {"the dungeon picture too wide, though few pixels", 128, wide_dungeon,
         "The dungeon image of a 256 x 16 tile dungeon at 128 px would be 32768 x 2048 pixels, "
         "more than the 16384 px a side an image reader opens: choose a smaller dungeon or "
         "smaller tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExportOptions options{false, ImageFormat::Png, false, c.options};
        if (c.message == nullptr) {
            const std::vector<ExportFile> files =
                PlanExport(DocumentAt(c.tile_size), kSeed, options);
            // Planned, not encoded: the picture is written only with the set. Its size is
            // the one the description gives.
            const auto tsx = std::find_if(files.begin(), files.end(), [](const ExportFile& f) {
                return f.Name == "Tileset.tsx";
            });
            ASSERT_NE(tsx, files.end());
            EXPECT_TRUE(tsx->Bytes.contains(
                R"(<image source="Tileset.png" width="16384" height="3072"/>)"));
            continue;
        }
        try {
            PlanExport(DocumentAt(c.tile_size), kSeed, options);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "planned";
        } catch (const ExportOptionsError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Covers values just outside each range and, in the accepted cases, the upper ends themselves: 16
// variants, 4 px of extrusion and a room of 256 x 256.
TEST(ExportPlan, OptionsOutOfRangeAreRefusedBeforeAnythingIsRendered) {
    TilesetOptions no_file = Tileset(1, 0);
    no_file.Formats.Set(ExportFormat::TilesetImage, false)
        .Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false);
    // With neither room file asked for, the preview's room being too small for walls at 200 px is
    // no reason to refuse, even when the preview itself is exported.
    TilesetOptions no_map = Tileset(1, 0);
    no_map.Formats.Set(ExportFormat::TiledRoom, false).Set(ExportFormat::TiledRoomJson, false);
    struct Case {
        const char* what;
        int32_t tile_size;
        ExportOptions options;
        const char* says;  // empty: accepted
        // Refused by the ranges alone, which a caller can check before it has a document.
        bool by_range = true;
    };
    // The cases with by_range false depend on more than a number's range: one on the tile size,
    // since 320 / 200 leaves a single tile, the other on every file being switched off.
    const Case cases[] = {
        {"no variant",
         32,
         {true, ImageFormat::Bmp, false, Tileset(0, 0)},
         "The number of variants must be from 1 to 16, not 0"},
        {"17 variants",
         32,
         {true, ImageFormat::Bmp, false, Tileset(17, 0)},
         "The number of variants must be from 1 to 16, not 17"},
        {"negative extrusion",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, -1)},
         "The extrusion must be from 0 to 4 pixels, not -1"},
        {"extrusion 5",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, 5)},
         "The extrusion must be from 0 to 4 pixels, not 5"},
        {"narrow room",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, 0, 2, 10)},
         "A room of 2 x 10 tiles is too small for walls: each side must be from 3 to 256 tiles"},
        {"flat room",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, 0, 10, 2)},
         "A room of 10 x 2 tiles is too small for walls: each side must be from 3 to 256 tiles"},
        {"half a size",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, 0, 0, 5)},
         "A room of 0 x 5 tiles is too small for walls: each side must be from 3 to 256 tiles"},
        {"huge room",
         32,
         {true, ImageFormat::Bmp, false, Tileset(1, 0, 257, 3)},
         "A room of 257 x 3 tiles is too large: each side must be from 3 to 256 tiles"},
        {"preview room without walls",
         200,
         {false, ImageFormat::Bmp, false, Tileset(1, 0)},
         "At 200 px the preview's room is 1 x 1 tiles, too small for walls: choose a room of at "
         "least 3 x 3 tiles",
         false},
        {"nothing to export",
         32,
         {false, ImageFormat::Bmp, false, no_file},
         "Nothing to export: choose at least one file",
         false},
        {"big tiles in a room of their own",
         200,
         {false, ImageFormat::Bmp, false, Tileset(2, 4, 3, 3)},
         ""},
        {"big tiles without a map", 200, {true, ImageFormat::Bmp, true, no_map}, ""},
        {"largest room", 32, {false, ImageFormat::Bmp, false, Tileset(16, 4, 256, 256)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document document = DocumentAt(c.tile_size);
        if (*c.says == '\0') {
            EXPECT_FALSE(PlanExport(document, kSeed, c.options).empty());
            continue;
        }
        try {
            PlanExport(document, kSeed, c.options);
            ADD_FAILURE() << "planned";
        } catch (const ExportOptionsError& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
        // CheckTilesetOptions must refuse exactly the cases its ranges cover and let the others
        // through, which PlanExport alone refuses because it also knows the tile size and the
        // files asked for.
        if (c.options.Tileset && c.by_range) {
            EXPECT_THROW(CheckTilesetOptions(*c.options.Tileset), ExportOptionsError);
        } else if (c.options.Tileset) {
            EXPECT_NO_THROW(CheckTilesetOptions(*c.options.Tileset));
        }
    }
}

// Gives each test a temporary folder of its own, removed with the fixture.
class ExportWrite : public ::testing::Test {
  protected:
    // Has to be declared before folder_, whose initializer calls it: members are initialized in
    // the order of their declaration. The folder "out" is not created here, so a test can leave
    // that to WriteExport.
    QTemporaryDir dir_;
    QString folder_ = dir_.filePath("out");
    const ExportOptions everything_{true, ImageFormat::Png, true, Tileset(2, 1)};
};

// Ownership goes by the exact file name. Wall.bmp has the same stem as the Wall.png being written
// but is not in this plan, so it must survive, as must a file the export knows nothing of.
TEST_F(ExportWrite, ReplacesOnlyItsOwnFilesAndLeavesTheRestOfTheFolder) {
    ASSERT_TRUE(QDir().mkpath(folder_));
    WriteBytes(folder_ + "/notes.txt", "mine");
    WriteBytes(folder_ + "/Wall.bmp", "an older export in the other format");
    const std::vector<ExportFile> files = PlanExport(DocumentAt(48), kSeed, everything_);
    EXPECT_TRUE(WriteExport(folder_, files).empty());

    QStringList expected = Names(files);
    expected << "notes.txt"
             << "Wall.bmp";
    // The lists are compared in order, so the two appended names have to be sorted in among the
    // planned ones.
    expected.sort();
    EXPECT_EQ(Entries(folder_), expected);
    for (const ExportFile& f : files)
        EXPECT_EQ(ReadBytes(folder_ + "/" + f.Name), ContentOf(f).toStdString())
            << f.Name.toStdString();
    EXPECT_EQ(ReadBytes(folder_ + "/notes.txt"), "mine");
    EXPECT_EQ(ReadBytes(folder_ + "/Wall.bmp"), "an older export in the other format");
}

// A set is replaced as a whole or not at all: a failure at the third file must not leave the first
// two new beside older ones.
TEST_F(ExportWrite, ThirdFileThatFailsLeavesTheEarlierSetWhole) {
    const std::vector<ExportFile> old_set = PlanExport(DocumentAt(48), kSeed, everything_);
    WriteExport(folder_, old_set);
    // Taken before the file is swapped for a folder. The folder has the same name, so the list of
    // entries can still be compared after the failure.
    const QStringList before = Entries(folder_);
    // A folder where the third file goes: the first two are ready by then.
    ASSERT_EQ(old_set[2].Name, "Floor.png");
    ASSERT_TRUE(QFile::remove(folder_ + "/Floor.png"));
    ASSERT_TRUE(QDir(folder_).mkdir("Floor.png"));

    try {
        // Another seed gives the new Wall.png other bytes than the old one, so a file replaced too
        // early would show in the comparison below.
        WriteExport(folder_, PlanExport(DocumentAt(48), kSeed + 1, everything_));
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Cannot create file " + folder_ + "/Floor.png: Is a directory");
    }
    EXPECT_EQ(Entries(folder_), before) << "no file added, none left behind";
    for (const ExportFile& f : old_set) {
        // This name now belongs to the folder put in the way, so there are no bytes to compare.
        if (f.Name != "Floor.png") {
            EXPECT_EQ(ReadBytes(folder_ + "/" + f.Name), ContentOf(f).toStdString())
                << f.Name.toStdString();
        }
    }
}

// The two paths fail for different reasons: one names an existing file where the folder should go,
// the other needs a folder below that file. Both must be reported with the path asked for and the
// system's reason.
TEST_F(ExportWrite, FolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    WriteBytes(dir_.filePath("a-file"), "not a folder");
    const std::vector<ExportFile> files = PlanExport(DocumentAt(32), kSeed, everything_);
    const std::pair<QString, const char*> cases[] = {
        {dir_.filePath("a-file"), "File exists"},
        {dir_.filePath("a-file/below"), "Not a directory"},
    };
    for (const auto& [folder, reason] : cases) {
        try {
            WriteExport(folder, files);
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Cannot create folder " + folder + ": " + reason);
        }
    }
    // The file in the way must be neither replaced nor removed, and nothing may be added beside
    // it.
    EXPECT_EQ(ReadBytes(dir_.filePath("a-file")), "not a folder");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"a-file"});
}

}  // namespace
}  // namespace tessarine
