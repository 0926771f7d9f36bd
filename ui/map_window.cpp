/*
 * Shows a dungeon, generated or painted, drawn with the tiles of the current document, under a
 * toolbar built from the command table. ShowDocument lays out cell ids when the seed, the size,
 * the level or the kind of tiles changed, then turns the renderings into bitmaps indexed by those
 * same ids and hands both to the view. It keeps a plain pointer to the VariantSet it was given,
 * which later calls read, so that set must outlive its use here. Look and kit edits leave through
 * Edited and show once ShowDocument is called again.
 */
#include "ui/map_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <span>
#include <stdexcept>

#include "editor/document_operations.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/room_map.h"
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
    // Taken by reference on purpose: toolbar_ and the lambda below keep the address of the table's
    // entry, and a copy made per pass would dangle.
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
        // With this context a key fires the action only while a widget holding it has the focus,
        // and the bar is set to take none.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(command.Checkable);
        if (!action->shortcut().isEmpty()) {
            action->setToolTip(action->text() + QStringLiteral(" (") +
                               action->shortcut().toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
        }
        // Qt has already flipped a checkable action when triggered arrives; the refresh puts it
        // back to what the map reports.
        connect(action, &QAction::triggered, this, [this, &command] {
            command.RunInMap(*this);
            RefreshToolbar();
        });
        toolbar_.push_back({&command, action});
        // zoomLabel_, grid_ and light_ are used later without a null check, so the command table
        // has to keep their entries on the map toolbar.
        if (command.Id == CommandId::MapZoomOut) zoomOut_ = action;
        if (command.Id == CommandId::MapZoomIn) zoomIn_ = action;
        if (command.Id == CommandId::MapGrid) grid_ = action;
        if (command.Id == CommandId::MapKit) kit_ = action;
        if (command.Id == CommandId::MapLight) light_ = action;
        // LookAction finds a button by the look's position in kLooks, so these three slots must
        // follow that order.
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
    // No ZoomChanged has come yet, so the first text is set by hand. It also refreshes every
    // button, hence its place after the view and the toolbar are built.
    ShowZoom(view_->Zoom());
    view_->setFocus();
}

// The variant count is the one the map's own tile ids are built with. The dungeon size is the
// fixed kColumns by kRows, whatever SetMapSize or a painted level has set.
TilesetOptions MapWindow::ShownTilesetOptions() {
    TilesetOptions options;
    options.Variants = kVariants;
    options.DungeonColumns = kColumns;
    options.DungeonRows = kRows;
    return options;
}

void MapWindow::ZoomOut() {
    view_->ZoomOut();
}

void MapWindow::ZoomIn() {
    view_->ZoomIn();
}

void MapWindow::ShowGrid(bool shown) {
    view_->ShowGrid(shown);
}

bool MapWindow::GridShown() const {
    return view_->GridShown();
}

// Before a document is shown there is nothing to take normals from, so the view gets an empty list
// and ShowDocument supplies them later. Switching the light off drops them.
void MapWindow::SetLight(bool on) {
    view_->SetNormals(on && shown_ != nullptr ? NormalTiles() : std::vector<Bitmap>());
    view_->ShowLight(on);
}

bool MapWindow::LightOn() const {
    return view_->LightShown();
}

bool MapWindow::CanZoomIn() const {
    return view_->Zoom() < MapView::kMaxZoom;
}

bool MapWindow::CanZoomOut() const {
    return view_->Zoom() > MapView::kMinZoom;
}

// A command without one of these functions keeps the state it has. setChecked does not emit
// triggered, so refreshing never runs a command.
void MapWindow::RefreshToolbar() {
    for (const auto& [command, action] : toolbar_) {
        if (command->EnabledInMap) action->setEnabled(command->EnabledInMap(*this));
        if (command->CheckedInMap) action->setChecked(command->CheckedInMap(*this));
    }
}

QAction* MapWindow::LookAction(Look look) const {
    const auto at = std::ranges::find(kLooks, look, &LookInfo::Value);
    return looks_.at(static_cast<std::size_t>(at - kLooks.begin()));
}

void MapWindow::ChooseLook(Look look) {
    // Until the document answers, the button of the look it holds stays checked (the
    // toolbar's refresh after the command).
    emit Edited(
        QStringLiteral("Look"), [look](Document& d) { SetLook(d, look); }, nullptr,
        Session::Change::Look);
}

