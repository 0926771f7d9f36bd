// View > Map: the sample dungeon drawn with the document's tiles in a window of its own,
// redrawn with every change, zoomed in whole blocks, panned, with a grid, and its size
// remembered between runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

#include "export/export_plan.h"
#include "export/palette_files.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/placement.h"
#include "map/tile_id.h"
#include "map/variant_set.h"
#include "render/map_drawing.h"
#include "render/normal_map.h"
#include "support/image_helpers.h"
#include "ui/kit_panel.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using imagetest::Decoded;
using imagetest::FromQImage;

constexpr int32_t kVariants = MapWindow::kVariants;

// The tiles of every kind and variant, in their own colours: [variant - 1][kind].
using TileTable = std::vector<std::array<Bitmap, kTileKinds>>;

class MapTest : public WindowTest {
  protected:
    // View > Map, found in the menu bar and run as the menu runs it. The map is in the classic
    // look, which these cases look at; the kit's looks are the KitMapTest's.
    MapWindow* OpenMap() {
        if (Ui(Form()).Doc().Kit.WallLook != Look::Classic) {
            Ui(Form()).Perform("Look", [](Document& d) { SetLook(d, Look::Classic); });
        }
        QAction* item = nullptr;
        for (QAction* entry : Form().menuBar()->actions()) {
            if (entry->text() != "&View") continue;
            for (QAction* action : entry->menu()->actions()) {
                if (action->text() == "Map") item = action;
            }
        }
        if (item == nullptr) {
            ADD_FAILURE() << "no View > Map";
            return nullptr;
        }
        item->trigger();
        MapWindow* map = Ui(Form()).Map();
        if (map == nullptr) {
            ADD_FAILURE() << "no map window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
        return map;
    }

    // What the view shows, drawn as a grab draws it, in the tiles' own colours.
    static Bitmap Shown(const MapWindow* map) {
        return FromQImage(
            map->View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The tiles a tileset export of the map's variants holds for the document now.
    TileTable ExportedTiles() const {
        const Document& doc = Ui(*form_).Doc();
        TilesetOptions tileset;
        tileset.Variants = kVariants;
        tileset.Formats.Set(ExportFormat::TiledTileset, false)
            .Set(ExportFormat::TiledRoom, false)
            .Set(ExportFormat::TiledRoomJson, false);
        const std::vector<ExportFile> files =
            PlanExport(doc, doc.Seed, {false, ImageFormat::Png, false, tileset});
        Bitmap image;
        for (const ExportFile& file : files) {
            if (file.Name == "Tileset.png") image = Decoded(ContentOf(file), "PNG");
        }
        const int32_t size = doc.Tile.Params.TileSize;
        EXPECT_EQ(image.Width(), kVariants * size);
        TileTable tiles(kVariants);
        for (int32_t variant = 0; variant < kVariants; ++variant) {
            for (int32_t kind = 0; kind < kTileKinds; ++kind) {
                Bitmap& tile = tiles[static_cast<size_t>(variant)][static_cast<size_t>(kind)];
                tile.SetSize(size, size);
                tile.Draw(image, -variant * size, -kind * size);
            }
        }
        return tiles;
    }

    // Every cell wholly in view shows, pixel for pixel in blocks of the zoom, the exported tile
    // of the kind the placement rule gives its dungeon cell, in the variant the map scattered
    // there. Returns the kinds seen; fails on the first wrong cell.
    std::set<TileKind> ExpectCellsShowTheirTiles(const MapWindow* map, const Bitmap& shown) {
        std::set<TileKind> seen;
        const Document& doc = Ui(*form_).Doc();
        const KindGrid kinds =
            Place(SampleDungeon(MapWindow::kColumns, MapWindow::kRows, doc.Seed));
        const TileTable tiles = ExportedTiles();
        const MapView* view = map->View();
        const RoomMap& cells = map->Cells();
        EXPECT_EQ(cells.Columns, MapWindow::kColumns);
        EXPECT_EQ(cells.Rows, MapWindow::kRows);
        const int32_t zoom = view->Zoom();
        const int32_t cell = doc.Tile.Params.TileSize * zoom;
        const QPoint origin = view->Origin();
        for (int32_t row = 0; row < kinds.Rows; ++row) {
            for (int32_t column = 0; column < kinds.Columns; ++column) {
                const int32_t left = column * cell - origin.x(), top = row * cell - origin.y();
                if (left < 0 || top < 0 || left + cell > shown.Width() ||
                    top + cell > shown.Height()) {
                    continue;
                }
                const int32_t id = cells.At(column, row);
                const auto kind = static_cast<TileKind>(id / kVariants);
                EXPECT_EQ(kind, kinds.At(column, row)) << "cell " << column << "," << row;
                const Bitmap& tile =
                    tiles.at(static_cast<size_t>(id % kVariants)).at(static_cast<size_t>(kind));
                for (int32_t y = 0; y < cell; ++y) {
                    for (int32_t x = 0; x < cell; ++x) {
                        if (shown.Pixel(left + x, top + y) != tile.Pixel(x / zoom, y / zoom)) {
                            ADD_FAILURE() << "cell " << column << "," << row << " at zoom " << zoom
                                          << ": view pixel " << left + x << "," << top + y
                                          << " is not tile pixel " << x / zoom << "," << y / zoom
                                          << " of variant " << 1 + id % kVariants;
                            return seen;
                        }
                    }
                }
                seen.insert(kind);
            }
        }
        return seen;
    }

    static void Wheel(MapWindow* map, QPoint at, int angle) {
        QWidget* viewport = map->View()->viewport();
        QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    static void CtrlKey(MapWindow* map, Qt::Key key) {
        QTest::keyClick(map->View(), key, Qt::ControlModifier);
    }
};

TEST_F(MapTest, TheViewMenuOpensTheDungeonWithThePlacedTilesAtEachZoom) {
    Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isWindow());
    EXPECT_EQ(map->size(), MapWindow::DefaultSize());
    EXPECT_EQ(MapRenderings(), 1);
    // The first wall face of the map, in the middle of the view: floor lies beside it and a
    // room's top edge or the rock around it above it.
    const RoomMap& cells = map->Cells();
    const auto face = std::find_if(cells.Cells.begin(), cells.Cells.end(), [](int32_t id) {
        return id / kVariants == static_cast<int32_t>(TileKind::Wall);
    });
    ASSERT_NE(face, cells.Cells.end());
    const auto at = static_cast<int32_t>(face - cells.Cells.begin());
    for (int zoom : {1, 3}) {
        SCOPED_TRACE(zoom);
        MapView* view = map->View();
        view->ZoomAt(zoom, {0, 0});
        ASSERT_EQ(view->Zoom(), zoom);
        const int32_t cell = Ui(Form()).Doc().Tile.Params.TileSize * zoom;
        view->horizontalScrollBar()->setValue(at % cells.Columns * cell -
                                              view->viewport()->width() / 2);
        view->verticalScrollBar()->setValue(at / cells.Columns * cell -
                                            view->viewport()->height() / 2);
        const Bitmap shown = Shown(map);
        const std::set<TileKind> seen = ExpectCellsShowTheirTiles(map, shown);
        EXPECT_EQ(seen, (std::set<TileKind>{TileKind::Wall, TileKind::WallTop, TileKind::Floor}));
        // The screen shows what the grab draws: there the view draws straight onto it.
        QApplication::processEvents();
        const QImage screen = map->screen()->grabWindow(map->winId()).toImage();
        const QRect at(map->View()->viewport()->mapTo(map, QPoint(0, 0)),
                       map->View()->viewport()->size());
        EXPECT_EQ(FromQImage(screen.copy(at)), shown);
    }
    // Closing only hides it; the menu brings the same window back, and so does Ctrl+M in the
    // main window.
    map->close();
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(OpenMap(), map);
    map->close();
    QTest::keyClick(Ui(Form()).BrickRed().edit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(MapRenderings(), 3);
}

TEST_F(MapTest, EveryChangeRedrawsTheMapAndAHiddenMapIsLeftAlone) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->View()->ZoomAt(2, {0, 0});

    // A typed colour: new tiles and, as every change draws new noise, a new dungeon.
    const int before = MapRenderings();
    TypeOver(Ui(form).BrickRed(), 250);
    EXPECT_EQ(MapRenderings(), before + 3);
    ASSERT_EQ(GetRed(Ui(form).Doc().Tile.Params.BrickColor), 250);
    ExpectCellsShowTheirTiles(map, Shown(map));

    // A loaded palette: only its colours, the area around the map included.
    const PaletteColors palette = {MakeColor(0, 0, 0), MakeColor(90, 60, 40),
                                   MakeColor(180, 170, 150), MakeColor(250, 250, 240)};
    WriteFile(ProgramPath("four.hex"),
              PaletteFileBytes(PaletteFormat::Hex, palette, {}).toStdString());
    dialogs_.openFileAnswers.push_back(ProgramPath("four.hex"));
    Ui(form).Action(CommandId::LoadPalette)->trigger();
    ASSERT_EQ(Ui(form).Doc().Palette, palette);
    map->View()->ZoomAt(1, {0, 0});
    const Bitmap shown = Shown(map);
    ExpectCellsShowTheirTiles(map, shown);
    const std::set<TColor> allowed(palette.begin(), palette.end());
    for (int32_t y = 0; y < shown.Height(); y += 3)
        for (int32_t x = 0; x < shown.Width(); x += 3)
            ASSERT_TRUE(allowed.count(shown.Pixel(x, y))) << x << "," << y;

    // Hidden, it renders nothing; opened again, it shows the document as it is then.
    map->close();
    const int hidden = MapRenderings();
    Click(Ui(form).BrightenBrick());
    Click(Ui(form).DarkenPlate());
    EXPECT_EQ(MapRenderings(), hidden);
    EXPECT_EQ(OpenMap(), map);
    EXPECT_EQ(MapRenderings(), hidden + 1);
    ExpectCellsShowTheirTiles(map, Shown(map));
}

// With the noise kept, the dungeon stays while the tiles change; a new seed draws a new one.
TEST_F(MapTest, TheDungeonFollowsTheSeed) {
    MainWindow& form = Start();
    Ui(form).Action(CommandId::KeepNoise)->trigger();
    ASSERT_TRUE(Ui(form).KeepNoise());
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const std::vector<int32_t> cells = map->Cells().Cells;
    const Bitmap floor = map->Variant(2).Floor;
    TypeOver(Ui(form).PlateRed(), 20);
    EXPECT_EQ(map->Cells().Cells, cells);
    EXPECT_NE(map->Variant(2).Floor, floor);
    Click(Ui(form).CreateTilesButton());
    EXPECT_NE(map->Cells().Cells, cells);
    ExpectCellsShowTheirTiles(map, Shown(map));
}

// The main window's keys work while the map has the focus: the map is where a change is
// looked at.
TEST_F(MapTest, TheMenusKeysWorkInTheMapWindow) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const uint64_t seed = Ui(form).Doc().Seed;
    const int steps = Ui(form).History().Stack().count();
    QTest::keyClick(map->View(), Qt::Key_F5);
    EXPECT_NE(Ui(form).Doc().Seed, seed);
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 1);
    EXPECT_EQ(MapRenderings(), 2);
    QTest::keyClick(map->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
    EXPECT_EQ(MapRenderings(), 3);
    ExpectCellsShowTheirTiles(map, Shown(map));
    // The map's own keys stay its own.
    QTest::keyClick(map->View(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(map->View()->Zoom(), 1);
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
}

TEST_F(MapTest, TheWheelAndCtrlPlusOrMinusZoomFromOneToEightInWholeBlocks) {
    Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapView* view = map->View();
    view->ZoomAt(1, {0, 0});
    struct Step {
        const char* what;
        std::function<void()> act;
        int zoom;
    };
    const QPoint pointer(300, 200);
    const Step steps[] = {
        {"Ctrl+plus", [&] { CtrlKey(map, Qt::Key_Plus); }, 2},
        {"Ctrl+= (the same key)", [&] { CtrlKey(map, Qt::Key_Equal); }, 3},
        {"Ctrl+minus", [&] { CtrlKey(map, Qt::Key_Minus); }, 2},
        {"half a notch", [&] { Wheel(map, pointer, 60); }, 2},
        {"the other half", [&] { Wheel(map, pointer, 60); }, 3},
        {"three notches", [&] { Wheel(map, pointer, 360); }, 6},
        {"ten notches, past the largest", [&] { Wheel(map, pointer, 1200); }, 8},
        {"Ctrl+plus at the largest", [&] { CtrlKey(map, Qt::Key_Plus); }, 8},
        {"a notch back", [&] { Wheel(map, pointer, -120); }, 7},
        {"twenty notches back", [&] { Wheel(map, pointer, -2400); }, 1},
        {"Ctrl+minus at the smallest", [&] { CtrlKey(map, Qt::Key_Minus); }, 1},
        {"the toolbar's zoom in", [&] { map->ZoomInAction()->trigger(); }, 2},
        {"the toolbar's zoom out", [&] { map->ZoomOutAction()->trigger(); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_EQ(view->Zoom(), step.zoom);
        EXPECT_EQ(map->ZoomInAction()->isEnabled(), step.zoom < MapView::kMaxZoom);
        EXPECT_EQ(map->ZoomOutAction()->isEnabled(), step.zoom > MapView::kMinZoom);
        ExpectCellsShowTheirTiles(map, Shown(map));
    }

    // The wheel keeps the map pixel under the pointer where it was, to within a block.
    view->ZoomAt(4, {0, 0});
    view->horizontalScrollBar()->setValue(1000);
    view->verticalScrollBar()->setValue(700);
    const QPoint before = (view->Origin() + pointer) / 4;
    Wheel(map, pointer, 240);
    ASSERT_EQ(view->Zoom(), 6);
    const QPoint after = (view->Origin() + pointer) / 6;
    EXPECT_LE((after - before).manhattanLength(), 2);
}

TEST_F(MapTest, DraggingWithTheLeftButtonAndTheScrollBarsPan) {
    Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapView* view = map->View();
    view->ZoomAt(4, {0, 0});
    view->horizontalScrollBar()->setValue(900);
    view->verticalScrollBar()->setValue(600);
    const QPoint start = view->Origin();
    ASSERT_EQ(start, QPoint(900, 600));
    const Bitmap before = Shown(map);

    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(viewport, QPoint(350, 280));
    QTest::mouseMove(viewport, QPoint(300, 250));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(300, 250));
    // Dragged 100 left and 50 up, the map shows what lay 100 right and 50 below.
    EXPECT_EQ(view->Origin(), start + QPoint(100, 50));
    const Bitmap after = Shown(map);
    for (int32_t y = 0; y + 50 < before.Height(); y += 7)
        for (int32_t x = 0; x + 100 < before.Width(); x += 7)
            ASSERT_EQ(after.Pixel(x, y), before.Pixel(x + 100, y + 50)) << x << "," << y;
    // Moving without a button pressed pans nothing.
    QTest::mouseMove(viewport, QPoint(100, 100));
    EXPECT_EQ(view->Origin(), start + QPoint(100, 50));

    // The scroll bars reach the far corner and no further.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QSize pixels = view->MapPixels();
    EXPECT_EQ(view->Origin() + QPoint(viewport->width(), viewport->height()),
              QPoint(pixels.width(), pixels.height()));
    ExpectCellsShowTheirTiles(map, Shown(map));
    // Dragged towards the top left at the far corner: nothing more to show. (A point of 0, 0
    // would be the viewport's centre to QTest.)
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(11, 11));
    QTest::mouseMove(viewport, QPoint(1, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(view->Origin() + QPoint(viewport->width(), viewport->height()),
              QPoint(pixels.width(), pixels.height()));
}

TEST_F(MapTest, TheGridLiesBetweenTheCellsAndGoesAsItCame) {
    Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapView* view = map->View();
    view->ZoomAt(3, {0, 0});
    view->horizontalScrollBar()->setValue(50);
    view->verticalScrollBar()->setValue(20);
    const Bitmap plain = Shown(map);
    const int32_t cell = Ui(Form()).Doc().Tile.Params.TileSize * 3;
    const QPoint origin = view->Origin();
    // The screen's grid colour in the tiles' own layout.
    const TColor grid = MakeColor(qRed(MapView::kGridColor), qGreen(MapView::kGridColor),
                                  qBlue(MapView::kGridColor));
    // A pixel on a line between two cells, and one inside a cell.
    const int32_t line_x = 2 * cell - origin.x(), line_y = 2 * cell - origin.y();
    for (const auto& [act, shown_after] : std::vector<std::pair<std::function<void()>, bool>>{
             {[&] { map->GridAction()->trigger(); }, true},
             {[&] { map->GridAction()->trigger(); }, false},
             {[&] { QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier); }, true},
             {[&] { QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier); }, false}}) {
        act();
        EXPECT_EQ(view->GridShown(), shown_after);
        EXPECT_EQ(map->GridAction()->isChecked(), shown_after);
        const Bitmap shown = Shown(map);
        int differing = 0;
        for (int32_t y = 0; y < shown.Height(); ++y) {
            for (int32_t x = 0; x < shown.Width(); ++x) {
                const bool on_line = (x + origin.x()) % cell == 0 || (y + origin.y()) % cell == 0;
                if (shown_after && on_line) {
                    ASSERT_EQ(shown.Pixel(x, y), grid) << x << "," << y;
                } else {
                    ASSERT_EQ(shown.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
                }
                differing += shown.Pixel(x, y) != plain.Pixel(x, y);
            }
        }
        EXPECT_EQ(differing > 0, shown_after);
        EXPECT_EQ(shown.Pixel(line_x, line_y + 5) == grid, shown_after);
        EXPECT_NE(shown.Pixel(line_x + 5, line_y + 5), grid);
    }
}

// A move of the pointer with no button held, as the window system sends it to a widget that
// tracks the mouse.
void MovePointer(MapView* view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

// The Light button (and Ctrl+L) puts a point light over the map that follows the pointer: each
// map pixel then shows its colour times the light's factor for its tile's normal (the
// document's normal maps, as Tileset_n.png holds them) at that pixel; off, the map is as it was.
TEST_F(MapTest, TheLightFollowsThePointerAndShadesTheMapWithTheNormals) {
    Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapView* view = map->View();
    view->ZoomAt(2, {0, 0});
    view->horizontalScrollBar()->setValue(40);
    view->verticalScrollBar()->setValue(30);
    EXPECT_FALSE(view->LightShown()) << "off at first";
    EXPECT_FALSE(map->LightAction()->isChecked());
    const Bitmap plain = Shown(map);

    map->LightAction()->trigger();
    ASSERT_TRUE(view->LightShown());
    const QPoint pointer(130, 90);
    MovePointer(view, pointer);
    EXPECT_EQ(view->LightPoint(), pointer);
    const PointLight light = view->LightAt(pointer);
    const Document& doc = Ui(Form()).Doc();
    EXPECT_DOUBLE_EQ(light.X, (view->Origin().x() + pointer.x()) / 2.0);
    TileImages normals;
    RenderTileNormals(doc.Tile, doc.BevelSteepness, normals);
    const Bitmap lit = Shown(map);
    const int32_t size = doc.Tile.Params.TileSize;
    const QPoint origin = view->Origin();
    const RoomMap& cells = map->Cells();
    int brighter = 0, darker = 0;
    for (int32_t y = 0; y < lit.Height(); ++y) {
        for (int32_t x = 0; x < lit.Width(); ++x) {
            const int32_t mx = (origin.x() + x) / 2, my = (origin.y() + y) / 2;
            const int32_t id = cells.At(mx / size, my / size);
            const Normal n = DecodeNormal(TileOf(normals, KindOfTileId(id, MapWindow::kVariants))
                                              .Pixel(mx % size, my % size));
            const float f = LightFactor(light, mx, my, n.X, n.Y, n.Z);
            const TColor c = plain.Pixel(x, y);
            const auto shade = [f](int channel) {
                return std::min(255, static_cast<int>(std::floor(channel * f + 0.5f)));
            };
            ASSERT_EQ(lit.Pixel(x, y),
                      MakeColor(shade(GetRed(c)), shade(GetGreen(c)), shade(GetBlue(c))))
                << x << "," << y;
            brighter += GetGreen(lit.Pixel(x, y)) > GetGreen(c);
            darker += GetGreen(lit.Pixel(x, y)) < GetGreen(c);
        }
    }
    EXPECT_GT(brighter, 0) << "near the light";
    EXPECT_GT(darker, 0) << "far from it";

    // Moved with the pointer, the light shows another picture.
    MovePointer(view, {20, 20});
    EXPECT_NE(Shown(map), lit);
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(view->LightShown());
    EXPECT_FALSE(map->LightAction()->isChecked());
    EXPECT_EQ(Shown(map), plain);
}

TEST_F(MapTest, TheMapWindowsSizeIsRememberedAcrossRuns) {
    Start();
    Ui(Form()).Action(CommandId::KeepNoise)->trigger();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->resize(700, 480);
    map->close();
    EXPECT_EQ(ReadFile(ProgramPath("Settings.txt")), "KeepNoise=1\r\nMapWindow=700x480\r\n");

    // Closing the main window with the map open remembers its size as well.
    form_.reset();
    MainWindow& again = Start();
    EXPECT_TRUE(Ui(again).KeepNoise());
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), QSize(700, 480));
    map->resize(820, 610);
    again.close();
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(ReadFile(ProgramPath("Settings.txt")), "KeepNoise=1\r\nMapWindow=820x610\r\n");

    form_.reset();
    Start();
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), QSize(820, 610));
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
}

// A size that is none a window can have opens the map at its default size, says nothing, and
// keeps the rest of the file's settings.
TEST_F(MapTest, ASettingsFileWithAHostileMapSizeOpensTheDefaultSize) {
    for (const char* value : {"99999x-3", "4294967296x480", "700x480; rm -rf ~", "nan", "0x0"}) {
        SCOPED_TRACE(value);
        WriteFile(ProgramPath("Settings.txt"),
                  std::string("KeepNoise=1\r\nMapWindow=") + value + "\r\n");
        MainWindow& form = Start();
        EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
        EXPECT_TRUE(Ui(form).KeepNoise());
        MapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->size(), MapWindow::DefaultSize());
        ExpectCellsShowTheirTiles(map, Shown(map));
        form_.reset();
    }
}

// -- The kit's looks ---------------------------------------------------------------------

class KitMapTest : public MapTest {
  protected:
    // The kit's Tileset.png of the map's variants in `look` for the document now.
    Bitmap ExportedKitImage(Look look) const {
        const Document& doc = Ui(*form_).Doc();
        TilesetOptions tileset;
        tileset.Variants = kVariants;
        tileset.TileLook = look;
        tileset.Formats = {ExportFormat::TilesetImage};
        for (const ExportFile& file :
             PlanExport(doc, doc.Seed, {false, ImageFormat::Png, false, tileset})) {
            if (file.Name == "Tileset.png") return Decoded(ContentOf(file), "PNG");
        }
        ADD_FAILURE() << "no Tileset.png";
        return {};
    }

