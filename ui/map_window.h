#pragma once

// View > Map: the document's tiles on a map, in a window of its own. The map is the sample
// dungeon (map/dungeon.h) of kColumns x kRows cells drawn from the document's seed, laid
// out by the placement rule (map/placement.h), with kVariants variants of the tiles
// scattered over it (DungeonTiles, map/room_map.h): exactly the dungeon a tileset
// export of as many variants and that dungeon size writes, the palette included.
//
// The main window hands it every rendering while it is shown, and none while it is hidden.
// Closing it only hides it.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <vector>

#include "editor/document.h"
#include "map/room_map.h"
#include "render/tile_images.h"
#include "ui/controls/map_view.h"

class QAction;
class QLabel;

namespace tessarine {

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

    // The map of `document`: its dungeon, variant 1 from `first_variant` (the tiles the main
    // window rendered for the document's seed, on its palette) and the others rendered here.
    // The dungeon is drawn again only when the seed or the size changed.
    void ShowDocument(const Document& document, const TileImages& first_variant);

    // The dungeon's size, each side kMinDungeonSide..kMaxDungeonSide; kColumns x kRows unless
    // set. Shown from the next ShowDocument on.
    void SetMapSize(int32_t columns, int32_t rows);

    // The toolbar's commands (ui/commands.h).
    void ZoomOut();
    void ZoomIn();
    // Shows the grid as the Grid button's check mark says.
    void ToggleGrid();

    MapView* View() const { return view_; }
    QAction* GridAction() const { return grid_; }
    QAction* ZoomInAction() const { return zoomIn_; }
    QAction* ZoomOutAction() const { return zoomOut_; }
    // The map as shown: tile ids as in a tileset of kVariants variants, and each variant's
    // tiles in their own colours.
    const RoomMap& Cells() const { return cells_; }
    const TileImages& Variant(int32_t variant) const {
        return variants_.at(static_cast<std::size_t>(variant - 1));
    }
    // How many documents the window has been shown.
    int Renderings() const { return renderings_; }

  signals:
    // The user closed the window, which is now hidden.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowZoom(int zoom);

    MapView* view_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* grid_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    int32_t columns_ = kColumns;
    int32_t rows_ = kRows;
    // What the cells were laid out for; none until the first document.
    bool laidOut_ = false;
    uint64_t laidOutSeed_ = 0;
    RoomMap cells_;
    std::array<TileImages, kVariants> variants_;
    int renderings_ = 0;
};

}  // namespace tessarine
