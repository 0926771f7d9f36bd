// A level painted elsewhere in the map window: opened from the menu, dropped or named on the
// command line, shown in the document's tiles and look through every change, read again when
// its file changes, kept by the resume file, and exported in place of the sample dungeon; a
// painting that cannot be read changes nothing. castle.tmx and castle.tmj in
// tests/ui/paintings were written by Tiled 1.8.2 itself, painted with an exported Paint.tsx
// by a start-up script, as tests/export/painting_clients_test.sh paints its level.

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStatusBar>

#include "editor/document_operations.h"
#include "export/export_plan.h"
#include "export/ldtk_files.h"
#include "export/painting_files.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/room_map.h"
#include "ui/map_window.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// The level of castle.tmx and castle.tmj, as Tiled was told to paint it.
const char* const kCastle[] = {
    "####################", "#......###.........#", "#......###.........#", "#..##........###...#",
    "#..##..###...###...#", "#......###.........#", "####.#######.#######", "####.#######.#######",
    "#.......#.....#....#", "#.......#..#..#....#", "#..............#...#", "#.......#.....#....#",
    "####################",
};

PaintedGrid Castle() {
    PaintedGrid grid{20, 13, {}};
    for (const char* row : kCastle) {
        for (const char* c = row; *c != '\0'; ++c)
            grid.Cells.push_back(*c == '#' ? PaintedCell::Wall : PaintedCell::Floor);
    }
    return grid;
}

class PaintingTest : public WindowTest {
  protected:
    // A copy of a fixture in a folder of the test's own, which the test may change.
    QString Fixture(const QString& name) {
        const QString path = ProgramPath("levels/" + name);
        QFile source(QStringLiteral(TESSARINE_TEST_PAINTINGS "/") + name);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        WriteFile(path, source.readAll().toStdString());
        return path;
    }

    MapWindow* OpenMap() {
        Ui(Form()).Action(CommandId::Map)->trigger();
        MapWindow* map = Ui(Form()).Map();
        if (map != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
        }
        return map;
    }

    // File > "Open painting…" with the file dialog answering `path`.
    void OpenPainting(const QString& path) {
        dialogs_.openFileAnswers.push_back(path);
        Ui(Form()).Action(CommandId::OpenPainting)->trigger();
    }

    // The map window's cells are the level placed in the document's look and scattered by its
    // seed, as an export of it places them.
    void ExpectTheMapShows(const PaintedGrid& level) {
        const MapWindow* map = Ui(Form()).Map();
        ASSERT_NE(map, nullptr);
        const Document& doc = Ui(Form()).Doc();
        const RoomMap placed = doc.Kit.WallLook == Look::Classic
                                   ? DungeonTiles(level, MapWindow::kVariants, doc.Seed)
                                   : KitTiles(level, MapWindow::kVariants, doc.Seed);
        EXPECT_EQ(map->Cells().Columns, level.Columns);
        EXPECT_EQ(map->Cells().Rows, level.Rows);
        EXPECT_EQ(map->Cells().Cells, placed.Cells);
    }

    QString Message() { return Form().statusBar()->currentMessage(); }

    static bool Drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

// Opened from the menu, the Tiled map is the map window's map in every look and through every
// change of the tiles, the noise scattering it anew; the .tmj Tiled wrote holds the same level.
TEST_F(PaintingTest, AMapPaintedInTiledIsShownInTheTilesThroughEveryChange) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const RoomMap dungeon = map->Cells();
    OpenPainting(Fixture("castle.tmx"));
    ASSERT_EQ(dialogs_.errors, std::vector<QString>{});
    ASSERT_TRUE(form.Painting().has_value());
    EXPECT_EQ(form.Painting()->Grid, Castle());
    EXPECT_EQ(form.Painting()->Name, "castle");
    ExpectTheMapShows(Castle());
    EXPECT_NE(map->Cells().Cells, dungeon.Cells);
    EXPECT_TRUE(Message().contains("castle.tmx: 20 x 13 cells")) << Message().toStdString();

    QSignalSpy shown(map, &MapWindow::DocumentShown);
    for (const Look look : {Look::Classic, Look::TopDown, Look::ThreeQuarter}) {
        SCOPED_TRACE(LookName(look));
        map->LookAction(look)->trigger();
        ExpectTheMapShows(Castle());
    }
    const uint64_t seed = Ui(form).Doc().Seed;
    Ui(form).Perform("Brick", [](Document& d) { d.Tile.Params.BrickColor = MakeColor(9, 9, 9); });
    EXPECT_NE(Ui(form).Doc().Seed, seed);
    ExpectTheMapShows(Castle());
    EXPECT_EQ(shown.count(), 4);
    EXPECT_TRUE(map->KitVariant(1).Floor.Width() > 0);

