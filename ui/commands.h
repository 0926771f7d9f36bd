#pragma once

// Every command of the window, written once: where it is offered (a menu of the menu bar, the
// preset list's context menu or the map window's toolbar), its text, its shortcuts, how the
// key preview handles them, the line Help > "Keyboard and mouse" shows for it, and what it
// runs. The menus, the toolbar, the key preview and the help text are all built from this
// table, and so are the clicks on the enlarged wall tile (kWallViewClicks).

#include <QKeySequence>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "editor/document_operations.h"
#include "editor/session.h"
#include "model/kit_parameters.h"
#include "model/palette.h"

namespace tessarine {

enum class CommandId {
    SavePreset,
    ExportTiles,
    ExportTilesAs,
    ExportTileset,
    OpenPainting,
    ClosePainting,
    OpenDataFolder,
    OpenFolderAfterExport,
    Quit,
    Undo,
    Redo,
    DefaultBrickLayout,
    ResetToDefaults,
    TileSize,
    BevelSteepness,
    Material,
    NewNoise,
    KeepNoise,
    NoiseSeed,
    Variation,
    LoadPalette,
    NoPalette,
    DitherNone,
    DitherBayer4,
    DitherBayer8,
    ExportPalette,
    Map,
    KeyboardHelp,
    FieldHelp,
    About,
    RenamePreset,
    DuplicatePreset,
    MapZoomOut,
    MapZoomIn,
    MapGrid,
    MapLookClassic,
    MapLookThreeQuarter,
    MapLookTopDown,
    MapKit,
    MapLight,
};
inline constexpr int kCommandCount = static_cast<int>(CommandId::MapLight) + 1;

// Where a command is offered.
enum class CommandPlace {
    MenuBar,     // an item of the menu bar's menu `Menu`
    PresetList,  // an item of the preset list's context menu
    MapToolbar,  // a button of the map window's toolbar; RunInMap is what it runs
};

// How the window's key preview, which sees every key before the focused control does, treats
// a command's shortcuts.
enum class KeyHandling {
    // Shown in the menu; the key is handled elsewhere (Alt+E is the Export button's own key).
    MenuOnly,
    // The classic keys: Ctrl is tested and Shift is not (Ctrl+Shift+Q quits too), and the key
    // goes on to the focused control as well.
    Classic,
    // Shift is told apart, and the key stops at the window: a line edit would otherwise act
    // on Ctrl+Z a second time with its own undo.
    Exact,
};

// What the main window's commands act on: the session and the window's own choices, and what
// the window does for them. MainWindow is the one; its commands reach it through this alone,
// so the table needs neither window.
class WindowCommands {
  public:
    virtual const Session& CurrentSession() const = 0;
    virtual bool OpensFolderAfterExport() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;

    virtual void SaveDocumentAsPreset() = 0;
    virtual void ExportTiles() = 0;
    virtual void ExportTilesAs() = 0;
    virtual void ExportTileset() = 0;
    // File > "Open painting…" and "Close painting": a level painted in Tiled or LDtk in the
    // map window, or the sample dungeon again.
    virtual void OpenPainting() = 0;
    virtual void ClosePainting() = 0;
    virtual void OpenDataFolder() = 0;
    virtual void SetOpenFolderAfterExport(bool on) = 0;
    virtual void Quit() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void DefaultBrickLayout() = 0;
    virtual void ResetDocument() = 0;
    // A size from Edit > "Tile size", one of kOfferedTileSizes.
    virtual void ChooseTileSize(int32_t size) = 0;
    // Edit > "Bevel steepness…": how steeply the normal maps' bevels slope.
    virtual void AskBevelSteepness() = 0;
    virtual void ShowMaterialDialog() = 0;
    virtual void NewNoise() = 0;
    virtual void SetKeepNoise(bool on) = 0;
    virtual void AskNoiseSeed() = 0;
    virtual void AskVariation() = 0;
    virtual void LoadPalette() = 0;
    virtual void RemovePalette() = 0;
    virtual void ChooseDither(DitherMode mode) = 0;
    virtual void ExportPalette() = 0;
    // Opens the map window, or brings it to the front.
    virtual void ShowMap() = 0;
    virtual void ShowKeyboardHelp() = 0;
    // Help > "Fields": what every field changes, its unit, range and default.
    virtual void ShowFieldHelp() = 0;
    virtual void ShowAbout() = 0;
    // The selected preset under a new name, asked for as Save asks; Rename then removes the
    // old file.
    virtual void RenameSelectedPreset() = 0;
    virtual void DuplicateSelectedPreset() = 0;