    // Every cell wholly in view shows, in blocks of the zoom, the tile of the kit's tileset
    // its id names; returns how many cells were compared, 0 on the first wrong pixel.
    int ExpectCellsShowTheKit(const MapWindow* map, Look look) {
        const Bitmap shown = Shown(map);
        const Bitmap image = ExportedKitImage(look);
        const int32_t size = Ui(*form_).Doc().Tile.Params.TileSize;
        EXPECT_EQ(image.Width(), KitImageColumns(kVariants) * size);
        const MapView* view = map->View();
        const int32_t zoom = view->Zoom();
        const int32_t cell = size * zoom;
        const QPoint origin = view->Origin();
        const RoomMap& cells = map->Cells();
        int compared = 0;
        for (int32_t row = 0; row < cells.Rows; ++row) {
            for (int32_t column = 0; column < cells.Columns; ++column) {
                const int32_t left = column * cell - origin.x(), top = row * cell - origin.y();
                if (left < 0 || top < 0 || left + cell > shown.Width() ||
                    top + cell > shown.Height()) {
                    continue;
                }
                const int32_t id = cells.At(column, row);
                const int32_t tile_left = id % KitImageColumns(kVariants) * size;
                const int32_t tile_top = id / KitImageColumns(kVariants) * size;
                for (int32_t y = 0; y < cell; ++y) {
                    for (int32_t x = 0; x < cell; ++x) {
                        if (shown.Pixel(left + x, top + y) !=
                            image.Pixel(tile_left + x / zoom, tile_top + y / zoom)) {
                            ADD_FAILURE() << "cell " << column << "," << row << " (id " << id
                                          << ") at view pixel " << left + x << "," << top + y;
                            return 0;
                        }
                    }
                }
                ++compared;
            }
        }
        return compared;
    }

