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
#include "model/palette.h"

namespace tessarine {

class MainWindow;
class MapWindow;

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

struct Command {
    CommandId Id;
    CommandPlace Place = CommandPlace::MenuBar;
    const char* Menu = nullptr;  // the menu's title, with its Alt letter; for the menu bar
    const char* Text = nullptr;  // the item
    std::array<const char*, 2> Keys = {};  // up to two shortcuts, as QKeySequence reads them
    KeyHandling Handling = KeyHandling::MenuOnly;
    const char* Help = nullptr;  // the help line's text; null for the item without its "…"
    bool SeparatorBefore = false;
    bool Checkable = false;  // a switch: Run reads the action's check mark
    void (MainWindow::*Run)() = nullptr;
    void (MapWindow::*RunInMap)() = nullptr;
    // A submenu of exclusive choices in place of one item, Run then unused: the values offered,
    // each item's text ("%1" stands for the value), and what choosing one runs. The window
    // checks the item of the value its document holds, or none.
    std::span<const int32_t> Choices = {};
    const char* ChoiceText = nullptr;
    void (MainWindow::*Choose)(int32_t) = nullptr;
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