  protected:
    ~WindowCommands() = default;
};

// What the map window's toolbar acts on.
class MapCommands {
  public:
    virtual bool CanZoomIn() const = 0;
    virtual bool CanZoomOut() const = 0;
    virtual bool GridShown() const = 0;
    virtual bool LightOn() const = 0;
    // The look the map is drawn in: the document's when it was last shown.
    virtual Look ShownLook() const = 0;

    virtual void ZoomOut() = 0;
    virtual void ZoomIn() = 0;
    virtual void ShowGrid(bool shown) = 0;
    // The document's look becomes `look`, as a step the main window performs.
    virtual void ChooseLook(Look look) = 0;
    // Opens the Kit panel, or brings it to the front.
    virtual void ShowKitPanel() = 0;
    // A point light following the pointer, shading the tiles with their normal maps.
    virtual void SetLight(bool on) = 0;

  protected:
    ~MapCommands() = default;
};

// A command: its place and text in the table, and what it runs and shows as functions of what
// it acts on. Enabled and Checked are asked again whenever the state they read may have
// changed; a menu item or button shows exactly what they answer, never a state set elsewhere.
struct Command {
    CommandId Id;
    CommandPlace Place = CommandPlace::MenuBar;
    const char* Menu = nullptr;  // the menu's title, with its Alt letter; for the menu bar
    const char* Text = nullptr;  // the item
    std::array<const char*, 2> Keys = {};  // up to two shortcuts, as QKeySequence reads them
    KeyHandling Handling = KeyHandling::MenuOnly;
    const char* Help = nullptr;  // the help line's text; null for the item without its "…"
    bool SeparatorBefore = false;
    bool Checkable = false;  // a switch or a choice: Checked says whether it is on
    // The main window's commands (the menu bar, the preset list's menu).
    void (*Run)(WindowCommands&) = nullptr;
    bool (*Enabled)(const WindowCommands&) = nullptr;  // null: always
    bool (*Checked)(const WindowCommands&) = nullptr;
    // The map window's toolbar.
    void (*RunInMap)(MapCommands&) = nullptr;
    bool (*EnabledInMap)(const MapCommands&) = nullptr;  // null: always
    bool (*CheckedInMap)(const MapCommands&) = nullptr;
    // A submenu of exclusive choices in place of one item, Run then unused: the values offered,
    // each item's text ("%1" stands for the value), and what choosing one runs. The window
    // checks the item of the value its document holds, or none.
    std::span<const int32_t> Choices = {};
    const char* ChoiceText = nullptr;
    void (*Choose)(WindowCommands&, int32_t) = nullptr;
};

// In the order of CommandId: the menu bar's in menu order (the menus come in the order of
// their first command), then the preset list's and the map window's, each in its own order.
extern const std::array<Command, kCommandCount> kCommands;

const Command& CommandOf(CommandId id);

// The shortcuts of a command, as the menus show them.
QList<QKeySequence> Shortcuts(const Command& command);

// A click on the enlarged wall tile: the button, whether Ctrl is held, the change it makes to
// the brick layout, the hint over the view and the line of Help > "Keyboard and mouse".
struct WallViewClick {
    Qt::MouseButton Button;
    bool Ctrl;
    LayoutEdit Edit;
    const char* Hint;
    const char* Help;
};
inline constexpr std::array<WallViewClick, 4> kWallViewClicks{{
    {Qt::LeftButton, false, LayoutEdit::NarrowBrick, "LMB on a brick to decrease width",
     "Left click on a brick: narrow it"},
    {Qt::RightButton, false, LayoutEdit::WidenBrick, "RMB on a brick to increase width",
     "Right click on a brick: widen it"},
    {Qt::LeftButton, true, LayoutEdit::RemoveJoint, "CTRL + LMB on a row to decrease brick count",
     "Ctrl + left click on a row: one brick fewer"},
    {Qt::RightButton, true, LayoutEdit::AddJoint, "CTRL + RMB on a row to increase brick count",
     "Ctrl + right click on a row: one brick more"},
}};

// The layout edit of a click on the wall tile; none for a button that edits nothing.
std::optional<LayoutEdit> WallViewEdit(Qt::MouseButton button, bool ctrl);

// The hint over the wall view: every click's hint, a line each.
QString WallViewHint();

// The Palette menu's item for a dither mode.
CommandId DitherCommand(DitherMode mode);

}  // namespace tessarine