    const RoomMap& PlacedKit() {
        const Document& doc = Ui(*form_).Doc();
        placed_ = KitTiles(
            SampleDungeon(MapWindow::kColumns, MapWindow::kRows, doc.Seed, doc.Kit.WallLook),
            kVariants, doc.Seed);
        return placed_;
    }

    RoomMap placed_;
};

// Each look's button makes it the document's look in a step of its own, and the map shows the
// dungeon in it: the kit's shapes placed by their masks and scattered as the export scatters
// them, each cell the very tile of the kit's tileset; the classic tiles again for classic.
TEST_F(KitMapTest, EachLookButtonSetsTheDocumentsLookAndTheMapShowsIt) {
    MainWindow& form = Start();
    Ui(form).Action(CommandId::KeepNoise)->trigger();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->View()->ZoomAt(1, {0, 0});
    EXPECT_TRUE(map->LookAction(Look::Classic)->isChecked());
    const RoomMap classic = map->Cells();

    for (const Look look : {Look::ThreeQuarter, Look::TopDown, Look::Classic}) {
        SCOPED_TRACE(LookName(look));
        const int steps = Ui(form).History().Stack().count();
        const int renderings = MapRenderings();
        map->LookAction(look)->trigger();
        EXPECT_EQ(Ui(form).Doc().Kit.WallLook, look);
        EXPECT_EQ(Ui(form).History().Stack().count(), steps + 1);
        EXPECT_EQ(MapRenderings(), renderings + 1);
        EXPECT_EQ(map->ShownLook(), look);
        for (const Look other : {Look::Classic, Look::ThreeQuarter, Look::TopDown})
            EXPECT_EQ(map->LookAction(other)->isChecked(), other == look) << LookName(other);
        if (look == Look::Classic) {
            EXPECT_EQ(map->Cells().Cells, classic.Cells);
            ExpectCellsShowTheirTiles(map, Shown(map));
        } else {
            EXPECT_EQ(map->Cells().Cells, PlacedKit().Cells);
            EXPECT_GT(ExpectCellsShowTheKit(map, look), 100);
        }
    }

    // Undo takes the look back, the map and its buttons with it.
    QTest::keyClick(map->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ui(form).Doc().Kit.WallLook, Look::TopDown);
    EXPECT_TRUE(map->LookAction(Look::TopDown)->isChecked());
    EXPECT_GT(ExpectCellsShowTheKit(map, Look::TopDown), 100);

    // The tileset dialog is offered the document's look.
    QTest::keyClick(Ui(form).BrickRed().edit, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(dialogs_.tilesetExportCalls.empty());
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().documentLook, Look::TopDown);
}

// With the keep-noise switch off, a look button changes the look and nothing else: the seed,
// the scatter and the tiles' noise stay, so coming back to a look shows the very pixels it
// showed; the kit's two looks place the same shapes, and classic paints the classic's dungeon
// of that seed (the kit's is furnished to show its shapes, map/dungeon.h). Only F5 brings
// another dungeon.
TEST_F(KitMapTest, ALookSwitchKeepsTheDungeonAndItsNoise) {
    MainWindow& form = Start();
    ASSERT_FALSE(Ui(form).Action(CommandId::KeepNoise)->isChecked());
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->View()->ZoomAt(1, {0, 0});
    const uint64_t seed = Ui(form).Doc().Seed;
    const RoomMap classic = map->Cells();
    const Bitmap classic_shown = Shown(map);

    map->LookAction(Look::ThreeQuarter)->trigger();
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
    const RoomMap three_quarter = map->Cells();
    const Bitmap three_quarter_shown = Shown(map);
    EXPECT_NE(three_quarter_shown, classic_shown) << "the look changed nothing";
    // Every cell is floor in each look exactly where it is floor in that look's dungeon of
    // the same seed.
    const PaintedGrid classic_rooms =
        SampleDungeon(classic.Columns, classic.Rows, seed, Look::Classic);
    const PaintedGrid kit_rooms =
        SampleDungeon(classic.Columns, classic.Rows, seed, Look::ThreeQuarter);
    for (int32_t row = 0; row < classic.Rows; ++row) {
        for (int32_t column = 0; column < classic.Columns; ++column) {
            ASSERT_EQ(KindOfTileId(classic.At(column, row), kVariants) == TileKind::Floor,
                      classic_rooms.IsFloor(column, row))
                << "cell " << column << "," << row;
            ASSERT_EQ(KitIndexOfTileId(three_quarter.At(column, row), kVariants) == kKitFloorIndex,
                      kit_rooms.IsFloor(column, row))
                << "cell " << column << "," << row;
        }
    }

    map->LookAction(Look::TopDown)->trigger();
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
    EXPECT_EQ(map->Cells().Cells, three_quarter.Cells);
    map->LookAction(Look::ThreeQuarter)->trigger();
    EXPECT_EQ(Shown(map), three_quarter_shown);
    map->LookAction(Look::Classic)->trigger();
    EXPECT_EQ(Ui(form).Doc().Seed, seed);
    EXPECT_EQ(map->Cells().Cells, classic.Cells);
    EXPECT_EQ(Shown(map), classic_shown);

    QTest::keyClick(map->View(), Qt::Key_F5);
    EXPECT_NE(Ui(form).Doc().Seed, seed);
    EXPECT_NE(map->Cells().Cells, classic.Cells);
}

// The kit panel shows the document's kit, and every edit in it is a step of the session that
// the map shows at once and undo takes back.
TEST_F(KitMapTest, TheKitPanelsEditsAreUndoableStepsTheMapShows) {
    MainWindow& form = Start();
    MapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->LookAction(Look::ThreeQuarter)->trigger();
    map->KitAction()->trigger();
    KitPanel* panel = map->Kit();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const KitParameters defaults;
    for (std::size_t i = 0; i < kKitValues.size(); ++i) {
        EXPECT_EQ(panel->Values[i]->value(), kKitValues[i].Default()) << kKitValues[i].Stem;
        EXPECT_EQ(panel->Values[i]->minimum(), kKitValues[i].Range.Min);
        EXPECT_EQ(panel->Values[i]->maximum(), kKitValues[i].Range.Max);
    }
    EXPECT_TRUE(panel->DerivedTop_CheckBox->isChecked());
    EXPECT_FALSE(panel->TopChannels[0]->isEnabled());

    const Document start = Ui(form).Doc();
    const int steps = Ui(form).History().Stack().count();
    // The rim typed as a person types it: a run of digits in one box is one step.
    QSpinBox* rim = panel->Values[0];
    rim->setFocus();
    rim->selectAll();
    QTest::keyClicks(rim, "7");
    ASSERT_EQ(Ui(form).Doc().Kit.RimWidth, 7);
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 1);
    EXPECT_GT(ExpectCellsShowTheKit(map, Look::ThreeQuarter), 100);
    panel->Values[5]->setValue(16);
    ASSERT_EQ(Ui(form).Doc().Kit.LipHeight, 16);
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 2);

    // The top colour: leaving the bricks' colour keeps it, then a channel changes it.
    const TColor derived = TopColorOf(start.Kit, start.Tile.Params);
    panel->DerivedTop_CheckBox->click();
    EXPECT_EQ(Ui(form).Doc().Kit.TopColor, derived);
    EXPECT_TRUE(panel->TopChannels[1]->isEnabled());
    panel->TopChannels[1]->setValue(200);
    EXPECT_EQ(Ui(form).Doc().Kit.TopColor, MakeColor(GetRed(derived), 200, GetBlue(derived)));
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 4);
    EXPECT_GT(ExpectCellsShowTheKit(map, Look::ThreeQuarter), 100);

    // Undo, step by step, back to the start; the panel follows.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(map->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Ui(form).Doc().Kit, start.Kit);
    EXPECT_EQ(rim->value(), defaults.RimWidth);
    EXPECT_EQ(panel->Values[5]->value(), defaults.LipHeight);
    EXPECT_TRUE(panel->DerivedTop_CheckBox->isChecked());
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 4) << "redo keeps them";

    // The panel goes with the map, and comes back showing the document as it is then.
    map->close();
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(Ui(form).BrickRed().edit, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(Ui(form).Doc().Kit.RimWidth, 7);
    Ui(form).Action(CommandId::Map)->trigger();
    EXPECT_TRUE(map->isVisible());
    map->KitAction()->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(rim->value(), 7);
    EXPECT_EQ(map->ShownLook(), Look::ThreeQuarter);
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
}

