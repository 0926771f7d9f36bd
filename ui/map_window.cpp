#include "ui/map_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "editor/document_operations.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/room_map.h"
#include "map/variants.h"
#include "map/variation.h"
#include "render/normal_map.h"
#include "render/screen_pixels.h"
#include "settings/settings_file.h"
#include "ui/commands.h"
#include "ui/kit_panel.h"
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
        if (!action->shortcut().isEmpty()) {
            action->setToolTip(action->text() + QStringLiteral(" (") +
                               action->shortcut().toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
        }
        connect(action, &QAction::triggered, this, command.RunInMap);
        if (command.Id == CommandId::MapZoomOut) zoomOut_ = action;
        if (command.Id == CommandId::MapZoomIn) zoomIn_ = action;
        if (command.Id == CommandId::MapGrid) grid_ = action;
        if (command.Id == CommandId::MapKit) kit_ = action;
        if (command.Id == CommandId::MapLight) light_ = action;
        if (command.Id == CommandId::MapLookClassic) looks_[0] = action;
        if (command.Id == CommandId::MapLookThreeQuarter) looks_[1] = action;
        if (command.Id == CommandId::MapLookTopDown) looks_[2] = action;
    }
    // The buttons show the document's look: a click asks for a step, and the document shown
    // next checks the button of its look.
    lookGroup_ = new QActionGroup(this);
    lookGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* look : looks_)
        lookGroup_->addAction(look);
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

void MapWindow::ToggleLight() {
    const bool on = light_->isChecked();
    view_->SetNormals(on && laidOut_ ? NormalTiles(shownDocument_) : std::vector<Bitmap>());
    view_->ShowLight(on);
}

QAction* MapWindow::LookAction(Look look) const {
    const auto at = std::ranges::find(kLooks, look, &LookInfo::Value);
    return looks_.at(static_cast<std::size_t>(at - kLooks.begin()));
}

void MapWindow::ChooseLook(Look look) {
    // Until the document answers, the button of the look it holds stays checked.
    LookAction(shownLook_)->setChecked(true);
    emit Edited(
        QStringLiteral("Look"), [look](Document& d) { SetLook(d, look); }, nullptr);
}

void MapWindow::ChooseClassicLook() {
    ChooseLook(Look::Classic);
}

void MapWindow::ChooseThreeQuarterLook() {
    ChooseLook(Look::ThreeQuarter);
}

void MapWindow::ChooseTopDownLook() {
    ChooseLook(Look::TopDown);
}

void MapWindow::ShowKitPanel() {
    if (kitPanel_ == nullptr) {
        kitPanel_ = new KitPanel(this);
        connect(kitPanel_, &KitPanel::Edited, this, &MapWindow::Edited);
        if (laidOut_) kitPanel_->Show(shownDocument_);
    }
    kitPanel_->show();
    kitPanel_->raise();
    kitPanel_->activateWindow();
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
    const Look look = document.Kit.KitLook;
    const bool kit = look != Look::Classic;
    // A new seed draws a new dungeon; a change of the tiles alone keeps the cells, and so does
    // a change between the kit's two looks, which place the same shapes.
    if (!laidOut_ || seed != laidOutSeed_ || kit != laidOutKit_ || cells_.Columns != columns_ ||
        cells_.Rows != rows_) {
        const PaintedGrid dungeon = SampleDungeon(columns_, rows_, seed, look);
        cells_ = kit ? KitTiles(dungeon, kVariants, seed) : DungeonTiles(dungeon, kVariants, seed);
        laidOut_ = true;
        laidOutSeed_ = seed;
        laidOutKit_ = kit;
        view_->SetCells(cells_.Columns, cells_.Rows, cells_.Cells);
        mapLabel_->setText(QStringLiteral("Sample dungeon of %1 x %2 cells from noise seed %3, "
                                          "%4 variants of each tile")
                               .arg(cells_.Columns)
                               .arg(cells_.Rows)
                               .arg(seed)
                               .arg(kVariants));
    }
    shownLook_ = look;
    shownDocument_ = document;
    LookAction(look)->setChecked(true);
    if (kitPanel_ != nullptr) kitPanel_->Show(document);

    const uint32_t background = ScreenBackground(document.Palette);
    view_->SetTiles(
        kit ? KitScreenTiles(document, background) : ClassicScreenTiles(document, first_variant),
        first_variant.Wall.Width(), background);
    if (light_->isChecked()) view_->SetNormals(NormalTiles(document));
    ++renderings_;
}

