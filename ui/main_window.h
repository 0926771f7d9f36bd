#pragma once

// The main window. It shows the document of one editing session (editor/session.h) and turns
// every widget event into a call of the session; the rules of an edit (its step, its noise,
// the preset it leaves changed) are the session's, and the window holds no part of the
// document, the history or the preset bookkeeping itself.
//
// One edit takes one path: a widget's handler calls Perform, which hands the operation to
// Session::Perform; when the session says the document is to be shown, ShowAndRender writes
// it into the controls (ShowDocument) and renders it into the three views (Regenerate). Undo
// and redo end in ShowAndRender too.
//
// The window is written in six files, one concern each: this class and the flow of an edit
// (main_window.cpp), the form and its controls (main_window_form.cpp), the menus, keys and
// noise commands (main_window_commands.cpp), presets, export and the data folder
// (main_window_files.cpp), the palette commands (main_window_palette.cpp), and the map
// window it feeds (main_window_map.cpp).
//
// Below the menu bar sits the form of kFormSize with every control at its classic place;
// the status bar under it shows the preset the document came from, the seed, the tile size in
// use and the palette.

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "editor/session.h"
#include "export/painting_files.h"
#include "map/variant_set.h"
#include "model/tile_parameters.h"
#include "presets/preset_session.h"
#include "presets/resume_file.h"
#include "render/random_source.h"
#include "render/tile_images.h"
#include "settings/colors_file.h"
#include "settings/data_folder.h"
#include "ui/background_export.h"
#include "ui/commands.h"
#include "ui/controls/color_panel.h"
#include "ui/controls/drop_down_list.h"
#include "ui/controls/list_box.h"
#include "ui/controls/numeric_control.h"
#include "ui/controls/palette_strip.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/tile_views.h"
#include "ui/user_dialogs.h"

class QAction;
class QActionGroup;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QShortcut;
class QScrollArea;

namespace tessarine {

class MapWindow;
class MaterialDialog;

class MainWindow : public QMainWindow, private WindowCommands {
    Q_OBJECT

  public:
    // The form's size, fixed: every control has its place in it.
    static constexpr QSize kFormSize{929, 785};

