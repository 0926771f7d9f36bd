#pragma once

// The tests' way into the main window's controls. The window keeps its widgets to itself; a
// test clicks, types and looks through these accessors, so a change inside the window touches
// this file and no test.

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <span>
#include <stdexcept>
#include <utility>

#include "render/room_preview.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace tessarine {

class WindowProbe {
  public:
    explicit WindowProbe(MainWindow& window) : w_(window) {}

    // What the window shows and renders.
    const Document& Doc() const { return w_.session_.Doc(); }
    EditHistory& History() const { return w_.session_.History(); }
    bool KeepNoise() const { return w_.session_.KeepNoise(); }
    bool Ready() const { return w_.session_.Ready(); }
    // Renders the document anew, as after a change, though nothing changed.
    void RenderAgain() const {
        w_.variants_.Clear();
        w_.Regenerate();
    }
    // The tiles of the last rendering, in their own colours.
    const TileImages& Tiles() const {
        static const TileImages none;
        const std::span<const TileImages> rendered = w_.variants_.RenderedTiles();
        return rendered.empty() ? none : rendered[0];
    }
    // What renders the window's variants from now on (map/variant_set.h).
    void SetVariantRenderers(VariantRenderers renderers) const {
        w_.variants_.SetRenderers(std::move(renderers));
    }
    // The room as the preview shows it, in the tiles' own colours.
    Bitmap PreviewBitmap() const {
        Bitmap room(w_.roomView_->width(), w_.roomView_->height());
        ComposePreview(w_.roomView_->TileSize(), Tiles(), room);
        return room;
    }
    // A command of ui/commands.h run as its menu item or key runs it, whatever its item's state.
    void Run(CommandId id) const { w_.RunCommand(CommandOf(id)); }
    // The preset list's Load and Delete, as their buttons run them.
    void LoadSelectedPreset() const { w_.LoadSelectedPreset(); }
    void DeleteSelectedPreset() const { w_.DeleteSelectedPreset(); }
    // The switches as their menu items set them.
    void SetKeepNoise(bool on) const { w_.SetKeepNoise(on); }
    void SetOpenFolderAfterExport(bool on) const { w_.SetOpenFolderAfterExport(on); }
    // A change of the document as the window's own controls make it: a step of its session,
    // shown and rendered.
    void Perform(const QString& name, const Session::Operation& operation) const {
        w_.Perform(name, operation);
    }
    // The colour dialog's custom colours, kept in "Colors.txt".
    CustomColors& CustomColorList() const { return w_.colorsFile_.Colors(); }

    // A background export's progress bar and Cancel button in the status bar.
    QProgressBar* ExportProgress() const { return w_.exportProgress_; }
    QPushButton* CancelExportButton() const { return w_.cancelExport_; }
    bool ExportRunning() const { return w_.backgroundExport_->Running(); }
    // Handles the window's events until the background export has ended and said so.
    void WaitForExport() const { w_.backgroundExport_->Wait(); }

    // The form under the menu bar, in which every control below sits.
    QWidget* FormArea() const { return w_.form_; }
    QScrollArea* ScrollArea() const { return w_.scrollArea_; }

    // The three views (ui/controls/tile_views.h), as the paint boxes a test clicks, grabs and
    // repaints.
    PaintBox* WallView() const { return w_.wallView_; }
    PaintBox* FloorView() const { return w_.floorView_; }
    PaintBox* RoomView() const { return w_.roomView_; }

    QGroupBox* PresetsBox() const { return w_.presetsBox_; }
    ListBox* PresetList() const { return w_.presetList_; }
    // The preset list's context menu: Rename…, Duplicate….
    QMenu* PresetMenu() const { return w_.presetMenu_; }
    Button* LoadButton() const { return w_.loadButton_; }
    Button* SaveButton() const { return w_.saveButton_; }
    Button* DeleteButton() const { return w_.deleteButton_; }
    Button* ResetButton() const { return w_.resetButton_; }
    Button* CreateTilesButton() const { return w_.createTilesButton_; }
    Button* ExportButton() const { return w_.exportButton_; }

    QGroupBox* WallBox() const { return w_.wallBox_; }
    QGroupBox* FloorBox() const { return w_.floorBox_; }
    RadioGroup* TileSizeChoice() const { return w_.tileSizeChoice_; }
    DropDownList* PlatesList() const { return w_.platesList_; }
    QLabel* PlatesLabel() const { return w_.platesLabel_; }
    PaletteStrip* PaletteSwatches() const { return w_.paletteStrip_; }

