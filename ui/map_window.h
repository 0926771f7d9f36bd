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
#include <vector>

#include "editor/document.h"
#include "editor/session.h"
#include "export/export_plan.h"
#include "export/painting_files.h"
#include "map/room_map.h"
#include "render/kit_tiles.h"
#include "render/tile_images.h"
#include "ui/controls/map_view.h"

class QAction;
class QActionGroup;
class QLabel;

namespace tessarine {

class KitPanel;

class MapWindow : public QMainWindow {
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

    // The map of `document`: its dungeon, variant 1 from `first_variant` (the tiles the main
    // window rendered for the document's seed, on its palette) and the others rendered here.
    // The dungeon is drawn again only when the seed or the size changed.
    void ShowDocument(const Document& document, const TileImages& first_variant);

    // The dungeon's size, each side kMinDungeonSide..kMaxDungeonSide; kColumns x kRows unless
    // set. Shown from the next ShowDocument on.
    void SetMapSize(int32_t columns, int32_t rows);
    // A level painted elsewhere (export/painting_files.h), read from `file`, shown in place of
    // the sample dungeon from the next ShowDocument on, placed and scattered as an export of
    // it; null for the sample dungeon again.
    void SetLevel(const PaintedLevel* level, const QString& file);

    // The toolbar's commands (ui/commands.h).
    void ZoomOut();
    void ZoomIn();
    // Shows the grid as the Grid button's check mark says.
    void ToggleGrid();
    // The document's look becomes the one chosen (Edited).
    void ChooseClassicLook();
    void ChooseThreeQuarterLook();
    void ChooseTopDownLook();
    // Opens the Kit panel, or brings it to the front.
    void ShowKitPanel();
    // Lights the map as the Light button's check mark says: a point light following the
    // pointer, shading the tiles with their normal maps (render/normal_map.h), which are
    // rendered only while it is on.
    void ToggleLight();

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
    Look ShownLook() const { return shownLook_; }
    // The map as shown: tile ids as in a tileset of kVariants variants in the shown look, and
    // each variant's tiles in their own colours: the classic three (Variant) or the kit's
    // (KitVariant), whichever the look draws.
    const RoomMap& Cells() const { return cells_; }
    const TileImages& Variant(int32_t variant) const {
        return variants_.at(static_cast<std::size_t>(variant - 1));
    }
    const KitImages& KitVariant(int32_t variant) const {
        return kitVariants_.at(static_cast<std::size_t>(variant - 1));
    }
    // How many documents the window has been shown.
    int Renderings() const { return renderings_; }

  signals:
    // The user closed the window, which is now hidden.
    void Closed();
    // A change of the document the user made here: perform `operation` as a step named
    // `name`, steps of one `source` merging, with the noise `noise` says (Session::Perform).
    void Edited(const QString& name, const tessarine::Session::Operation& operation,
                const void* source, tessarine::Session::Noise noise);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowZoom(int zoom);
    void ChooseLook(Look look);
    // The screen's tiles of the shown look, in the order of the cells' ids.
    std::vector<Bitmap> ClassicScreenTiles(const Document& document,
                                           const TileImages& first_variant);
    std::vector<Bitmap> KitScreenTiles(const Document& document, uint32_t background);
    // The normal maps of the shown look's tiles, in the order of the cells' ids.
    std::vector<Bitmap> NormalTiles(const Document& document) const;

    MapView* view_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* grid_ = nullptr;
    QAction* kit_ = nullptr;
    QAction* light_ = nullptr;
    std::array<QAction*, kLooks.size()> looks_{};  // in the order of kLooks
    QActionGroup* lookGroup_ = nullptr;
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
    // The document last shown, for the Kit panel when it opens.
    Document shownDocument_;
    RoomMap cells_;
    std::array<TileImages, kVariants> variants_;
    // Kept from one rendering to the next: each keeps the plan of its shapes while the tile
    // size, rim, lip and look stay.
    std::array<KitImages, kVariants> kitVariants_;
    int renderings_ = 0;
};

}  // namespace tessarine
