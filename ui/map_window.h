#pragma once

// View > Map: the document's tiles on a map, in a window of its own. The map is the sample
// dungeon (map/dungeon.h) of kColumns x kRows cells drawn from the document's seed, in the
// document's look (model/kit_parameters.h): in the classic look laid out by the placement
// rule (map/placement.h) with kVariants variants of the three tiles scattered over it
// (DungeonTiles, map/room_map.h); in a kit look with the kit's 47 shapes and floor placed by
// their masks and scattered the same way (KitTiles, map/kit_map.h). Either is exactly the
// dungeon a tileset export of that look, as many variants and that dungeon size writes, the
// palette included.
//
// Its toolbar chooses the look, and its Kit panel (ui/kit_panel.h) sets the kit's parameters;
// both hand their changes to the main window as operations (Edited), which come back as the
// next document shown. The main window hands it every rendering while it is shown, and none
// while it is hidden. Closing it only hides it.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editor/document.h"
#include "editor/session.h"
#include "export/export_plan.h"
#include "export/painting_files.h"
#include "map/room_map.h"
#include "map/variant_set.h"
#include "render/kit_tiles.h"
#include "render/tile_images.h"
#include "ui/commands.h"
#include "ui/controls/map_view.h"

class QAction;
class QActionGroup;
class QLabel;

namespace tessarine {

class KitPanel;

class MapWindow : public QMainWindow, private MapCommands {
    Q_OBJECT

  public:
    // A dungeon large enough to hold rooms of every size with corridors between them, small
    // enough to be seen whole at 1x on a common screen with 16 px tiles.
    static constexpr int32_t kColumns = 64;
    static constexpr int32_t kRows = 48;
    static constexpr int32_t kVariants = 4;
    static QSize DefaultSize() { return {960, 640}; }

    explicit MapWindow(QWidget* parent = nullptr);

    // A tileset export of what the map shows: its variants and its dungeon, besides the files
    // of a tileset for Tiled; the look is left to the document's.
    static TilesetOptions ShownTilesetOptions();

    // The map of the set's document: its dungeon, each of its kVariants variants taken from
    // `variants`, rendering there what is not rendered yet. The set is read again while the
    // map shows it (the light's normals), until the next ShowDocument. The dungeon is drawn
    // again only when the seed or the size changed.
    void ShowDocument(VariantSet& variants);

    // The dungeon's size, each side kMinDungeonSide..kMaxDungeonSide; kColumns x kRows unless
    // set. Shown from the next ShowDocument on.
    void SetMapSize(int32_t columns, int32_t rows);
    // A level painted elsewhere (export/painting_files.h), read from `file`, shown in place of
    // the sample dungeon from the next ShowDocument on, placed and scattered as an export of
    // it; null for the sample dungeon again.
    void SetLevel(const PaintedLevel* level, const QString& file);

    MapView* View() const { return view_; }
    QAction* GridAction() const { return grid_; }
    QAction* ZoomInAction() const { return zoomIn_; }
    QAction* ZoomOutAction() const { return zoomOut_; }
    // The toolbar's button of a look.
    QAction* LookAction(Look look) const;
    QAction* KitAction() const { return kit_; }
    QAction* LightAction() const { return light_; }
    // Null until first opened.
    KitPanel* Kit() const { return kitPanel_; }
    // The look the map is drawn in: the document's when it was last shown.
    Look ShownLook() const override { return shownLook_; }
    // The map as shown: tile ids as in a tileset of kVariants variants in the shown look, and
    // each variant's tiles in their own colours: the classic three (Variant) or the kit's
    // (KitVariant), whichever the look draws.
    const RoomMap& Cells() const { return cells_; }
    const TileImages& Variant(int32_t variant) const;
    const KitImages& KitVariant(int32_t variant) const;

  signals:
    // A document was shown: its map drawn anew.
    void DocumentShown();
    // The user closed the window, which is now hidden.
    void Closed();
    // A change of the document the user made here: perform `operation` as a step named
    // `name`, steps of one `source` merging, as the session treats a `change` of its kind.
    void Edited(const QString& name, const tessarine::Session::Operation& operation,
                const void* source, tessarine::Session::Change change);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The toolbar's commands (ui/commands.h).
    bool CanZoomIn() const override;
    bool CanZoomOut() const override;
    bool GridShown() const override;
    bool LightOn() const override;
    void ZoomOut() override;
    void ZoomIn() override;
    void ShowGrid(bool shown) override;
    void ChooseLook(Look look) override;
    void ShowKitPanel() override;
    // The normal maps (render/normal_map.h) are rendered only while the light is on.
    void SetLight(bool on) override;
    // Every button shows what its command's EnabledInMap and CheckedInMap say now.
    void RefreshToolbar();

    void ShowZoom(int zoom);
    // The screen's tiles of the shown look, in the order of the cells' ids.
    std::vector<Bitmap> ClassicScreenTiles();
    std::vector<Bitmap> KitScreenTiles(uint32_t background);
    // The normal maps of the shown look's tiles, in the order of the cells' ids.
    std::vector<Bitmap> NormalTiles();

    MapView* view_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* grid_ = nullptr;
    QAction* kit_ = nullptr;
    QAction* light_ = nullptr;
    std::array<QAction*, kLooks.size()> looks_{};  // in the order of kLooks
    QActionGroup* lookGroup_ = nullptr;
    std::vector<std::pair<const Command*, QAction*>> toolbar_;
    KitPanel* kitPanel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    int32_t columns_ = kColumns;
    int32_t rows_ = kRows;
    std::optional<PaintedLevel> level_;
    QString levelFile_;
    bool levelChanged_ = false;  // the cells are to be laid out again for it
    // What the cells were laid out for; none until the first document.
    bool laidOut_ = false;
    uint64_t laidOutSeed_ = 0;
    bool laidOutKit_ = false;
    Look shownLook_ = Look::Classic;
    // The variants last shown, their document the Kit panel's when it opens; null until then.
    VariantSet* shown_ = nullptr;
    RoomMap cells_;
};

}  // namespace tessarine