    // The colour groups.
    ColorPanel* Panel(ColorGroup group) const { return Group(group).panel; }
    QLabel* Label(ColorGroup group) const { return Group(group).label; }
    NumericControl& Channel(ColorGroup group, int channel) const {
        return Group(group).channels.at(static_cast<size_t>(channel));
    }
    Button* Brighten(ColorGroup group) const { return Group(group).brighten; }
    Button* Darken(ColorGroup group) const { return Group(group).darken; }

    ColorPanel* BrickPanel() const { return Panel(ColorGroup::Brick); }
    ColorPanel* MortarPanel() const { return Panel(ColorGroup::Mortar); }
    ColorPanel* PlatePanel() const { return Panel(ColorGroup::Plate); }
    ColorPanel* SeamPanel() const { return Panel(ColorGroup::Seam); }
    QLabel* BrickLabel() const { return Label(ColorGroup::Brick); }
    QLabel* MortarLabel() const { return Label(ColorGroup::Mortar); }
    QLabel* PlateLabel() const { return Label(ColorGroup::Plate); }
    QLabel* SeamLabel() const { return Label(ColorGroup::Seam); }
    NumericControl& BrickRed() const { return Channel(ColorGroup::Brick, 0); }
    NumericControl& BrickGreen() const { return Channel(ColorGroup::Brick, 1); }
    NumericControl& BrickBlue() const { return Channel(ColorGroup::Brick, 2); }
    NumericControl& MortarRed() const { return Channel(ColorGroup::Mortar, 0); }
    NumericControl& MortarGreen() const { return Channel(ColorGroup::Mortar, 1); }
    NumericControl& MortarBlue() const { return Channel(ColorGroup::Mortar, 2); }
    NumericControl& PlateRed() const { return Channel(ColorGroup::Plate, 0); }
    NumericControl& PlateGreen() const { return Channel(ColorGroup::Plate, 1); }
    NumericControl& PlateBlue() const { return Channel(ColorGroup::Plate, 2); }
    NumericControl& SeamRed() const { return Channel(ColorGroup::Seam, 0); }
    NumericControl& SeamGreen() const { return Channel(ColorGroup::Seam, 1); }
    NumericControl& SeamBlue() const { return Channel(ColorGroup::Seam, 2); }
    Button* BrightenBrick() const { return Brighten(ColorGroup::Brick); }
    Button* BrightenMortar() const { return Brighten(ColorGroup::Mortar); }
    Button* BrightenPlate() const { return Brighten(ColorGroup::Plate); }
    Button* BrightenSeam() const { return Brighten(ColorGroup::Seam); }
    Button* DarkenBrick() const { return Darken(ColorGroup::Brick); }
    Button* DarkenMortar() const { return Darken(ColorGroup::Mortar); }
    Button* DarkenPlate() const { return Darken(ColorGroup::Plate); }
    Button* DarkenSeam() const { return Darken(ColorGroup::Seam); }
    Button* CopyFromBrick() const { return w_.copyFromBrick_; }
    Button* CopyFromPlate() const { return w_.copyFromPlate_; }

    NumericControl& MortarSize() const { return w_.mortarSize_; }
    NumericControl& SeamSize() const { return w_.seamSize_; }
    QLabel* MortarSizeLabel() const { return w_.mortarSizeLabel_; }
    QLabel* SeamSizeLabel() const { return w_.seamSizeLabel_; }

    // The thirteen factor controls and their labels, in the order of kFactors.
    std::array<NumericControl, 13>& Factors() const { return w_.factors_; }
    std::array<QLabel*, 13>& FactorLabels() const { return w_.factorLabels_; }
    NumericControl& Factor(int16_t TileParameters::*field) const {
        for (size_t i = 0; i < kFactors.size(); ++i) {
            if (kFactors[i].Field == field) return w_.factors_[i];
        }
        throw std::out_of_range("no such factor");
    }

    QAction* Action(CommandId command) const {
        return w_.actions_.at(static_cast<size_t>(command));
    }
    // The items of a command's submenu of choices, in menu order.
    QList<QAction*> Choices(CommandId command) const {
        return w_.choices_.at(static_cast<size_t>(command))->actions();
    }
    QLabel* SeedLabel() const { return w_.seedLabel_; }
    // View > Map's window; null until first opened.
    MapWindow* Map() const { return w_.mapWindow_; }
    MaterialDialog* Material() const { return w_.materialDialog_; }
    QLabel* TileSizeLabel() const { return w_.tileSizeLabel_; }
    QLabel* PresetLabel() const { return w_.presetLabel_; }

  private:
    MainWindow::ColorGroupControls& Group(ColorGroup group) const { return w_.Group(group); }

    MainWindow& w_;
};

inline WindowProbe Ui(const MainWindow& window) {
    return WindowProbe(const_cast<MainWindow&>(window));
}

}  // namespace tessarine
