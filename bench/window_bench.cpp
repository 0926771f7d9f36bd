// The window's own figures: what a change costs from the document to the repainted views, on
// the offscreen platform, at the window's default tile size (32 px), noise drawn anew at every
// change as the window starts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/room_map.h"
#include "render/random_source.h"
#include "render/vector_level.h"
#include "settings/data_folder.h"
#include "support/to_qimage.h"
#include "support/window_probe.h"
#include "ui/main_window.h"
#include "ui/user_dialogs.h"

namespace tessarine {
namespace {

// Every question is answered with "cancel"; no case here asks one.
class SilentDialogs : public UserDialogs {
  public:
    std::optional<TColor> ChooseColor(QWidget*, TColor, std::array<int32_t, 16>&) override {
        return std::nullopt;
    }
    std::optional<QString> InputBox(QWidget*, const QString&, const QString&, const QString&,
                                    int) override {
        return std::nullopt;
    }
    bool AskYesNo(QWidget*, const QString&, Answer) override { return false; }
    void ShowError(QWidget*, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    bool OpenInShell(const QString&) override { return false; }
};

// A started window on screen in a program folder of its own, as the user first sees it.
class StartedWindow {
  public:
    StartedWindow() : folders_(DataFolder::At(dir_.path())) {
        form_ = std::make_unique<MainWindow>(dialogs_, folders_, seeds_);
        form_->FinishStartup();  // default colours and the first rendering
        form_->show();
        exposed_ = QTest::qWaitForWindowExposed(form_.get());
        QApplication::processEvents();
    }

    // The form, or null with the case marked skipped when the window did not start.
    MainWindow* FormOrSkip(benchmark::State& bench) {
        if (dir_.isValid() && exposed_ && Ui(*form_).Ready()) return form_.get();
        bench.SkipWithError("the window did not start");
        return nullptr;
    }

  private:
    QTemporaryDir dir_;
    DataFolder folders_;
    SilentDialogs dialogs_;
    RandomSource seeds_;
    std::unique_ptr<MainWindow> form_;
    bool exposed_ = false;
};

// One digit per iteration typed into `widget`, 7 and 8 in turn so that every one is a change,
// each followed by the event loop until it is idle; `before_key` runs first in each.
template <typename BeforeKey>
void TypeDigits(benchmark::State& bench, QWidget* widget, BeforeKey before_key) {
    bool seven = true;
    for (auto _ : bench) {
        before_key();
        QTest::keyClick(widget, seven ? Qt::Key_7 : Qt::Key_8);
        QApplication::processEvents();
        seven = !seven;
    }
}

// Render, compose and paint the three views, as after every change.
void RegenerateEachIteration(benchmark::State& bench) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    int rendered = 0;
    QObject::connect(&form, &MainWindow::Rendered, [&rendered] { ++rendered; });
    for (auto _ : bench) {
        Ui(form).RenderAgain();
    }
    if (rendered != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a call did not render");
}

void BM_Regenerate(benchmark::State& bench) {
    RegenerateEachIteration(bench);
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMicrosecond);

// The same with the renderers held to one vector level (0 baseline SSE2, 1 AVX2):
// what each level's loops are worth to a whole change, not only to their own benchmarks.
void BM_RegenerateAtLevel(benchmark::State& bench) {
    const auto level = static_cast<VectorLevel>(bench.range(0));
    if (!VectorLevelAvailable(level)) {
        bench.SkipWithError("this processor lacks the level");
        return;
    }
    LimitVectorLevel(level);
    RegenerateEachIteration(bench);
    LimitVectorLevel(VectorLevel::Avx2);
}
BENCHMARK(BM_RegenerateAtLevel)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// One digit typed over the red channel of the brick colour, through the operation, the undo
// step, the controls and the rendering to the repainted views, until the event loop is idle
// again.
void BM_ChannelEdit(benchmark::State& bench) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    NumericEdit* edit = Ui(form).BrickRed().edit;
    edit->setFocus();
    QApplication::processEvents();
    int rendered = 0;
    QObject::connect(&form, &MainWindow::Rendered, [&rendered] { ++rendered; });
    TypeDigits(bench, edit, [edit] { edit->selectAll(); });
    if (rendered != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a keystroke did not render");
    if (Ui(form).Doc().Tile.Params.BrickColor == MakeColor(112, 96, 80))
        bench.SkipWithError("the typed digits did not reach the document");
    bench.counters["undo_steps"] = Ui(form).History().Stack().count();
}
BENCHMARK(BM_ChannelEdit)->Unit(benchmark::kMicrosecond);

// The floor under BM_ChannelEdit, with nothing of ours in it: what Qt and the memory take for
// one typed digit in any window that shows its result. A window of the form's size holds a
// bare focusable widget and three boxes, each as large as the part of a view that a change at
// 32 px repaints: both zooms, and the room's ten by ten tiles inside its black border, which
// stays. The key press marks the widget and the boxes; each box copies prepared rows of one
// tile's height straight into the window's image, as composing from tiles does. The widget
// takes the key with no text to lay out or shape, so this is less than any edit, however it
// is painted, would cost.
class FloorBox : public QWidget {
  public:
    FloorBox(QWidget* parent, const QRect& geometry) : QWidget(parent) {
        setGeometry(geometry);
        setAttribute(Qt::WA_OpaquePaintEvent);
        rows_ = QImage(geometry.width(), 32, QImage::Format_RGB32);
        for (int y = 0; y < rows_.height(); ++y)
            for (int x = 0; x < rows_.width(); ++x)
                rows_.setPixel(x, y, qRgb(x * 7, y * 5, x ^ y));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPaintDevice* device = painter.paintEngine()->paintDevice();
        const QTransform to_device = painter.deviceTransform();
        if (device->devType() != QInternal::Image || to_device.type() > QTransform::TxTranslate) {
            for (int y = 0; y < height(); y += rows_.height())
                painter.drawImage(0, y, rows_);
            return;
        }
        auto* image = static_cast<QImage*>(device);
        const int left = qRound(to_device.dx()), top = qRound(to_device.dy());
        uchar* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        for (int y = 0; y < height(); ++y) {
            std::memcpy(bits + (top + y) * stride + left * 4,
                        rows_.constScanLine(y % rows_.height()), static_cast<size_t>(width()) * 4);
        }
    }

