/*
 * Plans dungeon exports, reads the TMX, TMJ and PNG files back and compares them with the
 * painting, the placement and the tileset they are built from. The tests sample the painting again
 * with the same size and seed, so they rely on one seed giving one dungeon. Both map formats are
 * read into the same layer structure, which lets one set of checks run on either. The later tests
 * cover refused options, the bound on the picture's size and a write that fails part way.
 */
#include "export/dungeon_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "export/automap_files.h"
#include "export/export_plan.h"
#include "io/file_error.h"
#include "map/dungeon.h"
#include "support/file_test_helpers.h"
#include "support/image_helpers.h"
#include "support/planned_export.h"
#include "support/png_reading.h"
#include "support/tiled_reading.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using imagetest::Decoded;

// Planning and the direct call to SampleDungeon must use the same seed, or the painting compared
// would be another dungeon.
constexpr uint64_t kSeed = 515;

// The size is what asks for the dungeon and its two maps; the flag adds just the picture.
// Extrusion keeps its default here, and the picture test counts on tiles without gaps.
TilesetOptions WithDungeon(int32_t variants, int32_t columns, int32_t rows, bool image) {
    TilesetOptions t;
    t.Variants = variants;
    t.DungeonColumns = columns;
    t.DungeonRows = rows;
    t.Formats.Set(ExportFormat::DungeonImage, image);
    return t;
}

// Takes a whole document rather than a tile size, so that a test can set a palette first.
std::map<QString, QByteArray> Planned(const Document& document, const TilesetOptions& tileset) {
    return exporttest::FilesByName(exporttest::PlanTileset(document, kSeed, tileset));
}

using exporttest::MapLayers;
using exporttest::ReadTmxLayers;

// Gives a TMJ the same form as ReadTmxLayers gives a TMX, with one difference: an embedded tileset
// is keyed by its image, as it has no file of its own to name. A layer without cells appears in
// Order but not in Layers, so looking it up there with at() throws.
MapLayers ReadTmjLayers(const QByteArray& bytes) {
    const QJsonObject json = exporttest::ReadJson(bytes);
    MapLayers map;
    map.Width = json["width"].toInt();
    map.Height = json["height"].toInt();
    for (const QJsonValue layer : json["layers"].toArray()) {
        const QString name = layer["name"].toString();
        map.Order.push_back(name);
        for (const QJsonValue gid : layer["data"].toArray())
            map.Layers[name].push_back(gid.toInt());
    }
    for (const QJsonValue tileset : json["tilesets"].toArray())
        map.FirstGids[tileset["image"].toString()] = tileset["firstgid"].toInt();
    return map;
}

TEST(DungeonFiles, ComeWithTheAutomappingFilesAndTheTilesetDescription) {
    TilesetOptions dungeon = WithDungeon(2, 24, 16, false);
    // The tileset description is still expected with its format off, since the dungeon maps name
    // it, and the automapping files come although AutomapRules isn't set here.
    dungeon.Formats.Set(ExportFormat::TilesetImage, false)
        .Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false);
    QStringList names;
    for (const ExportFile& f :
         PlanExport(DocumentAt(32), kSeed, {false, ImageFormat::Png, false, dungeon}))
        names << f.Name;
    EXPECT_EQ(names,
              (QStringList{"Tileset.tsx", "Paint.png", "Paint.tsx", "Painted.tmx", "rules.txt",
                           "Placement_rules.tmx", "Dungeon.tmx", "Dungeon.tmj"}));
    // The earlier list has no Dungeon.png, so the picture appears because of this flag alone.
    dungeon.Formats.Set(ExportFormat::DungeonImage);
    EXPECT_EQ(Planned(DocumentAt(32), dungeon).count("Dungeon.png"), 1u);
    // Without a dungeon none of its files is written.
    for (const auto& [name, bytes] : Planned(DocumentAt(32), TilesetOptions{}))
        EXPECT_FALSE(name.startsWith("Dungeon")) << name.toStdString();
}

