#pragma once

// Every command of the window, written once: its menu, its text, its shortcuts, how the key
// preview handles them, the line Help > "Keyboard and mouse" shows for it, and what it runs.
// The menus, the key preview and the help text are all built from this table.

#include <array>
#include <cstdint>
#include <span>

#include "model/palette.h"

namespace tessarine {

class MainWindow;

enum class CommandId {
    SavePreset,
    ExportTiles,
    ExportTilesAs,
    ExportTileset,
    OpenDataFolder,
    Quit,
    Undo,
    Redo,
    DefaultBrickLayout,
    ResetToDefaults,
    TileSize,
    NewNoise,
    KeepNoise,
    NoiseSeed,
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
};
inline constexpr int kCommandCount = static_cast<int>(CommandId::About) + 1;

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
    const char* Menu;                 // the menu's title, with its Alt letter
    const char* Text;                 // the menu item
    std::array<const char*, 2> Keys;  // up to two shortcuts, as QKeySequence reads them
    KeyHandling Handling;
    const char* Help;  // the help line's text; null for the menu item without its "…"
    bool SeparatorBefore;
    bool Checkable;  // a switch: Run reads the action's check mark
    void (MainWindow::*Run)();
    // A submenu of exclusive choices in place of one item, Run then unused: the values offered,
    // each item's text ("%1" stands for the value), and what choosing one runs. The window
    // checks the item of the value its document holds, or none.
    std::span<const int32_t> Choices = {};
    const char* ChoiceText = nullptr;
    void (MainWindow::*Choose)(int32_t) = nullptr;
};

// In menu order; the menus come in the order of their first command.
extern const std::array<Command, kCommandCount> kCommands;

const Command& CommandOf(CommandId id);

// The Palette menu's item for a dither mode.
CommandId DitherCommand(DitherMode mode);

}  // namespace tessarine