    const QString json = Fixture("castle.tmj");
    OpenPainting(json);
    EXPECT_EQ(form.Painting()->Grid, Castle());
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});

    // Closed, the map is the sample dungeon of the seed again.
    Ui(form).Action(CommandId::ClosePainting)->trigger();
    EXPECT_FALSE(form.Painting().has_value());
    const Document& doc = Ui(form).Doc();
    EXPECT_EQ(map->Cells().Cells, KitTiles(SampleDungeon(MapWindow::kColumns, MapWindow::kRows,
                                                         doc.Seed, doc.Kit.WallLook),
                                           MapWindow::kVariants, doc.Seed)
                                      .Cells);
}

// Dropped on the window, or named with --painting, a painting opens the same way; an LDtk
// project's first IntGrid opens too.
TEST_F(PaintingTest, ADroppedPaintingAnLdtkProjectAndTheCommandLineOpenIt) {
    MainWindow& form = Start();
    ASSERT_TRUE(Drop(&form, Fixture("castle.tmj")));
    ASSERT_TRUE(form.Painting().has_value());
    EXPECT_EQ(form.Painting()->Grid, Castle());

    // An LDtk project of our own, its IntGrid repainted as LDtk's editor would.
    TilesetOptions options;
    options.Formats = {ExportFormat::Ldtk};
    options.DungeonColumns = options.DungeonRows = 16;
    QJsonObject project;
    for (const ExportFile& file :
         PlanExport(Ui(form).Doc(), 1, {false, ImageFormat::Png, false, options})) {
        if (file.Name == "Tileset.ldtk")
            project = QJsonDocument::fromJson(ContentOf(file)).object();
    }
    QJsonArray levels = project["levels"].toArray();
    QJsonObject level = levels[0].toObject();
    QJsonArray layers = level["layerInstances"].toArray();
    QJsonObject layer = layers[0].toObject();
    QJsonArray csv;
    const PaintedGrid castle = Castle();
    for (const PaintedCell cell : castle.Cells)
        csv.append(LdtkValueOf(cell));
    layer["intGridCsv"] = csv;
    layer["__cWid"] = castle.Columns;
    layer["__cHei"] = castle.Rows;
    layers[0] = layer;
    level["layerInstances"] = layers;
    levels[0] = level;
    project["levels"] = levels;
    const QString tower = ProgramPath("levels/tower.ldtk");
    WriteFile(tower, QJsonDocument(project).toJson().toStdString());
    ASSERT_TRUE(Drop(&form, tower));
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_EQ(form.Painting()->Name, "tower");
    EXPECT_EQ(form.Painting()->Grid, castle);

    form_.reset();
    Create();
    form_->OpenPaintingAtStart(Fixture("castle.tmx"));
    form_->FinishStartup();
    ASSERT_TRUE(Form().Painting().has_value());
    EXPECT_EQ(Form().Painting()->Name, "castle");
}

// A painting that cannot be read gets one message, and the painting shown, the map and the
// document stay as they were.
TEST_F(PaintingTest, APaintingThatCannotBeReadChangesNothing) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    OpenPainting(Fixture("castle.tmx"));
    ASSERT_EQ(dialogs_.errors, std::vector<QString>{});
    const std::string good = ReadFile(ProgramPath("levels/castle.tmx"));
    const RoomMap cells = map->Cells();
    const Document doc = Ui(form).Doc();

    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string too_wide = with("width=\"20\" height=\"13\">", "width=\"300\" height=\"13\">");
    const struct {
        const char* what;
        const char* file;
        std::string text;  // empty: no file
        const char* says;
    } cases[] = {
        {"a value we do not know", "unknown.tmx",
         with("<data encoding=\"csv\">\n1,", "<data encoding=\"csv\">\n7,"),
         "which paints no kind"},
        {"a map larger than the limit", "wide.tmx", too_wide, "each side must be from 1 to 256"},
        {"a missing file", "missing.tmx", "", "no such file"},
        {"malformed XML", "broken.tmx", good.substr(0, good.size() / 2), "malformed XML"},
        {"malformed JSON", "broken.tmj", "{\"type\": \"map\", ", "malformed JSON"},
        {"another tileset", "other.tmx", with("Paint.tsx", "Walls.tsx"),
         "not painted with Paint.tsx"},
        {"no painting at all", "notes.md", "# notes", "not a painting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = ProgramPath(QString("levels/") + c.file);
        if (!c.text.empty()) WriteFile(path, c.text);
        dialogs_.errors.clear();
        OpenPainting(path);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].contains(c.says)) << dialogs_.errors[0].toStdString();
        EXPECT_FALSE(dialogs_.errors[0].contains('\n'));
        EXPECT_EQ(form.Painting()->Name, "castle");
        EXPECT_EQ(form.Painting()->Grid, Castle());
        EXPECT_EQ(map->Cells().Cells, cells.Cells);
        EXPECT_EQ(Ui(form).Doc(), doc);
    }
}