    // `folder` is where presets, tiles, "Colors.txt" and "Settings.txt" live; `dialogs` asks
    // the user; `seeds` gives the seed of every new noise, seeded from the clock here.
    MainWindow(UserDialogs& dialogs, const DataFolder& folder, RandomSource& seeds = SharedRandom(),
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where the data folder is and why, for the About box; the folder alone when not set.
    void SetDataFolderNote(const QString& note) { dataFolderNote_ = note; }

    // The threads an export runs on; 0: one per core the process may run on, but one left to
    // the window while an export runs in the background.
    void SetExportJobs(int32_t jobs) { exportJobs_ = jobs; }

    // Starts from the defaults instead of the document the last run left ("Resume.txt");
    // called before the first tick.
    void StartFresh() { resumeFile_.StartFresh(); }
    // The level to show once started (--painting), in place of the one the last run showed.
    void OpenPaintingAtStart(const QString& path) { paintingAtStart_ = path; }
    // The level painted elsewhere that the map window shows and the exports write; none for
    // the sample dungeon.
    const std::optional<PaintedLevel>& Painting() const { return painting_; }

    // Copies the starter presets of `starter_folder` into a preset folder that holds no preset
    // (presets/starter_presets.h) and lists them; says so in the status bar, or why not.
    void OfferStarterPresets(const QString& starter_folder);

    // The first tick of the start-up timer: the default colours, the first seed, the first
    // rendering. Public so tests can run it without an event loop.
    void FinishStartup();

    // Renders the document with its seed and repaints the three views; nothing before Ready.
    void Regenerate();
    void RefreshPresetList();
    // Reads the preset folder again when its presets changed behind the window's back (another
    // program or the file manager added, removed or renamed one), keeping the selected preset
    // selected while it is there. The folder is watched; the window's activation asks too.
    void FollowPresetFolder();

    // Sizes and places the window for a screen whose free area is `available`: centred, the
    // form at its full size where it fits, else the form in a scroll area and the window as
    // large as the area allows.
    void FitToScreen(const QRect& available);
    // The window with the whole form, the menu bar and the status bar shown.
    QSize FullSize() const;

    // The colour dialog for one colour group, as a click on its panel opens it.
    void ChooseGroupColor(ColorGroup group);
    // A mouse button pressed on the wall view, at a pixel of the view.
    void EditWallLayout(Qt::MouseButton button, bool ctrl, QPoint position);

    // The text of Help > "Keyboard and mouse", built from the command table.
    static QString KeyboardHelpText();

  signals:
    // A rendering of the document was shown in the views.
    void Rendered();
    // The map window was made, on its first opening, before it shows a document.
    void MapWindowCreated(tessarine::MapWindow* map);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A preset or palette file dropped on the window loads as Load and Load palette do.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // -- The commands (ui/commands.h): what the menus, keys and buttons run ------------------
    const Session& CurrentSession() const override { return session_; }
    bool OpensFolderAfterExport() const override { return openFolderAfterExport_; }
    bool CanUndo() const override;
    bool CanRedo() const override;
    void SaveDocumentAsPreset() override;
    void ExportTiles() override;
    void ExportTilesAs() override;
    void ExportTileset() override;
    // File > "Open painting…" and "Close painting" (ui/main_window_painting.cpp).
    void OpenPainting() override;
    void ClosePainting() override;
    void OpenDataFolder() override;
    // File > "Open the folder after export": whether an export hands its folder to the
    // desktop's file manager. On by default; kept in "Settings.txt".
    void SetOpenFolderAfterExport(bool on) override;
    void Quit() override;
    void Undo() override;
    void Redo() override;
    void DefaultBrickLayout() override;
    void ResetDocument() override;
    void ChooseTileSize(int32_t size) override;
    void AskBevelSteepness() override;
    // Edit > "Material…": the dialog of the wall's and the floor's materials.
    void ShowMaterialDialog() override;
    void NewNoise() override;
    void SetKeepNoise(bool on) override;
    void AskNoiseSeed() override;
    void AskVariation() override;
    void LoadPalette() override;
    void RemovePalette() override;
    void ChooseDither(DitherMode mode) override;
    void ExportPalette() override;
    void ShowMap() override;
    void ShowKeyboardHelp() override;
    void ShowFieldHelp() override;
    void ShowAbout() override;
    void RenameSelectedPreset() override;
    void DuplicateSelectedPreset() override;
    // The preset list's buttons and keys: Load (Return, a double click) and Delete.
    void LoadSelectedPreset();
    void DeleteSelectedPreset();
    // The switch has changed in the session: the status bar and the settings follow.
    void KeepNoiseChanged();
    // Every command's menu item shows what its Enabled and Checked say now.
    void RefreshCommands();
    void RunCommand(const Command& command);
    // Tests reach the controls through their own accessors (tests/support/window_probe.h), so
    // a change inside the window touches that one place.
    friend class WindowProbe;

    // Handles a drag over one of the window's controls as over the window; false for any
    // other event, which goes on its way.
    bool TakeDragOverControl(QObject* watched, QEvent* event);

    // The controls of one colour group: the panel and its caption, the three channels, the
    // brighten and darken buttons.
    struct ColorGroupControls {
        ColorPanel* panel = nullptr;
        QLabel* label = nullptr;
        std::array<NumericControl, 3> channels{};
        Button* brighten = nullptr;
        Button* darken = nullptr;
    };
    // The wall's or the floor's group box: two colour groups, a size between them, a copy
    // button, and its factors.
    struct MaterialDescription;

    using Change = Session::Change;
    using Operation = Session::Operation;

    // -- Start-up and close (main_window.cpp) --
    void StartUp();
    void SaveCustomColors();
    // The document the last run left, when there is one and "--fresh" was not given; a file
    // that cannot be used is reported and the defaults stay.
    void ResumeSession();
    // What the next run resumes, unless ResumeFile::Save declines.
    void SaveSession();

    // -- The form (main_window_form.cpp) --
    // The form, each of its parts at its fixed place, created in tab order.
    void CreateForm();
    void CreateViews();
    void CreatePresetsBox();
    void CreateButtons();
    void CreateMaterials();
    void CreateTileSizeChoice();
    void CreateMaterial(const MaterialDescription& material);
    void CreateColorGroup(QWidget* box, ColorGroup group, int panel_top, const QString& caption);
    void CreateStatusBar();
    void CreateExportProgress();
    // The preset list's context menu: Rename… and Duplicate… of the preset under the pointer.
    void CreatePresetMenu();
    void SetHints();
    // The tooltips of every field and view from ui/field_help.h, after the hints.
    void SetFieldHelps();
    // Wires a numeric control: typing, the arrows and the end of editing each become the
    // operation `set` with the control's value; `value` reads the value in use.
    void ConnectNumeric(NumericControl& control, const QString& step_name,
                        std::function<void(Document&, int32_t)> set,
                        std::function<int32_t(const Document&)> value, IntRange range,
                        std::function<void(Document&)> refused = nullptr);
    ColorGroupControls& Group(ColorGroup group);

    // -- Menus and keys (main_window_commands.cpp) --
    // One shortcut the key preview handles, taken from the command table once: reading a key
    // sequence from its text at every key press would cost more than the rest of the preview.
    struct PreviewedKey {
        QKeyCombination combination;
        CommandId command;
        KeyHandling handling;
        // Whether a pressed key runs the command. Alt is never tested, Ctrl only where the
        // shortcut has it; Shift as the command's handling says.
        bool Matches(int key, Qt::KeyboardModifiers modifiers) const;
    };
    void CreateMenus();
    // A command's submenu of choices, one checkable item per value.
    void AddChoices(QMenu* menu, const Command& command);
    // Checks the item of a submenu of choices that offers `value`, or none.
    void ShowChoice(CommandId command, int32_t value);
    // Handles a key before the focused control sees it. True when the control must not get
    // it too (keys a line edit would otherwise act on a second time, such as Ctrl+Z).
    bool PreviewKey(int key, Qt::KeyboardModifiers modifiers);

    // -- The flow of an edit (main_window.cpp) --
    // Session::Perform, then the controls show the document and the views are rendered when
    // the session says so; an error is shown, and the document stays as it was.
    void Perform(const QString& name, const Operation& operation, Change change = Change::Press,
                 const void* source = nullptr);
    // Shows the document in the controls and renders it: every step, undo and redo end here.
    void ShowAndRender();
    // Writes the document into every control, the one being typed into excepted.
    void ShowDocument();
    void ShowStatus();
    // The preset the document came from, elided to the label's width, and whether it changed.
    void ShowPresetLabel();
    // A whole number in `range` asked for in an input box, `current` in it; nothing when the
    // user cancels. Throws, naming `what` ("a variation"), for text that is no such number.
    std::optional<int32_t> AskWholeNumber(const QString& title, const QString& prompt,
                                          const QString& what, int32_t current, IntRange range);

    // -- The map window (main_window_map.cpp) --
    // The map window's size, remembered in "Settings.txt" when it changed.
    void RememberMapSize();

    // -- Files (main_window_files.cpp) --
    void SaveSettings();
    // Watches the preset folder, or the data folder until the preset folder is made.
    void WatchPresetFolder();
    // The preset selected in the list, when its file is still there; else nothing, and the
    // status bar says why.
    std::optional<QString> SelectedPreset();
    void PresetVanished(const QString& name);
    void OpenDroppedFile(const QString& path);
    // -- The painting (main_window_painting.cpp) --
    // Reads the level at `path` whole and shows it; a painting that cannot be read throws,
    // and the one shown before stays.
    void OpenPaintingFile(const QString& path);
    // The painting's file changed (saved again in Tiled): read again, or the status bar says
    // why not and the map keeps the painting it showed.
    void FollowPainting();
    void WatchPainting();
    // The painting of the session's file at start-up: the last run's, or --painting's.
    void RestorePainting();
    void LoadPaletteFile(const QString& path);
    // Rename or Duplicate: asks the new name and whether to replace a preset of that name,
    // then copies the selected preset, and selects the result.
    void CopyPreset(bool rename);
    // The name as entered for the copy of preset `name`, untrimmed as the preset library
    // takes it; nothing when the user cancels, enters no name or one that cannot take the
    // copy (said in the status bar), or keeps a preset of that name.
    std::optional<QString> AskPresetCopyName(const QString& name, bool rename);
    // Selects the preset of that name, the one of exactly that case first.
    void SelectPreset(const QString& name);
    // Renders the files the options ask for from the document and its seed, writes them into
    // `folder` as one set, opens the folder and says what was written.
    // An export with the dungeon's picture, which takes seconds, runs in the background
    // (StartBackgroundExport); a smaller one ends before a progress bar could be seen.
    void ExportInto(const QString& folder, const ExportOptions& options);
    // Exports a copy of the document on a thread of its own, the progress bar and its
    // Cancel button (or Esc) in the status bar while it runs.
    void StartBackgroundExport(const QString& folder, const ExportOptions& options);
    void EndBackgroundExport(const QString& folder, const ExportOutcome& outcome);
    // Says what an export wrote, and opens its folder when the user asked for that.
    void ReportExport(const QString& folder, const QStringList& names,
                      const std::vector<ReplacedLink>& links, const QStringList& notices);

    // A message in the status bar about what an action did.
    void ShowInStatusBar(const QString& message);
    // Runs one user action; an error ends it and is shown. True when it ran to its end.
    bool RunAction(const std::function<void()>& action);

    // -- State --
    UserDialogs& dialogs_;
    DataFolder folder_;
    QString dataFolderNote_;
    // The document, its history, the noise and the preset it came from. Ready once the
    // start-up timer has fired: until then nothing is rendered, and an edit draws no new
    // noise. The keep-noise switch is saved in "Settings.txt".
    Session session_;
    // "Resume.txt": read at the first tick, written when the window closes.
    // The preset files with the session's bookkeeping.
    PresetSession presets_{session_, folder_};
    ResumeFile resumeFile_;
    // The map window's size when it was last closed, saved in "Settings.txt"; none before.
    std::optional<QSize> mapWindowSize_;
    // Whether an export opens its folder; saved in "Settings.txt".
    bool openFolderAfterExport_ = true;
    int32_t exportJobs_ = 0;
    // The export running in the background, if any; its thread ends before the window's
    // other members are destroyed.
    BackgroundExport* backgroundExport_ = nullptr;
    // Tells the window when the preset folder changes.
    QFileSystemWatcher* presetWatcher_ = nullptr;
    // The painting shown, read from the session's painting file; its file and folder watched.
    std::optional<PaintedLevel> painting_;
    QFileSystemWatcher* paintingWatcher_ = nullptr;
    QString paintingAtStart_;
    QString paintingFolder_;  // where "Open painting…" opens: the last painting's folder
    ColorsFile colorsFile_{folder_};
    // The document's rendered variants: the views show variant 1 in its own colours, and the
    // map window takes every variant it shows from the same set.
    VariantSet variants_;
    // The edit whose typing is being handled: ShowDocument leaves its text as typed, and the
    // views are painted in the edit's own painting pass.
    const QWidget* typedInto_ = nullptr;
    // What the export dialogs offer next: the last choice of this run, also one that failed.
    // The tileset dialog's is kept in Settings.txt once made (tilesetRemembered_); until then
    // it is what the map window shows: its variants and its dungeon.
    TilesExportChoice tilesExport_;
    TilesetExportChoice tilesetExport_;
    bool tilesetRemembered_ = false;
    // Where the palette file dialogs open: the data folder, then the last palette's folder.
    QString paletteFolder_;
    // Key preview: the one key event being handled, so its way up through the parents does
    // not trigger the shortcut again.
    const QEvent* previewedKey_ = nullptr;
    const QObject* previewedAt_ = nullptr;
    QTimer startTimer_;

    // -- Controls --
    QWidget* form_ = nullptr;  // every control below lives in it, at the place the layout gives
    TileZoomView* wallView_ = nullptr;
    TileZoomView* floorView_ = nullptr;
    RoomPreviewView* roomView_ = nullptr;
    QGroupBox* presetsBox_ = nullptr;
    ListBox* presetList_ = nullptr;
    QMenu* presetMenu_ = nullptr;  // the list's context menu: Rename…, Duplicate…
    Button* loadButton_ = nullptr;
    Button* saveButton_ = nullptr;
    Button* deleteButton_ = nullptr;
    Button* resetButton_ = nullptr;
    Button* createTilesButton_ = nullptr;
    Button* exportButton_ = nullptr;
    QGroupBox* wallBox_ = nullptr;
    QGroupBox* floorBox_ = nullptr;
    RadioGroup* tileSizeChoice_ = nullptr;
    std::array<ColorGroupControls, 4> colorGroups_{};  // in the order of ColorGroup
    NumericControl mortarSize_{};
    NumericControl seamSize_{};
    QLabel* mortarSizeLabel_ = nullptr;
    PaletteStrip* paletteStrip_ = nullptr;
    QLabel* presetLabel_ = nullptr;
    // A background export's files made of the set's files, and its Cancel button; shown
    // while it runs.
    QProgressBar* exportProgress_ = nullptr;
    QPushButton* cancelExport_ = nullptr;
    QShortcut* cancelExportKey_ = nullptr;  // Esc
    QLabel* seamSizeLabel_ = nullptr;
    Button* copyFromBrick_ = nullptr;
    Button* copyFromPlate_ = nullptr;
    DropDownList* platesList_ = nullptr;
    QLabel* platesLabel_ = nullptr;
    // The factor controls and their labels, in the order of kFactors.
    std::array<NumericControl, kFactors.size()> factors_{};
    std::array<QLabel*, kFactors.size()> factorLabels_{};
    std::array<QAction*, kCommandCount> actions_{};       // a submenu's own entry for choices
    std::array<QActionGroup*, kCommandCount> choices_{};  // the items of a submenu of choices
    std::vector<PreviewedKey> previewedKeys_;  // the command table's shortcuts, in its order
    QLabel* seedLabel_ = nullptr;
    QLabel* tileSizeLabel_ = nullptr;
    // The scroll area the form sits in on a screen too small for it; null otherwise.
    QScrollArea* scrollArea_ = nullptr;
    // Made when first opened; a window of its own, hidden when closed.
    MapWindow* mapWindow_ = nullptr;
    MaterialDialog* materialDialog_ = nullptr;  // made when first asked for
};

}  // namespace tessarine