// One typed digit with the map open renders every tile it shows once: the main window's
// variant 1 is the map's variant 1, and the light's normals are rendered once for both.
TEST_F(KitMapTest, OneTypedDigitRendersEachVariantOnce) {
    struct Case {
        Look look;
        bool light;
    };
    // Each case types another digit: the window resumes the document the last one left.
    int digit = 7;
    for (const Case c : {Case{Look::Classic, false}, Case{Look::Classic, true},
                         Case{Look::ThreeQuarter, false}, Case{Look::TopDown, true}}) {
        SCOPED_TRACE(std::string(LookName(c.look)) + (c.light ? " lit" : ""));
        MainWindow& form = Start();
        // Variants whose joints move, so that no variant's normals are another's.
        Ui(form).Perform("Variation", [](Document& d) { SetVariation(d, kVariation.Range.Max); });
        MapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        Ui(form).Perform("Look", [look = c.look](Document& d) { SetLook(d, look); });
        if (c.light) map->LightAction()->trigger();

        std::map<std::pair<std::string, int32_t>, int> renders;
        int normals = 0;
        VariantRenderers counting = DefaultVariantRenderers();
        const VariantRenderers plain = DefaultVariantRenderers();
        counting.Tiles = [&](const Document& d, uint64_t seed, int32_t k, TileImages& out) {
            ++renders[{"tiles", k}];
            plain.Tiles(d, seed, k, out);
        };
        counting.Kit = [&](const Document& d, Look look, uint64_t seed, int32_t k, KitImages& out) {
            ++renders[{"kit", k}];
            plain.Kit(d, look, seed, k, out);
        };
        counting.TileNormals = [&](const TileState& t, int32_t steepness, TileImages& out) {
            ++normals;
            plain.TileNormals(t, steepness, out);
        };
        counting.KitNormals = [&](const TileState& t, const KitParameters& kit, int32_t steepness,
                                  KitImages& out, const KitImages* tops) {
            ++normals;
            plain.KitNormals(t, kit, steepness, out, tops);
        };
        Ui(form).SetVariantRenderers(counting);

        QLineEdit* edit = Ui(form).BrickRed().edit;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, static_cast<Qt::Key>(Qt::Key_0 + digit));
        ASSERT_EQ(GetRed(Ui(form).Doc().Tile.Params.BrickColor), digit);
        --digit;

        std::map<std::pair<std::string, int32_t>, int> once = {{{"tiles", 1}, 1}};
        for (int32_t k = 1; k <= kVariants; ++k)
            once[{c.look == Look::Classic ? "tiles" : "kit", k}] = 1;
        EXPECT_EQ(renders, once);
        EXPECT_EQ(normals, c.light ? kVariants : 0);
        // What was rendered once is what both windows show (unlit: the light shades the map).
        EXPECT_EQ(map->Variant(1).Wall, Ui(form).Tiles().Wall);
        if (!c.light && c.look == Look::Classic) ExpectCellsShowTheirTiles(map, Shown(map));
        if (!c.light && c.look != Look::Classic) {
            EXPECT_GT(ExpectCellsShowTheKit(map, c.look), 0);
        }
        map->close();
        form.close();
    }
}

}  // namespace
}  // namespace tessarine::testing