// Saved again in Tiled while the window is open, the painting is read again and shown; a save
// caught half written leaves the map as it was and says so.
TEST_F(PaintingTest, APaintingSavedAgainIsReadAgain) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const QString path = Fixture("castle.tmx");
    OpenPainting(path);
    const std::string good = ReadFile(path);
    // The cell at column 2, row 2 painted wall (Paint.tsx's tile 0, gid 1).
    std::string changed = good;
    const size_t row = changed.find("\n", changed.find("<data encoding=\"csv\">") + 22);
    changed.replace(row + 1 + 2 * 1, 1, "1");
    PaintedGrid expected = Castle();
    expected.Cells[static_cast<size_t>(1 * 20 + 1)] = PaintedCell::Wall;
    WriteFile(path, changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Painting()->Grid == expected; }, 5000));
    ExpectTheMapShows(expected);
    EXPECT_TRUE(Message().contains("read again")) << Message().toStdString();

    WriteFile(path, good.substr(0, 200));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Message().contains("could not be read again"); }, 5000))
        << Message().toStdString();
    EXPECT_EQ(form.Painting()->Grid, expected);
    ExpectTheMapShows(expected);
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});

    // Tiled saves through QSaveFile: a new file renamed over the old one, which ends the
    // file's own watch; the folder's sees it, and later saves are seen too.
    for (const std::string& text : {good, changed}) {
        QSaveFile save(path);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write(text.data(), static_cast<qint64>(text.size()));
        ASSERT_TRUE(save.commit());
        const PaintedGrid want = text == good ? Castle() : expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.Painting()->Grid == want; }, 5000));
        ExpectTheMapShows(want);
    }
}

// Every map export holds the level in place of the sample dungeon, named after its file, and
// the next run shows it again from the resume file.
TEST_F(PaintingTest, ExportsHoldTheLevelAndTheNextRunShowsItAgain) {
    MainWindow& form = Start();
    OpenMap();
    const QString path = Fixture("castle.tmx");
    OpenPainting(path);
    // What the dialog offers: the level in the dungeon's place.
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    ASSERT_FALSE(dialogs_.tilesetExportCalls.empty());
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().level, "castle.tmx, 20 x 13 cells");

    TilesetOptions options = MapWindow::ShownTilesetOptions();
    options.Formats.Set(ExportFormat::DungeonImage)
        .Set(ExportFormat::Godot3)
        .Set(ExportFormat::Godot4)
        .Set(ExportFormat::Ldtk);
    const QString out = ProgramPath("game");
    dialogs_.tilesetExportAnswers = {TilesetExportChoice{out, options}};
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    Ui(form).WaitForExport();  // with the level's picture, the export runs in the background
    ASSERT_EQ(dialogs_.errors, std::vector<QString>{});
    for (const char* name : {"castle.tmx", "castle.tmj", "castle.png", "castle.tscn",
                             "castle_godot4.tscn", "Tileset.ldtk"})
        EXPECT_TRUE(QFileInfo::exists(out + "/" + name)) << name;
    EXPECT_FALSE(QFileInfo::exists(out + "/Dungeon.tmx"));
    for (const char* name : {"castle.tmx", "castle.tmj", "Tileset.ldtk"})
        EXPECT_EQ(ReadPainting(out + "/" + name).Grid, Castle()) << name;

    // Into the painting's own folder the export would write over it: refused, nothing written.
    const std::string before = ReadFile(path);
    dialogs_.tilesetExportAnswers = {TilesetExportChoice{ProgramPath("levels"), options}};
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    Ui(form).WaitForExport();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains("over the painting"))
        << dialogs_.errors[0].toStdString();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(QFileInfo::exists(ProgramPath("levels/Tileset.png")));

    form.close();
    form_.reset();
    MainWindow& again = Start();
    ASSERT_TRUE(again.Painting().has_value());
    EXPECT_EQ(again.Painting()->Grid, Castle());
    OpenMap();
    ExpectTheMapShows(Castle());

    // A painting gone since is forgotten with a word, and the map shows the dungeon.
    QFile::remove(path);
    again.close();
    form_.reset();
    MainWindow& third = Start();
    EXPECT_FALSE(third.Painting().has_value());
    EXPECT_TRUE(Message().contains("could not be read")) << Message().toStdString();
}

}  // namespace
}  // namespace tessarine::testing