// The panel is made on first use and given the document already shown, as otherwise it would stay
// empty until the next ShowDocument.
void MapWindow::ShowKitPanel() {
    if (kitPanel_ == nullptr) {
        kitPanel_ = new KitPanel(this);
        connect(
            kitPanel_, &KitPanel::Edited, this,
            [this](const QString& name, const Session::Operation& operation, const void* source) {
                emit Edited(name, operation, source, Session::Change::Press);
            });
        if (shown_ != nullptr) kitPanel_->Show(shown_->Doc());
    }
    kitPanel_->show();
    kitPanel_->raise();
    kitPanel_->activateWindow();
}

// The zoom can also change from within the view, without a toolbar command, so the buttons are
// refreshed here too.
void MapWindow::ShowZoom(int zoom) {
    zoomLabel_->setText(QStringLiteral("%1x").arg(zoom));
    RefreshToolbar();
}

// Takes effect at the next ShowDocument, which compares these sides with the cells laid out. While
// a painted level is set, its own size is used instead.
void MapWindow::SetMapSize(int32_t columns, int32_t rows) {
    columns_ = std::clamp(columns, kMinDungeonSide, kMaxDungeonSide);
    rows_ = std::clamp(rows, kMinDungeonSide, kMaxDungeonSide);
}

// Keeps a copy of the level and draws nothing; callers follow with ShowDocument. The flag forces a
// new layout even for a level of the same size, such as one with a single cell repainted, which
// the size comparison would miss. A null level brings the sample dungeon back.
void MapWindow::SetLevel(const PaintedLevel* level, const QString& file) {
    level_.reset();
    if (level != nullptr) level_ = *level;
    levelFile_ = file;
    levelChanged_ = true;
}

void MapWindow::ShowDocument(VariantSet& variants) {
    const Document& document = variants.Doc();
    const uint64_t seed = variants.Seed();
    const Look look = document.Kit.WallLook;
    const bool kit = look != Look::Classic;
    const int32_t columns = level_ ? level_->Grid.Columns : columns_;
    const int32_t rows = level_ ? level_->Grid.Rows : rows_;
    // A new seed draws a new dungeon (or scatters the level anew); a change of the tiles alone
    // keeps the cells, and so does a change between the kit's two looks, which place the same
    // shapes.
    if (!laidOut_ || levelChanged_ || seed != laidOutSeed_ || kit != laidOutKit_ ||
        cells_.Columns != columns || cells_.Rows != rows) {
        const PaintedGrid painted =
            level_ ? level_->Grid : SampleDungeon(columns, rows, seed, look);
        // Classic and kit ids index different tile lists, so going from Classic to a kit look lays
        // the cells out again even with the same seed and size.
        cells_ = kit ? KitTiles(painted, kVariants, seed) : DungeonTiles(painted, kVariants, seed);
        laidOut_ = true;
        levelChanged_ = false;
        laidOutSeed_ = seed;
        laidOutKit_ = kit;
        view_->SetCells(cells_.Columns, cells_.Rows, cells_.Cells);
        const QString map =
            level_ ? QStringLiteral("Painting %1").arg(QFileInfo(levelFile_).fileName())
                   : QStringLiteral("Sample dungeon");
        mapLabel_->setText(QStringLiteral("%1 of %2 x %3 cells, noise seed %4, %5 variants of "
                                          "each tile")
                               .arg(map)
                               .arg(cells_.Columns)
                               .arg(cells_.Rows)
                               .arg(seed)
                               .arg(kVariants));
    }
    // Both are set before any tiles are built: the builders below read shown_, and the kit and
    // normal ones shownLook_ as well.
    shownLook_ = look;
    shown_ = &variants;
    RefreshToolbar();
    if (kitPanel_ != nullptr) kitPanel_->Show(document);

    const uint32_t background = ScreenBackground(document.Palette);
    view_->SetTiles(kit ? KitScreenTiles(background) : ClassicScreenTiles(),
                    document.Tile.Params.TileSize, background);
    // The normals belong to the tiles just replaced, so they are built again with each document
    // while the light is on.
    if (light_->isChecked()) view_->SetNormals(NormalTiles());
    emit DocumentShown();
}

// Variants count from 1, so Variant(1) is element 0. Before any document is shown the span is
// empty and every number throws. The reference points into the shown set, not to a copy.
const TileImages& MapWindow::Variant(int32_t variant) const {
    const std::span<const TileImages> tiles =
        shown_ != nullptr ? shown_->RenderedTiles() : std::span<const TileImages>();
    if (variant < 1 || static_cast<std::size_t>(variant) > tiles.size())
        throw std::out_of_range("no such variant shown");
    return tiles[static_cast<std::size_t>(variant - 1)];
}

