#pragma once

// The main window. It shows one document (editor/document.h) and turns every widget event
// into an operation on it; it never keeps a value of its own that the document does not hold.
// Two paths lead out of the document: ShowDocument writes it into the controls, Regenerate
// renders it into the three views. Every change goes through Perform, which records the step
// in the edit history, so undo and redo reach everything the user can change.
//
// Below the menu bar sits the form of 929 x 785 with every control at its classic place;
// the status bar under it shows the seed and the tile size in use.

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "editor/edit_history.h"
#include "render/random_source.h"
#include "render/tile_images.h"
#include "settings/custom_colors.h"
#include "settings/data_folder.h"
#include "ui/controls/color_panel.h"
#include "ui/controls/drop_down_list.h"
#include "ui/controls/list_box.h"
#include "ui/controls/numeric_control.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/radio_group.h"
#include "ui/user_dialogs.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollArea;

namespace tessarine {

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // `folders` is where presets, tiles, "Colors.txt" and "Settings.txt" live; `dialogs` asks
    // the user; `seeds` gives the seed of every new noise, seeded from the clock here.
    TForm1(UserDialogs& dialogs, const DataFolder& folders, RandomSource& seeds = SharedRandom(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    // -- State --------------------------------------------------------------------------
    // The data folder and the folders in it: presets, tiles, "Colors.txt", "Settings.txt".
    DataFolder Folders;
    // Where the data folder is and why, for the About box; the folder alone when empty.
    QString DataFolderNote;
    TileImages Tiles;
    // The room as the preview shows it, in the tiles' own colours.
    Bitmap PreviewBitmap() const;
    CustomColors CustomColorList;
    bool Ready() const { return Tag == 1; }
    int Tag = 0;  // 1 once the first timer tick has run

    // What the window shows and renders.
    const Document& Doc() const { return doc_; }
    EditHistory& History() { return history_; }

    // How many regenerations actually rendered; for tests and diagnostics.
    int RegenerationCount() const { return regenerations_; }

    // -- Operations -----------------------------------------------------------------------
    // Renders the document with its seed and repaints the three views; nothing before the
    // first tick.
    void Regenerate();
    void RefreshPresetList();

    // -- Handlers (public so tests can call those that have no widget of their own) ------
    void Timer1Timer();
    void CreateTiles_ButtonClick();
    void Reset_ButtonClick();
    void Zoom1_PaintboxMouseDown(Qt::MouseButton button, bool ctrl, QPoint position);
    void BrickColor_PanelClick(ColorGroup group);
    void Load_ButtonClick();
    void Save_ButtonClick();
    void Delete_ButtonClick();
    void Export_ButtonClick();
    void ExportTilesAs();
    void ExportTileset();
    void OpenProgramFolder();
    void ResetBrickLayoutOnly();
    void Undo();
    void Redo();
    void SetKeepNoise(bool on);
    void AskNoiseSeed();
    void ShowKeyboardHelp();
    void ShowAbout();

    // Sizes and places the window for a screen whose free area is `available`: centred, the
    // form at its full size where it fits, else the form in a scroll area and the window as
    // large as the area allows.
    void FitToScreen(const QRect& available);

    // -- Controls -------------------------------------------------------------------------
    // The form: every control below lives in it, at the place the layout gives it.
    QWidget* ClientArea;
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

    // -- Menu bar and status bar ----------------------------------------------------------
    QAction* SavePreset_Action;
    QAction* ExportTiles_Action;
    QAction* ExportTilesAs_Action;
    QAction* ExportTileset_Action;
    QAction* OpenProgramFolder_Action;
    QAction* Quit_Action;
    QAction* Undo_Action;
    QAction* Redo_Action;
    QAction* DefaultBrickLayout_Action;
    QAction* ResetToDefaults_Action;
    QAction* CreateTiles_Action;
    QAction* KeepNoise_Action;
    QAction* NoiseSeed_Action;
    QAction* KeyboardHelp_Action;
    QAction* About_Action;
    QLabel* Seed_Label;
    QLabel* TileSize_Label;
    // The scroll area the form sits in on a screen too small for it; null otherwise.
    QScrollArea* FormScrollArea = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ColorGroupControls {
        ColorPanel* panel;
        NumericControl* channels[3];
    };
    // Whether an edit renders anew: always (a button, a typed character), or only when it
    // changed the document (a mouse edit, a selector).
    enum class Rendering { Always, WhenChanged };
    using Operation = std::function<void(Document&)>;

    void FormCreate();
    void FormClose();
    void CreateControls();
    void CreateMenus();
    void CreateStatusBar();
    void CreateColorGroup(QWidget* box, ColorGroup group, int panel_top, int channels_top,
                          const QString& caption, QLabel*& label, ColorPanel*& panel,
                          Button*& brighten, Button*& darken);
    // Wires a numeric control: typing, the arrows and the end of editing each become the
    // operation `set` with the control's value; `value` reads the value in use.
    void ConnectNumeric(NumericControl& control, const QString& step_name,
                        std::function<void(Document&, int32_t)> set,
                        std::function<int32_t(const Document&)> value, IntRange range,
                        std::function<void(Document&)> refused = nullptr);
    void SetHints();
    ColorGroupControls& Group(ColorGroup group);

    // The one way the document changes: `operation` on a copy, recorded as one step when it
    // changed anything; then the controls show the document and the views are rendered.
    // Steps of one `run` (a run of typing) merge into one.
    void Perform(const QString& name, const Operation& operation,
                 Rendering rendering = Rendering::Always, int run = 0);
    // Makes `document` the one shown and rendered: every step, undo and redo end here.
    void ShowAndRender(const Document& document);
    // Writes the document into every control, the one being typed into excepted.
    void ShowDocument();
    void ShowStatus();
    // The run of typing into `edit`: the open one, or a new one when the last step came from
    // elsewhere.
    int TypingRun(const QWidget* edit);
    void EndTypingRun();
    void SaveSettings();
    // A message in the status bar about what an action did.
    void Say(const QString& message);
    void PresetVanished(const QString& name);
    // Renders the files the options ask for from the document and its seed, writes them into
    // `folder` as one set, opens the folder and says what was written.
    void ExportInto(const QString& folder, const ExportOptions& options);
    // The folder an export dialog's text names: a path without a folder above it lies in the
    // data folder, "~" is the home folder. Ends in "/".
    QString ExportFolder(const QString& entered) const;

    // Runs one user action; an error ends it and is shown. True when it ran to its end.
    bool RunAction(const std::function<void()>& action);
    // Handles a key before the focused control sees it. True when the control must not get
    // it too (keys a line edit would otherwise act on a second time, such as Ctrl+Z).
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void PaintZoom(QPainter& painter, const Bitmap& tile, QImage& image, const PaintBox* box) const;
    void PaintRoom(QPainter& painter);

    UserDialogs& dialogs_;
    RandomSource& seeds_;
    Document doc_;
    EditHistory history_;
    std::array<ColorGroupControls, 4> groups_{};
    // The tiles in the screen's pixel layout, which the room is composed from when it is
    // painted. Where a view cannot be painted straight onto the screen (a grab, a scaled
    // screen), it is drawn from these images; previewImage_ only looks at screenRoom_.
    TileImages screenTiles_;
    Bitmap screenRoom_;
    mutable QImage wallImage_, floorImage_;
    QImage previewImage_;
    int32_t shownTileSize_ = 0;
    int regenerations_ = 0;
    bool syncingControls_ = false;        // ShowDocument is writing the controls
    const QWidget* typedInto_ = nullptr;  // the edit whose typing is being handled
    const QWidget* runEdit_ = nullptr;    // the edit of the open typing run
    int run_ = 0;                         // the open typing run, 0 for none
    int lastRun_ = 0;
    // What the export dialogs offer next: the last choice of this run, also one that failed.
    TilesExportChoice tilesExport_;
    TilesetExportChoice tilesetExport_;
    bool colorsFileUnread_ = false;  // "Colors.txt" was there at start-up but could not be read
    // Key preview: the one key event being handled, so its way up through the parents does
    // not trigger the shortcut again.
    const QEvent* previewedKey_ = nullptr;
    const QObject* previewedAt_ = nullptr;
};

}  // namespace tessarine
