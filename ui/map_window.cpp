#include "ui/map_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "map/dungeon.h"
#include "map/room_map.h"
#include "map/variants.h"
#include "render/screen_pixels.h"
#include "settings/settings_file.h"
#include "ui/commands.h"
#include "ui/program_name.h"

namespace tessarine {

MapWindow::MapWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setWindowTitle(MapWindowTitle());
    setMinimumSize(kMinMapWindowSide, kMinMapWindowSide);
    view_ = new MapView(this);
    setCentralWidget(view_);

    // The keys are handled by the view and by keyPressEvent; the actions only show them, as
    // window shortcuts would take Ctrl+minus from the view before it sees it.
    QToolBar* bar = addToolBar(QStringLiteral("Map"));
    bar->setMovable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    for (const Command& command : kCommands) {
        if (command.Place != CommandPlace::MapToolbar) continue;
        if (command.SeparatorBefore) bar->addSeparator();
        if (command.Id == CommandId::MapZoomIn) {
            // The zoom in use, between the buttons that change it.
            zoomLabel_ = new QLabel(bar);
            zoomLabel_->setAlignment(Qt::AlignCenter);
            zoomLabel_->setMinimumWidth(
                zoomLabel_->fontMetrics().horizontalAdvance(QStringLiteral(" 8x ")));
            bar->addWidget(zoomLabel_);
        }
        QAction* action = bar->addAction(QString::fromUtf8(command.Text));
        action->setShortcuts(Shortcuts(command));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(command.Checkable);
        action->setToolTip(action->text() + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        connect(action, &QAction::triggered, this, command.RunInMap);
        if (command.Id == CommandId::MapZoomOut) zoomOut_ = action;
        if (command.Id == CommandId::MapZoomIn) zoomIn_ = action;
        if (command.Id == CommandId::MapGrid) grid_ = action;
    }
    connect(view_, &MapView::ZoomChanged, this, &MapWindow::ShowZoom);

    mapLabel_ = new QLabel(this);
    statusBar()->addWidget(mapLabel_);
    statusBar()->setSizeGripEnabled(true);
    ShowZoom(view_->Zoom());
    view_->setFocus();
}

void MapWindow::ZoomOut() {
    view_->ZoomOut();
}

void MapWindow::ZoomIn() {
    view_->ZoomIn();
}

void MapWindow::ToggleGrid() {
    view_->ShowGrid(grid_->isChecked());
}

void MapWindow::ShowZoom(int zoom) {
    zoomLabel_->setText(QStringLiteral("%1x").arg(zoom));
    zoomIn_->setEnabled(zoom < MapView::kMaxZoom);
    zoomOut_->setEnabled(zoom > MapView::kMinZoom);
}

void MapWindow::SetMapSize(int32_t columns, int32_t rows) {
    columns_ = std::clamp(columns, kMinDungeonSide, kMaxDungeonSide);
    rows_ = std::clamp(rows, kMinDungeonSide, kMaxDungeonSide);
}

void MapWindow::ShowDocument(const Document& document, const TileImages& first_variant) {
    const uint64_t seed = document.Seed;
    // A new seed draws a new dungeon; a change of the tiles alone keeps the cells.
    if (!laidOut_ || seed != laidOutSeed_ || cells_.Columns != columns_ || cells_.Rows != rows_) {
        cells_ = DungeonTiles(SampleDungeon(columns_, rows_, seed), kVariants, seed);
        laidOut_ = true;
        laidOutSeed_ = seed;
        view_->SetCells(cells_.Columns, cells_.Rows, cells_.Cells);
        mapLabel_->setText(QStringLiteral("Sample dungeon of %1 x %2 cells from noise seed %3, "
                                          "%4 variants of each tile")
                               .arg(cells_.Columns)
                               .arg(cells_.Rows)
                               .arg(seed)
                               .arg(kVariants));
    }
    // Variant 1 is the main window's own rendering for the seed; the others are rendered as
    // the tileset export renders them.
    variants_[0] = first_variant;
    for (int32_t k = 2; k <= kVariants; ++k)
        RenderVariant(document, seed, k, variants_[static_cast<std::size_t>(k - 1)]);

    // In the order of the cells' tile ids: each kind's variants side by side.
    std::vector<Bitmap> screen(static_cast<std::size_t>(kTileKinds * kVariants));
    for (int32_t k = 0; k < kVariants; ++k) {
        const TileImages& tiles = variants_[static_cast<std::size_t>(k)];
        for (int32_t kind = 0; kind < kTileKinds; ++kind) {
            const auto tile_kind = static_cast<TileKind>(kind);
            ToScreenPixels(TileOf(tiles, tile_kind),
                           screen[static_cast<std::size_t>(TileId(tile_kind, k + 1, kVariants))]);
        }
    }
    view_->SetTiles(std::move(screen), first_variant.Wall.Width(),
                    ScreenBackground(document.Palette));
    ++renderings_;
}

void MapWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

void MapWindow::keyPressEvent(QKeyEvent* event) {
    if (QKeySequence(event->keyCombination()) == grid_->shortcut()) {
        grid_->trigger();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace tessarine
