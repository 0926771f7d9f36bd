// A level painted in Tiled or LDtk, read as the map window and the export take it: every way
// Tiled stores a layer, the LDtk IntGrid, and one clear sentence for each painting that cannot
// be read, with nothing half read.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "export/automap_files.h"
#include "export/export_plan.h"
#include "export/ldtk_files.h"
#include "export/painting_files.h"
#include "support/file_test_helpers.h"
#include "support/planned_export.h"

namespace tessarine {
namespace {

// The painting "#.#/..#": wall and floor cells of Paint.tsx (firstgid 5 after a tileset of 4).
const PaintedGrid kGrid{3,
                        2,
                        {PaintedCell::Wall, PaintedCell::Floor, PaintedCell::Wall,
                         PaintedCell::Floor, PaintedCell::Floor, PaintedCell::Wall}};
constexpr int kFirst = 5;

std::string Gid(PaintedCell cell) {
    return std::to_string(kFirst + PaintTileId(cell));
}

std::string Csv() {
    std::string csv;
    for (std::size_t i = 0; i < kGrid.Cells.size(); ++i)
        csv += (i ? "," : "") + Gid(kGrid.Cells[i]);
    return csv;
}

std::string Tmx(const std::string& data, const std::string& layer_name = "Painted",
                const std::string& extra = "", const std::string& paint = "Paint.tsx") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"3\" "
           "height=\"2\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" source=\"Tileset.tsx\"/>\n"
           " <tileset firstgid=\"5\" source=\"" +
           paint + "\"/>\n" + extra + " <layer id=\"1\" name=\"" + layer_name +
           "\" width=\"3\" height=\"2\">\n  " + data + "\n </layer>\n</map>\n";
}

std::string Tmj(const std::string& data) {
    return "{\"type\": \"map\", \"orientation\": \"orthogonal\", \"infinite\": false, "
           "\"width\": 3, \"height\": 2, \"tilesets\": [{\"firstgid\": 1, \"source\": "
           "\"Tileset.tsx\"}, {\"firstgid\": 5, \"source\": \"Paint.tsx\"}], \"layers\": "
           "[{\"type\": \"group\", \"name\": \"g\", \"layers\": [{\"type\": \"tilelayer\", "
           "\"name\": \"Painted\", \"width\": 3, \"height\": 2, " +
           data + "}]}]}";
}

std::string Ldtk(const std::string& csv, int wid = 3, int hei = 2) {
    return "{\"jsonVersion\": \"1.5.3\", \"levels\": [{\"identifier\": \"Level_0\", "
           "\"layerInstances\": [{\"__type\": \"Tiles\", \"__identifier\": \"Deco\"}, "
           "{\"__type\": \"IntGrid\", \"__identifier\": \"Painted\", \"__cWid\": " +
           std::to_string(wid) + ", \"__cHei\": " + std::to_string(hei) + ", \"intGridCsv\": [" +
           csv + "]}]}]}";
}

std::string LdtkCsv() {
    std::string csv;
    for (std::size_t i = 0; i < kGrid.Cells.size(); ++i)
        csv += (i ? "," : "") + std::to_string(LdtkValueOf(kGrid.Cells[i]));
    return csv;
}

// Little-endian gids, Base64, optionally zlib (qCompress less its 4-byte size).
std::string Base64(bool zlib) {
    QByteArray bytes;
    for (PaintedCell cell : kGrid.Cells) {
        const uint32_t gid = static_cast<uint32_t>(kFirst + PaintTileId(cell));
        for (int k = 0; k < 4; ++k)
            bytes.append(static_cast<char>(gid >> (8 * k) & 0xFF));
    }
    if (zlib) bytes = qCompress(bytes).mid(4);
    return bytes.toBase64().toStdString();
}

PaintedLevel Read(const std::string& text, PaintingFormat format) {
    return PaintingFromBytes(QByteArray::fromStdString(text), format, "/maps/castle.tmx");
}

TEST(PaintingFiles, EveryWayTiledAndLdtkStoreAPaintingReadsAsIt) {
    // A flipped tile is still its kind; an unpainted cell is wall.
    std::string flipped = Csv();
    flipped.replace(0, flipped.find(','), std::to_string(0x80000000u + kFirst));
    std::string empty = Csv();
    empty.replace(0, empty.find(','), "0");
    const struct {
        const char* what;
        std::string text;
        PaintingFormat format;
    } cases[] = {
        {"tmx, CSV", Tmx("<data encoding=\"csv\">\n" + Csv() + "\n</data>"), PaintingFormat::Tmx},
        {"tmx, Base64", Tmx("<data encoding=\"base64\">" + Base64(false) + "</data>"),
         PaintingFormat::Tmx},
        {"tmx, Base64 zlib",
         Tmx("<data encoding=\"base64\" compression=\"zlib\">" + Base64(true) + "</data>"),
         PaintingFormat::Tmx},
        {"tmx, flipped", Tmx("<data encoding=\"csv\">" + flipped + "</data>"), PaintingFormat::Tmx},
        {"tmx, unpainted", Tmx("<data encoding=\"csv\">" + empty + "</data>"), PaintingFormat::Tmx},
        {"tmx, the first tile layer without Painted",
         Tmx("<data encoding=\"csv\">" + Csv() + "</data>", "Ground"), PaintingFormat::Tmx},
        {"tmx, Painted after another layer",
         Tmx("<data encoding=\"csv\">" + Csv() + "</data>", "Painted",
             " <layer id=\"2\" name=\"Other\" width=\"1\" height=\"1\"><data "
             "encoding=\"csv\">1</data></layer>\n"),
         PaintingFormat::Tmx},
        {"tmj, array in a group", Tmj("\"data\": [" + Csv() + "]"), PaintingFormat::Tmj},
        {"tmj, Base64 zlib",
         Tmj("\"encoding\": \"base64\", \"compression\": \"zlib\", \"data\": \"" + Base64(true) +
             "\""),
         PaintingFormat::Tmj},
        {"ldtk", Ldtk(LdtkCsv()), PaintingFormat::Ldtk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PaintedLevel level = Read(c.text, c.format);
        EXPECT_EQ(level.Name, "castle");
        EXPECT_EQ(level.Grid, kGrid);
    }
}

// Each painting that cannot be read gets one sentence that names the file and the fault.
TEST(PaintingFiles, APaintingThatCannotBeReadIsRefusedInOneSentence) {
    const std::string unknown_id = std::to_string(kFirst + kPaintTiles);
    const struct {
        const char* what;
        std::string text;
        PaintingFormat format;
        const char* says;
    } cases[] = {
        {"a paint tile no kind has",
         Tmx("<data encoding=\"csv\">" + unknown_id + ",5,5,5,5,5</data>"), PaintingFormat::Tmx,
         "which paints no kind"},
        {"a tile of another tileset", Tmx("<data encoding=\"csv\">1,5,5,5,5,5</data>"),
         PaintingFormat::Tmx, "of the tileset Tileset.tsx, not of Paint.tsx"},
        {"a layer named with a line break",
         Tmx("<data encoding=\"csv\">1,5,5,5,5,5</data>", "Two&#10;lines"), PaintingFormat::Tmx,
         "the layer \"Two lines\""},
        {"another tileset than Paint.tsx",
         Tmx("<data encoding=\"csv\">" + Csv() + "</data>", "Painted", "", "Mine.tsx"),
         PaintingFormat::Tmx, "not painted with Paint.tsx"},
        {"too few cells", Tmx("<data encoding=\"csv\">5,5,5</data>"), PaintingFormat::Tmx,
         "holds 3 cells, not 3 x 2"},
        {"a CSV that is no number", Tmx("<data encoding=\"csv\">5,5,x,5,5,5</data>"),
         PaintingFormat::Tmx, "which is no tile"},
        {"gzip", Tmx("<data encoding=\"base64\" compression=\"gzip\">AAAA</data>"),
         PaintingFormat::Tmx, "compressed with gzip"},
        {"XML tiles", Tmx("<data><tile gid=\"5\"/></data>"), PaintingFormat::Tmx, "XML tiles"},
        {"malformed XML", Tmx("<data encoding=\"csv\">5,5</layer>"), PaintingFormat::Tmx,
         "malformed XML"},
        {"no Tiled map", "<?xml version=\"1.0\"?><tileset name=\"x\"/>", PaintingFormat::Tmx,
         "no Tiled map"},
        {"an infinite map", "<map orientation=\"orthogonal\" infinite=\"1\"></map>",
         PaintingFormat::Tmx, "infinite"},
        {"isometric", "<map orientation=\"isometric\" infinite=\"0\"></map>", PaintingFormat::Tmx,
         "not orthogonal"},
        {"no tile layer", "<map orientation=\"orthogonal\" infinite=\"0\"></map>",
         PaintingFormat::Tmx, "no tile layer"},
        {"malformed JSON", Tmj("\"data\": [5,5,"), PaintingFormat::Tmj, "malformed JSON"},
        {"a tmj value that is no tile", Tmj("\"data\": [5, 5, 5, 5, 5, -1]"), PaintingFormat::Tmj,
         "no tile"},
        {"an LDtk value we do not know", Ldtk("1,2,1,2,2,7"), PaintingFormat::Ldtk,
         "holds the value 7, which paints no kind"},
        {"an LDtk level larger than the limit", Ldtk("", kMaxPaintingSide + 1, 2),
         PaintingFormat::Ldtk, "each side must be from 1 to 256"},
        {"an LDtk project without levels", "{\"jsonVersion\": \"1.5.3\", \"levels\": []}",
         PaintingFormat::Ldtk, "no LDtk project with a level"},
        {"LDtk levels in files of their own",
         "{\"jsonVersion\": \"1.5.3\", \"levels\": [{\"identifier\": \"L\", "
         "\"layerInstances\": null}]}",
         PaintingFormat::Ldtk, "files of their own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.text, c.format);
            ADD_FAILURE() << "read";
        } catch (const PaintingError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("/maps/castle.tmx: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// The file itself: missing, of another kind, too large, a folder.
TEST(PaintingFiles, AFileThatIsNoPaintingIsRefusedInOneSentence) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath("big.tmx");
    filetest::WriteBytes(big, std::string(static_cast<std::size_t>(kMaxPaintingFileSize) + 1, ' '));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.tmx")));
    filetest::WriteBytes(dir.filePath("notes.txt"), "hello");
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {dir.filePath("missing.tmx"), "no such file"},
        {dir.filePath("notes.txt"), "not a painting"},
        {big, "too large"},
        {dir.filePath("folder.tmx"), "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            ReadPainting(c.path);
            ADD_FAILURE() << "read";
        } catch (const PaintingError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path.toStdString()), std::string::npos);
        }
    }
}

// Exported, a painted level takes the sample dungeon's place in every map file, under its own
// name, and each map's painting reads back as the level, in both kinds of look.
TEST(PaintingFiles, AnExportWritesTheLevelInPlaceOfTheDungeonUnderItsOwnName) {
    PaintedGrid grid{20, 12, {}};
    for (int32_t row = 0; row < grid.Rows; ++row) {
        for (int32_t column = 0; column < grid.Columns; ++column) {
            const bool inside =
                row > 1 && row < 10 && column > 2 && column < 17 && !(row == 5 && column == 9);
            grid.Cells.push_back(inside ? PaintedCell::Floor : PaintedCell::Wall);
        }
    }
    const PaintedLevel level{"my castle", grid};
    for (const Look look : {Look::Classic, Look::ThreeQuarter}) {
        SCOPED_TRACE(LookName(look));
        TilesetOptions options;
        options.Variants = 2;
        options.TileLook = look;
        options.Level = &level;
        options.DungeonColumns = options.DungeonRows = 64;  // the level wins
        options.Formats.Set(ExportFormat::DungeonImage)
            .Set(ExportFormat::Godot3)
            .Set(ExportFormat::Godot4)
            .Set(ExportFormat::Ldtk);
        const auto files = exporttest::FilesByName(
            exporttest::PlanTileset(exporttest::DocumentAt(16), 9, options));
        for (const char* name : {"my castle.tmx", "my castle.tmj", "my castle.png",
                                 "my castle.tscn", "my castle_godot4.tscn", "Tileset.ldtk"})
            EXPECT_EQ(files.count(name), 1u) << name;
        for (const char* name :
             {"Dungeon.tmx", "Dungeon.tmj", "Dungeon.png", "Dungeon.tscn", "Map_godot4.tscn"})
            EXPECT_EQ(files.count(name), 0u) << name;
        const struct {
            const char* file;
            PaintingFormat format;
        } maps[] = {{"my castle.tmx", PaintingFormat::Tmx},
                    {"my castle.tmj", PaintingFormat::Tmj},
                    {"Tileset.ldtk", PaintingFormat::Ldtk}};
        for (const auto& map : maps) {
            const PaintedLevel read = PaintingFromBytes(files.at(map.file), map.format, map.file);
            EXPECT_EQ(read.Grid, grid) << map.file;
        }
        EXPECT_TRUE(files.at("Tileset.ldtk").contains("\"identifier\": \"my_castle\""));
        EXPECT_TRUE(files.at("my castle_godot4.tscn").contains("[node name=\"my_castle\""));
        const QImage picture = QImage::fromData(files.at("my castle.png"));
        EXPECT_EQ(picture.size(), QSize(20 * 16, 12 * 16));
    }
}

// A level named as a file of the export would have one written over the other: refused.
TEST(PaintingFiles, ALevelNamedAsAnExportedFileIsRefused) {
    const PaintedLevel level{"Tileset", PaintedGrid{2, 1, {PaintedCell::Wall, PaintedCell::Floor}}};
    TilesetOptions options;
    options.Level = &level;
    options.Formats.Set(ExportFormat::DungeonImage);
    try {
        exporttest::PlanTileset(exporttest::DocumentAt(16), 9, options);
        ADD_FAILURE() << "planned";
    } catch (const ExportOptionsError& error) {
        EXPECT_NE(std::string(error.what()).find("Tileset.png"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tessarine