// Checked against its own count: ShowDocument asks the set for either tiles or kits, so the two
// can differ in number.
const KitImages& MapWindow::KitVariant(int32_t variant) const {
    const std::span<const KitImages> kits =
        shown_ != nullptr ? shown_->RenderedKits() : std::span<const KitImages>();
    if (variant < 1 || static_cast<std::size_t>(variant) > kits.size())
        throw std::out_of_range("no such kit variant shown");
    return kits[static_cast<std::size_t>(variant - 1)];
}

std::vector<Bitmap> MapWindow::ClassicScreenTiles() {
    // Variant 1 is the main window's own rendering for the seed; the others are rendered as
    // the tileset export renders them.
    const std::span<const TileImages> variants = shown_->Tiles(kVariants);
    // In the order of the cells' tile ids: each kind's variants side by side.
    std::vector<Bitmap> screen(static_cast<std::size_t>(kTileKinds * kVariants));
    // k counts from 0 for the span while TileId counts variants from 1: k = 0 fills the slots of
    // variant 1.
    for (int32_t k = 0; k < kVariants; ++k) {
        const TileImages& tiles = variants[static_cast<std::size_t>(k)];
        for (int32_t kind = 0; kind < kTileKinds; ++kind) {
            const auto tile_kind = static_cast<TileKind>(kind);
            ToScreenPixels(TileOf(tiles, tile_kind),
                           screen[static_cast<std::size_t>(TileId(tile_kind, k + 1, kVariants))]);
        }
    }
    return screen;
}

std::vector<Bitmap> MapWindow::KitScreenTiles(uint32_t background) {
    const int32_t size = shown_->Doc().Tile.Params.TileSize;
    const std::span<const KitImages> kits = shown_->Kits(shownLook_, kVariants);
    // In the order of the cells' ids: one block of the layout per variant, side by side. The
    // block's empty cell is never placed; it holds the background, as a tile the view can draw.
    std::vector<Bitmap> screen(static_cast<std::size_t>(kKitCellsPerVariant * kVariants));
    for (int32_t k = 1; k <= kVariants; ++k) {
        const KitImages& kit = kits[static_cast<std::size_t>(k - 1)];
        // The shapes take indices 0 to kKitFloorIndex - 1 and the floor comes right after them,
        // hence the inclusive bound.
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            const Bitmap& tile =
                index == kKitFloorIndex ? kit.Floor : kit.Shapes[static_cast<std::size_t>(index)];
            ToScreenPixels(tile, screen[static_cast<std::size_t>(KitTileId(index, k, kVariants))]);
        }
    }
    // A slot that no tile was written to still has width 0, which is how the empty cells are
    // found.
    for (Bitmap& tile : screen) {
        if (tile.Width() != 0) continue;
        tile.SetSize(size, size);
        tile.Fill(background);
    }
    return screen;
}

// Uses the same ids as the two screen tile builders, so each normal bitmap sits at the index of
// the tile it lights. The kit's empty cell stays an empty bitmap here. Needs shown_ to be set.
std::vector<Bitmap> MapWindow::NormalTiles() {
    const bool kit = shownLook_ != Look::Classic;
    std::vector<Bitmap> tiles(
        static_cast<std::size_t>((kit ? kKitCellsPerVariant : kTileKinds) * kVariants));
    if (!kit) {
        const std::span<const TileImages> normals = shown_->TileNormals(kVariants);
        for (int32_t k = 1; k <= kVariants; ++k) {
            for (int32_t kind = 0; kind < kTileKinds; ++kind) {
                const auto tile_kind = static_cast<TileKind>(kind);
                tiles[static_cast<std::size_t>(TileId(tile_kind, k, kVariants))] =
                    TileOf(normals[static_cast<std::size_t>(k - 1)], tile_kind);
            }
        }
        return tiles;
    }
    const std::span<const KitImages> normals = shown_->KitNormals(shownLook_, kVariants);
    for (int32_t k = 1; k <= kVariants; ++k) {
        const KitImages& kit_normals = normals[static_cast<std::size_t>(k - 1)];
        for (int32_t index = 0; index <= kKitFloorIndex; ++index) {
            tiles[static_cast<std::size_t>(KitTileId(index, k, kVariants))] =
                index == kKitFloorIndex ? kit_normals.Floor
                                        : kit_normals.Shapes[static_cast<std::size_t>(index)];
        }
    }
    return tiles;
}

void MapWindow::closeEvent(QCloseEvent* event) {
    // A hidden map is shown no document, so its panel would show a stale kit.
    if (kitPanel_ != nullptr) kitPanel_->hide();
    event->accept();
    // Sent while the window still has its size, which the main window reads to remember it.
    emit Closed();
}

// The grid and light keys are matched here because their actions do not fire by shortcut.
// trigger() takes the same path as a click, refresh included. Only an action's first shortcut is
// compared; other keys go on to the base class.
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
