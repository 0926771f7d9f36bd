#pragma once

// The main window. It owns all state of a running Tessarine: the parameters and the brick
// and plate layouts, the four images, and the three flags that tame the nested change
// handlers. Its handlers only wire controls to the model, the renderers and the files.
//
// Where a value lives: the tile size, layers, mortar and seam sizes, plate count and the four
// colours are program state (Tile.Params); the thirteen shading factors live in their
// up-down controls and are read from there at every rendering.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>

#include "model/tile_state.h"
#include "presets/custom_colors.h"
#include "presets/editor_state.h"
#include "presets/program_folders.h"
#include "render/random_source.h"
#include "render/tile_images.h"
#include "ui/controls/color_panel.h"
#include "ui/controls/drop_down_list.h"
#include "ui/controls/list_box.h"
#include "ui/controls/numeric_control.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/radio_group.h"
#include "ui/user_dialogs.h"

class QGroupBox;
class QLabel;

namespace tessarine {

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // `folders` is where presets, tiles and "Colors.txt" live; `dialogs` asks the user;
    // `random` is the noise source, seeded from the clock here.
    TForm1(UserDialogs& dialogs, const ProgramFolders& folders,
           RandomSource& random = SharedRandom(), QWidget* parent = nullptr);
    ~TForm1() override;

    // -- State --------------------------------------------------------------------------
    ProgramFolders Folders;
    TileState Tile;  // factor fields unused: the factors are the up-downs' positions
    TileImages Tiles;
    Bitmap PreviewBitmap;
    CustomColors CustomColorList;
    bool SyncingControls = false;
    bool HoldRegeneration = false;
    bool Ready() const { return Tag == 1; }
    int Tag = 0;  // 1 once the first timer tick has run

    // How many regenerations actually rendered; for tests and diagnostics.
    int RegenerationCount() const { return regenerations_; }

    // Every parameter as a renderer or the preset writer sees it now: program state plus the
    // factor positions of the controls.
    TileParameters CurrentParameters() const;
    // The whole state as the controls show it, for the preset loader and writer.
    EditorState CaptureEditorState() const;

    // -- Operations -----------------------------------------------------------------------
    void Regenerate();
    void SyncColorGroup(int group);
    void RefreshPresetList();

    // -- Handlers (public so tests can call those that have no widget of their own) ------
    void Timer1Timer();
    void CreateTiles_ButtonClick();
    void TileSize_RadioGroupClick();
    void MortarSize_EditChange();
    void MortarSize_UpDownClick();
    void SeamSize_EditChange();
    void SeamSize_UpDownClick();
    void Plates_ComboBoxChange();
    void FactorChange();
    void Reset_ButtonClick();
    void Zoom1_PaintboxMouseDown(Qt::MouseButton button, bool ctrl, QPoint position);
    void BrickColorR_EditChange();
    void BrickColor_PanelClick();
    void DarkenBrick_ButtonClick();
    void CopyFromBrick_ButtonClick();
    void CopyFromPlate_ButtonClick();
    void Load_ButtonClick();
    void Save_ButtonClick();
    void Delete_ButtonClick();
    void Export_ButtonClick();
    void OpenProgramFolder();
    void ResetBrickLayoutOnly();
    // Returns whether the key was one of the window's shortcuts; the key goes on to the
    // focused control either way.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // -- Controls -------------------------------------------------------------------------
    PaintBox* Zoom1_PaintBox;
    PaintBox* Zoom2_PaintBox;
    PaintBox* Preview_PaintBox;
    QGroupBox* Presets_GroupBox;
    ListBox* Presets_ListBox;
    Button* Load_Button;
    Button* Save_Button;
    Button* Delete_Button;
    Button* Reset_Button;
    Button* CreateTiles_Button;
    Button* Export_Button;
    QGroupBox* Wall_GroupBox;
    QGroupBox* Floor_GroupBox;
    RadioGroup* TileSize_RadioGroup;

    ColorPanel* BrickColor_Panel;
    ColorPanel* MortarColor_Panel;
    ColorPanel* PlateColor_Panel;
    ColorPanel* SeamColor_Panel;
    QLabel* BaseColor_Label;
    QLabel* MortarColor_Label;
    QLabel* Plate_Label;
    QLabel* SeamColor_Label;
    NumericControl BrickColorR, BrickColorG, BrickColorB;
    NumericControl MortarColorR, MortarColorG, MortarColorB;
    NumericControl PlateColorR, PlateColorG, PlateColorB;
    NumericControl SeamColorR, SeamColorG, SeamColorB;
    Button* BrightenBrick_Button;
    Button* DarkenBrick_Button;
    Button* BrightenMortar_Button;
    Button* DarkenMortar_Button;
    Button* BrightenPlate_Button;
    Button* DarkenPlate_Button;
    Button* BrightenSeam_Button;
    Button* DarkenSeam_Button;
    Button* CopyFromBrick_Button;
    Button* CopyFromPlate_Button;

    NumericControl MortarSize;
    NumericControl SeamSize;
    QLabel* MortarSize_Label;
    QLabel* SeamSize_Label;
    DropDownList* Plates_ComboBox;
    QLabel* Plates_Label;

    // The thirteen factor controls, in the order of kFactors.
    std::array<NumericControl, 13> Factors;
    std::array<QLabel*, 13> FactorLabels;
    NumericControl& FactorControl(int16_t TileParameters::*field);

    QTimer Timer1;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ColorGroup {
        ColorPanel* panel;
        NumericControl* channels[3];
        TColor TileParameters::*color;
    };

    void FormCreate();
    void FormClose();
    void CreateControls();
    void CreateColorGroup(QWidget* box, int group, int panel_top, int channels_top,
                          const QString& caption, QLabel*& label, ColorPanel*& panel,
                          Button*& brighten, Button*& darken);
    void SetHints();
    ColorGroup& Group(int group);
    void ChannelChange(QObject* sender);
    void StepColorGroup(int group, int step);
    void CopyColorGroup(int from, int to);
    void LayoutReset();
    void ApplyEditorState(const EditorState& state);
    // Runs one user action; an error ends it and is shown. True when it ran to its end.
    bool RunAction(const std::function<void()>& action);
    void PaintZoom(QPainter& painter, const QImage& image, const PaintBox* box) const;

    UserDialogs& dialogs_;
    RandomSource& random_;
    std::array<ColorGroup, 4> groups_{};
    QImage wallImage_, floorImage_, previewImage_;
    int regenerations_ = 0;
    bool colorsFileUnread_ = false;  // "Colors.txt" was there at start-up but could not be read
    // Key preview: the one key event being handled, so its way up through the parents does
    // not trigger the shortcut again.
    const QEvent* previewedKey_ = nullptr;
    const QObject* previewedAt_ = nullptr;
};

}  // namespace tessarine