TEST(DungeonFiles, BothMapsHoldThePaintingAndBelowTheTilesOurPlacementGivesIt) {
    const int32_t variants = 3, columns = 40, rows = 28, tile = 32;
    const auto files = Planned(DocumentAt(tile), WithDungeon(variants, columns, rows, false));
    // Painting and placement are worked out here apart from the export, then compared with it cell
    // by cell.
    const PaintedGrid painted = SampleDungeon(columns, rows, kSeed);
    const KindGrid kinds = Place(painted);
    const TilesetGeometry geometry{tile, variants, 0};
    const int32_t paint_first = PaintFirstGid(geometry);
    // Three kinds of three variants take global ids 1 to 9, so the paint starts at 10.
    ASSERT_EQ(paint_first, 1 + 3 * variants);

    for (const char* name : {"Dungeon.tmx", "Dungeon.tmj"}) {
        SCOPED_TRACE(name);
        const QByteArray& bytes = files.at(name);
        const MapLayers map =
            QString(name).endsWith("tmx") ? ReadTmxLayers(bytes) : ReadTmjLayers(bytes);
        EXPECT_EQ(map.Width, columns);
        EXPECT_EQ(map.Height, rows);
        // The paint below, so the placed tiles show; the designer paints on "Painted".
        EXPECT_EQ(map.Order, (std::vector<QString>{"Painted", "Tiles"}));
        const std::vector<int>& paint = map.Layers.at("Painted");
        const std::vector<int>& placed = map.Layers.at("Tiles");
        // Both sizes are asserted because the loop indexes the two layers by the painting's cells.
        ASSERT_EQ(paint.size(), painted.Cells.size());
        ASSERT_EQ(placed.size(), painted.Cells.size());
        std::set<int> variants_seen;
        for (std::size_t i = 0; i < painted.Cells.size(); ++i) {
            EXPECT_EQ(paint[i], paint_first + PaintTileId(painted.Cells[i])) << "cell " << i;
            // Tiles are numbered kind by kind, with the variants of a kind together. Global id 6
            // is id 5: kind 5 / 3 = 1 and variant 5 % 3 + 1 = 3. The range check comes first,
            // because an empty cell would give -1 and a paint tile 9 or more.
            const int id = placed[i] - 1;
            ASSERT_TRUE(id >= 0 && id < 3 * variants) << "cell " << i << ": " << placed[i];
            EXPECT_EQ(static_cast<TileKind>(id / variants), kinds.Cells[i]) << "cell " << i;
            variants_seen.insert(id % variants + 1);
        }
        // This shows that all three variants occur somewhere in the 1120 cells, not that they
        // occur equally often.
        EXPECT_EQ(variants_seen, (std::set<int>{1, 2, 3})) << "variants are scattered";
    }
    // Both files hold the same cells; the TMX names the tilesets, the TMJ embeds them.
    const MapLayers tmx = ReadTmxLayers(files.at("Dungeon.tmx"));
    const MapLayers tmj = ReadTmjLayers(files.at("Dungeon.tmj"));
    EXPECT_EQ(tmx.Layers, tmj.Layers);
    // The keys differ between the formats but the first ids must agree, or equal cell numbers
    // would mean different tiles.
    EXPECT_EQ(tmx.FirstGids,
              (std::map<QString, int>{{"Tileset.tsx", 1}, {"Paint.tsx", paint_first}}));
    EXPECT_EQ(tmj.FirstGids,
              (std::map<QString, int>{{"Tileset.png", 1}, {"Paint.png", paint_first}}));
    // The embedded tileset says what Tileset.tsx says, collision included.
    const QJsonArray tilesets = exporttest::ReadJson(files.at("Dungeon.tmj"))["tilesets"].toArray();
    const QJsonArray tiles = tilesets[0]["tiles"].toArray();
    ASSERT_EQ(tiles.size(), 3 * variants);
    for (const QJsonValue t : tiles) {
        const bool floor = t["type"].toString() == "floor";
        const QJsonObject solid = t["properties"].toArray()[1].toObject();
        EXPECT_EQ(solid["name"].toString(), "solid");
        EXPECT_EQ(solid["value"].toBool(), !floor);
        // For floor the key itself must be absent; an empty object group would fail here.
        EXPECT_EQ(t.toObject().contains("objectgroup"), !floor);
    }
    const QJsonArray paint_tiles = tilesets[1]["tiles"].toArray();
    ASSERT_EQ(paint_tiles.size(), 2);
    // The paint ids serve as indexes into the embedded list, which ties PaintTileId to the order
    // in which the tiles are written.
    EXPECT_EQ(paint_tiles[PaintTileId(PaintedCell::Wall)]["type"].toString(), "paint-wall");
    EXPECT_EQ(paint_tiles[PaintTileId(PaintedCell::Floor)]["type"].toString(), "paint-floor");
    // Two paint tiles of 32 px side by side make the image 64 px wide.
    EXPECT_EQ(tilesets[1]["imagewidth"].toInt(), 2 * tile);
}

TEST(DungeonFiles, ThePictureIsEveryPlacedCellDrawnWithItsTile) {
    // Columns and rows differ, so a picture with its axes swapped fails the size check: it must be
    // 320 x 272.
    const int32_t variants = 2, columns = 20, rows = 17, tile = 16;
    const auto files = Planned(DocumentAt(tile), WithDungeon(variants, columns, rows, true));
    const Bitmap picture = Decoded(files.at("Dungeon.png"), "PNG");
    const Bitmap tileset = Decoded(files.at("Tileset.png"), "PNG");
    ASSERT_EQ(picture.Width(), columns * tile);
    ASSERT_EQ(picture.Height(), rows * tile);
    const MapLayers map = ReadTmxLayers(files.at("Dungeon.tmx"));
    const std::vector<int>& placed = map.Layers.at("Tiles");
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int id = placed[static_cast<std::size_t>(row * columns + column)] - 1;
            // The tileset image has a row per kind and a column per variant. With two variants, id
            // 3 is column 1, row 1, so its top-left pixel is at 16, 16.
            const int32_t tile_x = (id % variants) * tile, tile_y = (id / variants) * tile;
            for (int32_t y = 0; y < tile; ++y) {
                for (int32_t x = 0; x < tile; ++x) {
                    // An assertion ends the test at the first wrong pixel; otherwise a shifted
                    // picture could report up to 87040 failures.
                    ASSERT_EQ(picture.Pixel(column * tile + x, row * tile + y),
                              tileset.Pixel(tile_x + x, tile_y + y))
                        << "cell " << column << ", " << row << " pixel " << x << ", " << y;
                }
            }
        }
    }
}

TEST(DungeonFiles, ThePictureIsIndexedWithTheDocumentsPalette) {
    Document document = DocumentAt(16);
    document.Palette = {MakeColor(20, 12, 28),  MakeColor(68, 36, 52),  MakeColor(48, 52, 109),
                        MakeColor(78, 74, 78),  MakeColor(133, 76, 48), MakeColor(52, 101, 36),
                        MakeColor(208, 70, 72), MakeColor(117, 113, 97)};
    const auto files = Planned(document, WithDungeon(2, 16, 16, true));
    // The PNG is read as stored, because decoded pixels would look the same whether the file held
    // indexes or full colours.
    const std::optional<pngtest::StoredPng> stored =
        pngtest::ReadStoredPng(files.at("Dungeon.png"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ColourType, PNG_COLOR_TYPE_PALETTE);
    // The stored palette must match in length and order too, so a colour the picture doesn't use
    // may not be dropped.
    EXPECT_EQ(stored->Palette, document.Palette);
}

TEST(DungeonFiles, TheSameSeedGivesTheSameBytes) {
    // Two separate plans are compared byte for byte, so the scattering of variants and the PNG
    // encoding must both repeat.
    const TilesetOptions options = WithDungeon(4, 33, 21, true);
    const auto first = Planned(DocumentAt(24), options);
    const auto again = Planned(DocumentAt(24), options);
    for (const char* name : {"Dungeon.tmx", "Dungeon.tmj", "Dungeon.png"})
        EXPECT_EQ(first.at(name), again.at(name)) << name;
}

TEST(DungeonFiles, BadDungeonOptionsAreRefusedBeforeAnythingIsMade) {
    // A side of 15 is one below the minimum. A single side of 0 counts as too small, while 0 x 0
    // means no dungeon at all, so there the complaint is about the image that needs one.
    const struct {
        TilesetOptions options;
        const char* message;
    } cases[] = {
        {WithDungeon(1, 15, 16, false),
         "A dungeon of 15 x 16 tiles is too small: each side must be from 16 to 256 tiles"},
        {WithDungeon(1, 16, 0, false),
         "A dungeon of 16 x 0 tiles is too small: each side must be from 16 to 256 tiles"},
        {WithDungeon(1, 300, 300, true),
         "A dungeon of 300 x 300 tiles is too large: each side must be from 16 to 256 tiles"},
        {WithDungeon(1, 0, 0, true),
         "The dungeon image needs a dungeon: give the dungeon's size with --dungeon "
         "COLSxROWS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CheckTilesetOptions(c.options);
            // Reached only if nothing was thrown. Another type of exception isn't caught here and
            // fails the test as well.
            ADD_FAILURE() << "CheckTilesetOptions let it pass";
        } catch (const ExportOptionsError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Planning must refuse the same options itself, without the caller having to run
        // CheckTilesetOptions first.
        EXPECT_THROW(PlanExport(DocumentAt(32), kSeed, {true, ImageFormat::Png, false, c.options}),
                     ExportOptionsError);
    }
    // The limits themselves are fine.
    for (const auto& [columns, rows] : {std::pair{16, 16}, std::pair{256, 16}, std::pair{16, 256}})
        EXPECT_NO_THROW(CheckTilesetOptions(WithDungeon(1, columns, rows, true)));
}

TEST(DungeonFiles, APictureBeyondTheBoundIsRefusedBeforeAnythingIsRendered) {
    struct Case {
        int32_t tile, side;
        const char* message;  // empty: allowed
    };
    // The bound is on pixels, and 64 * 256 and 1024 * 16 both reach exactly 16384 a side. At 65 px
    // the side is 16640, just over. The last case has 65536 * 65536 = 2^32 pixels, which would
    // wrap to 0 in 32 bits and slip under the bound.
    const Case cases[] = {
        {64, 256, ""},  // 16384 x 16384, the bound itself
        {1024, 16, ""},
        {65, 256,
         "The dungeon image of a 256 x 256 tile dungeon at 65 px would be 16640 x 16640 pixels, "
         "more than the 268435456 (16384 x 16384) an image reader opens: choose a smaller "
         "dungeon or smaller tiles"},
        {1024, 64,
         "The dungeon image of a 64 x 64 tile dungeon at 1024 px would be 65536 x 65536 pixels, "
         "more than the 268435456 (16384 x 16384) an image reader opens: choose a smaller "
         "dungeon or smaller tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile) + " px, " + std::to_string(c.side));
        TilesetOptions options = WithDungeon(1, c.side, c.side, true);
        options.RoomColumns = options.RoomRows = 3;  // the preview's room of 1024 px has none
        if (*c.message == '\0') {
            // Planned, not written: the picture is encoded only when the set is written.
            const std::vector<ExportFile> files =
                PlanExport(DocumentAt(c.tile), kSeed, {false, ImageFormat::Png, false, options});
            // Write is set and Bytes is empty, so the plan carries the means to make the picture
            // but not its data. That keeps the case of 16384 x 16384 cheap to test.
            EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const ExportFile& f) {
                return f.Name == "Dungeon.png" && f.Write && f.Bytes.isEmpty();
            }));
            continue;
        }
        try {
            PlanExport(DocumentAt(c.tile), kSeed, {false, ImageFormat::Png, false, options});
            ADD_FAILURE() << "planned";
        } catch (const ExportOptionsError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Without the picture the same dungeon is fine.
        TilesetOptions no_picture = options;
        // The bound belongs to the picture: the maps store cell numbers, so their size doesn't
        // grow with the pixels of a tile.
        no_picture.Formats.Set(ExportFormat::DungeonImage, false);
        EXPECT_NO_THROW(
            PlanExport(DocumentAt(c.tile), kSeed, {false, ImageFormat::Png, false, no_picture}));
    }
}

TEST(DungeonFiles, APictureThatFillsTheDiskLeavesTheOldSetWhole) {
    const QTemporaryDir dir;
    const QString folder = dir.filePath("set");
    const TilesetOptions options = WithDungeon(2, 64, 64, true);
    const std::vector<ExportFile> old_set =
        PlanExport(DocumentAt(32), kSeed, {false, ImageFormat::Png, false, options});
    WriteExport(folder, old_set);
    const auto before = filetest::Snapshot(folder);
    // Another seed gives another dungeon. With the same one, files already replaced would match
    // the old bytes and the last comparison couldn't notice them.
    const std::vector<ExportFile> new_set =
        PlanExport(DocumentAt(32), kSeed + 1, {false, ImageFormat::Png, false, options});
    try {
        // Every other file fits; the picture of 2048 x 2048 pixels does not.
        const filetest::FileSizeLimit limit(20000);
        WriteExport(folder, new_set);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        // The message must name Dungeon.png, which shows that the write failed at the picture and
        // not at an earlier file.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot create file " + QDir(folder).absolutePath() +
                                                   "/Dungeon.png: File too large");
    }
    // Comparing whole snapshots catches a replaced or missing file as well as a new one left
    // behind in the folder.
    EXPECT_EQ(filetest::Snapshot(folder), before);
}

}  // namespace
}  // namespace tessarine
