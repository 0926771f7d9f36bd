/*
 * Plans tileset exports for a blank choice of tile size and a fixed seed, reads the resulting
 * files back and compares them with what the options ask for. The planned files sit in a map by
 * name, from which a test takes an image, a tileset description or a map and decodes it with the
 * shared readers. The checks follow the automapping set from the paint tiles through the painted
 * room to the rule map, then turn to collision in the tileset itself. Expected ids and sizes are
 * worked out from the tile size and the variant count.
 */
#include "export/automap_files.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "export/export_plan.h"
#include "support/image_helpers.h"
#include "support/planned_export.h"
#include "support/tiled_reading.h"

namespace tessarine {
namespace {

using exporttest::DocumentAt;
using imagetest::Decoded;

constexpr uint64_t kSeed = 77;

// The tests look files up with at(), which throws when a name is absent, so a file missing from
// the plan fails the test.
std::map<QString, QByteArray> Planned(int32_t tile_size, const TilesetOptions& tileset) {
    return exporttest::FilesByName(exporttest::PlanTileset(DocumentAt(tile_size), kSeed, tileset));
}

using exporttest::ReadTmxLayers;

TEST(AutomapFiles, ComeWithTheTilesetDescriptionTheyNameAndThePaintedRoom) {
    TilesetOptions rules_only;
    rules_only.Variants = 2;
    rules_only.RoomColumns = 7;
    rules_only.RoomRows = 5;
    // With these formats off, the Tileset.tsx expected below can't come from its own format: the
    // rules bring it along.
    rules_only.Formats.Set(ExportFormat::TilesetImage, false)
        .Set(ExportFormat::TiledTileset, false)
        .Set(ExportFormat::TiledRoom, false)
        .Set(ExportFormat::TiledRoomJson, false);
    rules_only.Formats.Set(ExportFormat::AutomapRules);
    QStringList names;
    // The plan asks for BMP, yet the paint is still expected as Paint.png. The list comparison
    // also fixes the order of the files.
    for (const ExportFile& f :
         PlanExport(DocumentAt(48), kSeed, {false, ImageFormat::Bmp, false, rules_only}))
        names << f.Name;
    EXPECT_EQ(names, (QStringList{"Tileset.tsx", "Paint.png", "Paint.tsx", "Painted.tmx",
                                  "rules.txt", "Placement_rules.tmx"}));

    const auto files = Planned(48, rules_only);
    const Bitmap paint = Decoded(files.at("Paint.png"), "PNG");
    ASSERT_EQ(paint.Width(), 96);
    ASSERT_EQ(paint.Height(), 48);
    // The two paint tiles lie side by side, 48 px wide, so x = 24 and x = 72 are their middles.
    EXPECT_NE(paint.Pixel(24, 24), paint.Pixel(72, 24)) << "wall and floor paint look alike";
    const exporttest::ReadTileset tsx = exporttest::ReadTsx(files.at("Paint.tsx"));
    EXPECT_EQ(tsx.ImageSource, "Paint.png");
    EXPECT_EQ(tsx.Numbers.at("tilecount"), 2);
    EXPECT_EQ(tsx.Numbers.at("tilewidth"), 48);
    EXPECT_EQ(tsx.Numbers.at("imagewidth"), 96);
    EXPECT_EQ(tsx.Types, (std::vector<QString>{"paint-wall", "paint-floor"}));

    // The room painted, floor inside and walls around, with an empty layer for AutoMap.
    const exporttest::ReadMap painted = exporttest::ReadTmx(files.at("Painted.tmx"));
    ASSERT_EQ(painted.Width, 7);
    ASSERT_EQ(painted.Height, 5);
    // Gids holds the layers one after the other, 7 * 5 = 35 cells apiece: Painted at 0 to 34,
    // Tiles at 35 to 69. The assertion stops the test before the loop could read past the end.
    ASSERT_EQ(painted.Gids.size(), 70u) << "the layers Painted and Tiles";
    // Global ids start at 1 and the placed tiles come first: 3 kinds * 2 variants take 1 to 6, so
    // wall paint is 7 and floor paint 8.
    const int32_t wall = 1 + 3 * 2, floor = wall + 1;
    for (int32_t i = 0; i < 35; ++i) {
        // Cells run row by row: i = 9 is column 2, row 1, which is inside and so floor.
        const int32_t column = i % 7, row = i / 7;
        const bool border = column == 0 || row == 0 || column == 6 || row == 4;
        EXPECT_EQ(painted.Gids[static_cast<std::size_t>(i)], border ? wall : floor) << i;
        // A global id of 0 is an empty cell in Tiled.
        EXPECT_EQ(painted.Gids[static_cast<std::size_t>(35 + i)], 0) << i;
    }

    const QString list = QString::fromUtf8(files.at("rules.txt"));
    QStringList listed;
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#'))) listed << line;
    }
    EXPECT_EQ(listed, QStringList{"Placement_rules.tmx"});
}

// The kit paints every kind, each tile its own colour and type; the classic tiles paint wall
// and floor alone, and a painting's other kinds are floor in their painted map.
TEST(AutomapFiles, ThePaintOffersTheKindsTheLooksTilesPlace) {
    // The order of the types matters, as a type's position is its tile id. An unset look must
    // paint as Classic does.
    const struct {
        std::optional<Look> look;
        std::vector<QString> types;
    } cases[] = {
        {std::nullopt, {"paint-wall", "paint-floor"}},
        {Look::ThreeQuarter,
         {"paint-wall", "paint-floor", "paint-water", "paint-lava", "paint-chasm", "paint-grass",
          "paint-sand"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LookName(c.look.value_or(Look::Classic)));
        TilesetOptions options;
        options.TileLook = c.look;
        options.Formats.Set(ExportFormat::AutomapRules);
        const auto files = Planned(16, options);
        const exporttest::ReadTileset tsx = exporttest::ReadTsx(files.at("Paint.tsx"));
        const auto kinds = static_cast<int32_t>(c.types.size());
        EXPECT_EQ(tsx.Types, c.types);
        EXPECT_EQ(tsx.Numbers.at("tilecount"), kinds);
        EXPECT_EQ(tsx.Numbers.at("imagewidth"), 16 * kinds);
        const Bitmap paint = Decoded(files.at("Paint.png"), "PNG");
        ASSERT_EQ(paint.Width(), 16 * kinds);
        // Equal colours collapse in the set, so its size matches the number of kinds only if all
        // differ. Samples are taken mid-tile: id 2 is read at x = 40.
        std::set<TColor> fills;
        for (int32_t id = 0; id < kinds; ++id)
            fills.insert(paint.Pixel(id * 16 + 8, 8));
        EXPECT_EQ(fills.size(), c.types.size()) << "two kinds' paint look alike";

        TilesetGeometry geometry;
        geometry.TileSize = 16;
        geometry.Columns = 1;
        geometry.TileLook = c.look.value_or(Look::Classic);
        const PaintedGrid painted{3, 1, {PaintedCell::Wall, PaintedCell::Water, PaintedCell::Sand}};
        const RoomMap ids = PaintIds(painted, PaintKindsOf(geometry));
        // With seven kinds, water and sand keep their own ids, 2 and 6. With two, both fall back
        // to floor, id 1.
        const std::vector<int32_t> expected =
            c.look ? std::vector<int32_t>{0, 2, 6} : std::vector<int32_t>{0, 1, 1};
        EXPECT_EQ(ids.Cells, expected);
    }
}

TEST(AutomapFiles, RuleMapHasTheLayersTiledLooksForAndAnOutputPerVariant) {
    for (const int32_t variants : {1, 4}) {
        SCOPED_TRACE(variants);
        TilesetOptions options;
        options.Variants = variants;
        options.Formats.Set(ExportFormat::AutomapRules);
        const exporttest::MapLayers rules =
            ReadTmxLayers(Planned(32, options).at("Placement_rules.tmx"));
        std::vector<QString> layers = {"regions", "input_Painted", "inputnot_Painted"};
        // Tiled picks at random among output layers with different indexes, so a variant needs a
        // layer of its own. Four variants end the list with output4_Tiles.
        for (int32_t v = 1; v <= variants; ++v)
            layers.push_back(QString("output%1_Tiles").arg(v));
        EXPECT_EQ(rules.Order, layers);
        // Walls on the bottom row look below the map's edge.
        EXPECT_EQ(rules.Properties, (std::map<QString, QString>{{"OverflowBorder", "true"}}));
    }
}

TEST(AutomapFiles, WallsAndWallTopsAreSolidWithTheWholeTileAsTheirShape) {
    TilesetOptions options;
    options.Variants = 3;
    // Extrusion must not move or grow the shape, which is relative to the tile: it stays
    // 0,0,64,64.
    options.Extrude = 2;
    const auto files = Planned(64, options);
    const exporttest::ReadTileset tsx = exporttest::ReadTsx(files.at("Tileset.tsx"));
    // The TMJ embeds its tileset, so the same facts are checked there a second time.
    const QJsonArray embedded = exporttest::ReadJson(files.at("Room.tmj"))["tilesets"]
                                    .toArray()[0]
                                    .toObject()["tiles"]
                                    .toArray();
    ASSERT_EQ(tsx.Types.size(), 9u);
    ASSERT_EQ(embedded.size(), 9);
    for (std::size_t id = 0; id < 9; ++id) {
        SCOPED_TRACE(id);
        const bool solid = tsx.Types[id] != "floor";
        EXPECT_EQ(tsx.Solid[id], solid ? 1 : 0);
        EXPECT_EQ(tsx.Shapes[id], solid ? "0,0,64,64" : "");

        const QJsonObject tile = embedded[static_cast<qsizetype>(id)].toObject();
        // The property is taken by position, so solid has to stay second in the list.
        const QJsonObject property = tile["properties"].toArray()[1].toObject();
        EXPECT_EQ(property["name"].toString(), "solid");
        EXPECT_EQ(property["type"].toString(), "bool");
        EXPECT_EQ(property["value"].toBool(), solid);
        // A missing objectgroup reads as an empty array, so a floor tile passes with no shape. For
        // solid tiles the size assertion guards objects[0].
        const QJsonArray objects = tile["objectgroup"].toObject()["objects"].toArray();
        ASSERT_EQ(objects.size(), solid ? 1 : 0);
        if (solid) {
            const QJsonObject shape = objects[0].toObject();
            EXPECT_EQ(QString("%1,%2,%3,%4")
                          .arg(shape["x"].toInt())
                          .arg(shape["y"].toInt())
                          .arg(shape["width"].toInt())
                          .arg(shape["height"].toInt()),
                      "0,0,64,64");
        }
    }
}

}  // namespace
}  // namespace tessarine