std::vector<Bitmap> MapWindow::ClassicScreenTiles(const Document& document,
                                                  const TileImages& first_variant) {
    // Variant 1 is the main window's own rendering for the seed; the others are rendered as
    // the tileset export renders them.
    variants_[0] = first_variant;
    for (int32_t k = 2; k <= kVariants; ++k)
        RenderVariant(document, document.Seed, k, variants_[static_cast<std::size_t>(k - 1)]);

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
    return screen;
}

std::vector<Bitmap> MapWindow::KitScreenTiles(const Document& document, uint32_t background) {
    const int32_t size = document.Tile.Params.TileSize;
    // In the order of the cells' ids: one block of the layout per variant, side by side. The
    // block's empty cell is never placed; it holds the background, as a tile the view can draw.
    std::vector<Bitmap> screen(static_cast<std::size_t>(kKitCellsPerVariant * kVariants));
    for (int32_t k = 1; k <= kVariants; ++k) {
        KitImages& kit = kitVariants_[static_cast<std::size_t>(k - 1)];
        RenderKitVariant(document, document.Kit.KitLook, document.Seed, k, kit);
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            const Bitmap& tile =
                index == kKitFloorIndex ? kit.Floor : kit.Shapes[static_cast<std::size_t>(index)];
            ToScreenPixels(tile, screen[static_cast<std::size_t>(KitTileId(index, k, kVariants))]);
        }
    }
    for (Bitmap& tile : screen) {
        if (tile.Width() != 0) continue;
        tile.SetSize(size, size);
        tile.Fill(background);
    }
    return screen;
}

std::vector<Bitmap> MapWindow::NormalTiles(const Document& document) const {
    const Look look = document.Kit.KitLook;
    const bool kit = look != Look::Classic;
    std::vector<Bitmap> tiles(
        static_cast<std::size_t>((kit ? kKitCellsPerVariant : kTileKinds) * kVariants));
    // Each variant's normals from its own layout, as the export makes them.
    for (int32_t k = 1; k <= kVariants; ++k) {
        const TileState tile = VariedTileState(document.Tile, document.Variation, document.Seed, k);
        if (!kit) {
            TileImages normals;
            RenderTileNormals(tile, document.BevelSteepness, normals);
            for (int32_t kind = 0; kind < kTileKinds; ++kind) {
                const auto tile_kind = static_cast<TileKind>(kind);
                tiles[static_cast<std::size_t>(TileId(tile_kind, k, kVariants))] =
                    TileOf(normals, tile_kind);
            }
            continue;
        }
        KitImages normals;
        RenderKitNormals(tile, document.Kit, document.BevelSteepness, normals);
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            tiles[static_cast<std::size_t>(KitTileId(index, k, kVariants))] =
                index == kKitFloorIndex ? normals.Floor
                                        : normals.Shapes[static_cast<std::size_t>(index)];
        }
    }
    return tiles;
}

void MapWindow::closeEvent(QCloseEvent* event) {
    // A hidden map is shown no document, so its panel would show a stale kit.
    if (kitPanel_ != nullptr) kitPanel_->hide();
    event->accept();
    emit Closed();
}

void MapWindow::keyPressEvent(QKeyEvent* event) {
    for (QAction* toggle : {grid_, light_}) {
        if (QKeySequence(event->keyCombination()) == toggle->shortcut()) {
            toggle->trigger();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace tessarine