  private:
    QImage rows_;
};

class FloorKeyTaker : public QWidget {
  public:
    explicit FloorKeyTaker(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::vector<QWidget*> Marked;
    int Keys = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->text().isEmpty()) return;
        ++Keys;
        update();
        for (QWidget* box : Marked)
            box->update();
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

void BM_KeyRepaintFloor(benchmark::State& bench) {
    QWidget window;
    window.setFixedSize(929, 823);
    auto* key_taker = new FloorKeyTaker(&window);
    key_taker->setGeometry(32, 340, 33, 24);
    key_taker->Marked = {new FloorBox(&window, QRect(50, 70, 192, 192)),
                         new FloorBox(&window, QRect(290, 70, 192, 192)),
                         new FloorBox(&window, QRect(562, 102, 320, 320))};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        bench.SkipWithError("the window did not start");
        return;
    }
    key_taker->setFocus();
    QApplication::processEvents();
    TypeDigits(bench, key_taker, [] {});
    if (key_taker->Keys != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a key did not arrive");
}
BENCHMARK(BM_KeyRepaintFloor)->Unit(benchmark::kMicrosecond);

// The two parts of BM_Regenerate after the rendering, alone: turning the wall, the floor and the
// room into the QImages the views draw, and painting the three views.
void BM_ConvertViews(benchmark::State& bench) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    for (auto _ : bench) {
        QImage wall = ToQImage(Ui(form).Tiles().Wall);
        QImage floor = ToQImage(Ui(form).Tiles().Floor);
        QImage room = ToQImage(Ui(form).PreviewBitmap());
        benchmark::DoNotOptimize(wall.constBits());
        benchmark::DoNotOptimize(floor.constBits());
        benchmark::DoNotOptimize(room.constBits());
    }
}
BENCHMARK(BM_ConvertViews)->Unit(benchmark::kMicrosecond);

void BM_PaintViews(benchmark::State& bench) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    for (auto _ : bench) {
        Ui(form).WallView()->PaintNow();
        Ui(form).FloorView()->PaintNow();
        Ui(form).RoomView()->PaintNow();
    }
}
BENCHMARK(BM_PaintViews)->Unit(benchmark::kMicrosecond);

// -- The map window ----------------------------------------------------------------------
// The map at its largest: a 256 x 256 dungeon at 4x in a viewport of 1280 x 800, scrolled to
// the middle, with the grid off, in the classic look unless a case says otherwise. The digit
// goal is one frame of a 60 Hz screen, 16.7 ms, for a typed digit with this map open, and half
// of one, 8 ms, in the three-quarter look (docs/performance.md).

constexpr int kBenchMapSide = 256;
constexpr int kBenchMapZoom = 4;
const QSize kBenchMapViewport(1280, 800);

// Opens View > Map on the started window, chooses `look` with its toolbar button and sets it
// up as above; null, with the case marked skipped, when the window cannot be given that
// viewport.
MapWindow* OpenLargeMap(benchmark::State& bench, MainWindow& form, Look look) {
    Ui(form).Run(CommandId::Map);
    MapWindow* map = Ui(form).Map();
    if (map == nullptr || !QTest::qWaitForWindowExposed(map)) {
        bench.SkipWithError("the map window did not open");
        return nullptr;
    }
    map->LookAction(look)->trigger();
    if (map->ShownLook() != look) {
        bench.SkipWithError("the map did not take the look");
        return nullptr;
    }
    map->SetMapSize(kBenchMapSide, kBenchMapSide);
    MapView* view = map->View();
    view->ZoomAt(kBenchMapZoom, {0, 0});
    // The frame around the viewport, toolbar and status bar included, stays as it is.
    map->resize(map->size() + kBenchMapViewport - view->viewport()->size());
    QApplication::processEvents();
    form.Regenerate();
    QApplication::processEvents();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    if (view->viewport()->size() != kBenchMapViewport || map->Cells().Columns != kBenchMapSide ||
        view->Zoom() != kBenchMapZoom) {
        bench.SkipWithError("the map is not 256 x 256 at 4x in 1280 x 800");
        return nullptr;
    }
    return map;
}

// One redraw of the visible part of the map, straight onto the window's image.
void BM_MapView(benchmark::State& bench) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MapWindow* map = OpenLargeMap(bench, *started, Look::Classic);
    if (map == nullptr) return;
    QWidget* viewport = map->View()->viewport();
    for (auto _ : bench) {
        viewport->repaint();
    }
    bench.counters["pixels"] = kBenchMapViewport.width() * kBenchMapViewport.height();
}
BENCHMARK(BM_MapView)->Unit(benchmark::kMicrosecond);

// BM_Regenerate with the map open and the seed kept: the three views, the map's other variants
// and the map's repaint, until the event loop is idle.
void RegenerateWithMap(benchmark::State& bench, Look look) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    MapWindow* map = OpenLargeMap(bench, form, look);
    if (map == nullptr) return;
    int shown = 0;
    QObject::connect(map, &MapWindow::DocumentShown, [&shown] { ++shown; });
    for (auto _ : bench) {
        Ui(form).RenderAgain();
        QApplication::processEvents();
    }
    if (shown != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a call did not redraw the map");
}

void BM_RegenerateWithMap(benchmark::State& bench) {
    RegenerateWithMap(bench, Look::Classic);
}
BENCHMARK(BM_RegenerateWithMap)->Unit(benchmark::kMicrosecond);

// What a new seed adds to that: the 256 x 256 dungeon drawn, placed and its variants scattered.
void BM_MapLayout(benchmark::State& bench) {
    uint64_t seed = 1;
    for (auto _ : bench) {
        ++seed;
        RoomMap cells = DungeonTiles(SampleDungeon(kBenchMapSide, kBenchMapSide, seed),
                                     MapWindow::kVariants, seed);
        benchmark::DoNotOptimize(cells.Cells.data());
    }
}
BENCHMARK(BM_MapLayout)->Unit(benchmark::kMicrosecond);

// BM_ChannelEdit with the map open: one typed digit, from the key to the repainted views and
// map. The window starts with new noise at every change (0), so each digit draws a new
// dungeon; with the noise kept (1) only the tiles change.
void ChannelEditWithMap(benchmark::State& bench, Look look) {
    StartedWindow window;
    MainWindow* started = window.FormOrSkip(bench);
    if (started == nullptr) return;
    MainWindow& form = *started;
    if (bench.range(0) == 1) Ui(form).SetKeepNoise(true);
    MapWindow* map = OpenLargeMap(bench, form, look);
    if (map == nullptr) return;
    form.activateWindow();
    NumericEdit* edit = Ui(form).BrickRed().edit;
    edit->setFocus();
    QApplication::processEvents();
    int shown = 0;
    QObject::connect(map, &MapWindow::DocumentShown, [&shown] { ++shown; });
    TypeDigits(bench, edit, [edit] { edit->selectAll(); });
    if (shown != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a keystroke did not redraw the map");
    if (Ui(form).Doc().Tile.Params.BrickColor == MakeColor(112, 96, 80))
        bench.SkipWithError("the typed digits did not reach the document");
}

void BM_ChannelEditWithMap(benchmark::State& bench) {
    ChannelEditWithMap(bench, Look::Classic);
}
BENCHMARK(BM_ChannelEditWithMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with the map in the three-quarter look: each digit renders the kit's 47 shapes and
// floor for each of the map's variants, and with new noise places the kit on a new dungeon.
// The goal is half a 60 Hz frame, 8 ms.
void BM_ChannelEditWithKitMap(benchmark::State& bench) {
    ChannelEditWithMap(bench, Look::ThreeQuarter);
}
BENCHMARK(BM_ChannelEditWithKitMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// BM_RegenerateWithMap in the three-quarter look: the kit's variants, their screen tiles and
// the repaint, the seed kept.
void BM_RegenerateWithKitMap(benchmark::State& bench) {
    RegenerateWithMap(bench, Look::ThreeQuarter);
}
BENCHMARK(BM_RegenerateWithKitMap)->Unit(benchmark::kMicrosecond);

// What a new seed adds in a kit look: the dungeon drawn, the kit placed and scattered.
void BM_KitMapLayout(benchmark::State& bench) {
    uint64_t seed = 1;
    for (auto _ : bench) {
        ++seed;
        RoomMap cells =
            KitTiles(SampleDungeon(kBenchMapSide, kBenchMapSide, seed, Look::ThreeQuarter),
                     MapWindow::kVariants, seed);
        benchmark::DoNotOptimize(cells.Cells.data());
    }
}
BENCHMARK(BM_KitMapLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarine
