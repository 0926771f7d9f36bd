#include "ui/commands.h"

#include <QStringList>

#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/program_name.h"

namespace tessarine {

namespace {

using K = KeyHandling;
using P = CommandPlace;
using W = MainWindow;
using M = MapWindow;

}  // namespace

// Not "&Edit": Alt+E belongs to the "Export tiles" button.
const std::array<Command, kCommandCount> kCommands{{
    {.Id = CommandId::SavePreset,
     .Menu = "&File",
     .Text = "Save preset",
     .Keys = {"Ctrl+S"},
     .Handling = K::Classic,
     .Run = &W::SavePreset},
    {.Id = CommandId::ExportTiles,
     .Menu = "&File",
     .Text = "Export tiles",
     .Keys = {"Alt+E"},
     .Run = &W::ExportTiles},
    {.Id = CommandId::ExportTilesAs,
     .Menu = "&File",
     .Text = "Export tiles as…",
     .Run = &W::ExportTilesAs},
    {.Id = CommandId::ExportTileset,
     .Menu = "&File",
     .Text = "Export tileset…",
     .Keys = {"Ctrl+Shift+E"},
     .Handling = K::Exact,
     .Run = &W::ExportTileset},
    {.Id = CommandId::OpenPainting,
     .Menu = "&File",
     .Text = "Open painting…",
     .Run = &W::OpenPainting},
    {.Id = CommandId::ClosePainting,
     .Menu = "&File",
     .Text = "Close painting (the sample dungeon again)",
     .Run = &W::ClosePainting},
    {.Id = CommandId::OpenDataFolder,
     .Menu = "&File",
     .Text = "Open data folder",
     .Keys = {"Ctrl+O"},
     .Handling = K::Classic,
     .Run = &W::OpenDataFolder},
    {.Id = CommandId::OpenFolderAfterExport,
     .Menu = "&File",
     .Text = "Open the folder after export",
     .Checkable = true,
     .Run = &W::ToggleOpenFolderAfterExport},
    {.Id = CommandId::Quit,
     .Menu = "&File",
     .Text = "Quit",
     .Keys = {"Ctrl+Q"},
     .Handling = K::Classic,
     .SeparatorBefore = true,
     .Run = &W::Quit},
    {.Id = CommandId::Undo,
     .Menu = "Ed&it",
     .Text = "Undo",
     .Keys = {"Ctrl+Z"},
     .Handling = K::Exact,
     .Run = &W::Undo},
    {.Id = CommandId::Redo,
     .Menu = "Ed&it",
     .Text = "Redo",
     .Keys = {"Ctrl+Y", "Ctrl+Shift+Z"},
     .Handling = K::Exact,
     .Run = &W::Redo},
    {.Id = CommandId::DefaultBrickLayout,
     .Menu = "Ed&it",
     .Text = "Default brick layout",
     .Keys = {"Ctrl+R"},
     .Handling = K::Classic,
     .SeparatorBefore = true,
     .Run = &W::DefaultBrickLayout},
    {.Id = CommandId::ResetToDefaults,
     .Menu = "Ed&it",
     .Text = "Reset to defaults",
     .Run = &W::ResetToDefaults},
    {.Id = CommandId::TileSize,
     .Menu = "Ed&it",
     .Text = "Tile size",
     .SeparatorBefore = true,
     .Choices = kOfferedTileSizes,
     .ChoiceText = "%1 x %1",
     .Choose = &W::ChooseTileSize},
    {.Id = CommandId::BevelSteepness,
     .Menu = "Ed&it",
     .Text = "Bevel steepness…",
     .Run = &W::AskBevelSteepness},
    {.Id = CommandId::NewNoise,
     .Menu = "&Noise",
     .Text = "Create tiles",
     .Keys = {"F5"},
     .Handling = K::Classic,
     .Help = "Create tiles (new noise)",
     .Run = &W::NewNoise},
    {.Id = CommandId::KeepNoise,
     .Menu = "&Noise",
     .Text = "Keep noise while editing",
     .Keys = {"Ctrl+K"},
     .Handling = K::Exact,
     .Checkable = true,
     .Run = &W::ToggleKeepNoise},
    {.Id = CommandId::NoiseSeed,
     .Menu = "&Noise",
     .Text = "Noise seed…",
     .Keys = {"Ctrl+Shift+K"},
     .Handling = K::Exact,
     .Run = &W::AskNoiseSeed},
    {.Id = CommandId::Variation, .Menu = "&Noise", .Text = "Variation…", .Run = &W::AskVariation},
    {.Id = CommandId::LoadPalette,
     .Menu = "&Palette",
     .Text = "Load palette…",
     .Run = &W::LoadPalette},
    {.Id = CommandId::NoPalette,
     .Menu = "&Palette",
     .Text = "No palette",
     .Run = &W::RemovePalette},
    {.Id = CommandId::DitherNone,
     .Menu = "&Palette",
     .Text = kDitherModes[0].Label,
     .SeparatorBefore = true,
     .Checkable = true,
     .Run = &W::DitherNone},
    {.Id = CommandId::DitherBayer4,
     .Menu = "&Palette",
     .Text = kDitherModes[1].Label,
     .Checkable = true,
     .Run = &W::DitherBayer4},
    {.Id = CommandId::DitherBayer8,
     .Menu = "&Palette",
     .Text = kDitherModes[2].Label,
     .Checkable = true,
     .Run = &W::DitherBayer8},
    {.Id = CommandId::ExportPalette,
     .Menu = "&Palette",
     .Text = "Export palette…",
     .SeparatorBefore = true,
     .Run = &W::ExportPalette},
    {.Id = CommandId::Map,
     .Menu = "&View",
     .Text = "Map",
     .Keys = {"Ctrl+M"},
     .Handling = K::Classic,
     .Run = &W::ShowMap},
    {.Id = CommandId::KeyboardHelp,
     .Menu = "&Help",
     .Text = "Keyboard and mouse",
     .Run = &W::ShowKeyboardHelp},
    {.Id = CommandId::FieldHelp, .Menu = "&Help", .Text = "Fields", .Run = &W::ShowFieldHelp},
    {.Id = CommandId::About, .Menu = "&Help", .Text = kAboutTitle.data(), .Run = &W::ShowAbout},
    // The list itself handles F2, as it handles Return and Delete; the menu shows the key.
    {.Id = CommandId::RenamePreset,
     .Place = P::PresetList,
     .Text = "Rename…",
     .Keys = {"F2"},
     .Run = &W::RenamePreset},
    {.Id = CommandId::DuplicatePreset,
     .Place = P::PresetList,
     .Text = "Duplicate…",
     .Run = &W::DuplicatePreset},
    // The map view handles its zoom keys and the map window Ctrl+G; the toolbar shows them.
    {.Id = CommandId::MapZoomOut,
     .Place = P::MapToolbar,
     .Text = "Zoom out",
     .Keys = {"Ctrl+-"},
     .RunInMap = &M::ZoomOut},
    {.Id = CommandId::MapZoomIn,
     .Place = P::MapToolbar,
     .Text = "Zoom in",
     .Keys = {"Ctrl++"},
     .RunInMap = &M::ZoomIn},
    {.Id = CommandId::MapGrid,
     .Place = P::MapToolbar,
     .Text = "Grid",
     .Keys = {"Ctrl+G"},
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = &M::ToggleGrid},
    // The look the map and the tileset dialog start from, the document's own: one of three.
    {.Id = CommandId::MapLookClassic,
     .Place = P::MapToolbar,
     .Text = "Classic",
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = &M::ChooseClassicLook},
    {.Id = CommandId::MapLookThreeQuarter,
     .Place = P::MapToolbar,
     .Text = "Three-quarter",
     .Checkable = true,
     .RunInMap = &M::ChooseThreeQuarterLook},
    {.Id = CommandId::MapLookTopDown,
     .Place = P::MapToolbar,
     .Text = "Top-down",
     .Checkable = true,
     .RunInMap = &M::ChooseTopDownLook},
    {.Id = CommandId::MapKit,
     .Place = P::MapToolbar,
     .Text = "Kit…",
     .SeparatorBefore = true,
     .RunInMap = &M::ShowKitPanel},
    // A light that follows the pointer, shading the map with the tiles' normal maps: what a
    // game's 2D lights make of Tileset_n.png, seen before it is exported.
    {.Id = CommandId::MapLight,
     .Place = P::MapToolbar,
     .Text = "Light",
     .Keys = {"Ctrl+L"},
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = &M::ToggleLight},
}};

const Command& CommandOf(CommandId id) {
    return kCommands.at(static_cast<size_t>(id));
}

QList<QKeySequence> Shortcuts(const Command& command) {
    QList<QKeySequence> keys;
    for (const char* key : command.Keys) {
        if (key != nullptr) keys.append(QKeySequence(QString::fromLatin1(key)));
    }
    return keys;
}

CommandId DitherCommand(DitherMode mode) {
    switch (mode) {
        case DitherMode::Bayer4:
            return CommandId::DitherBayer4;
        case DitherMode::Bayer8:
            return CommandId::DitherBayer8;
        case DitherMode::None:
            break;
    }
    return CommandId::DitherNone;
}

std::optional<LayoutEdit> WallViewEdit(Qt::MouseButton button, bool ctrl) {
    for (const WallViewClick& click : kWallViewClicks) {
        if (click.Button == button && click.Ctrl == ctrl) return click.Edit;
    }
    return std::nullopt;
}

QString WallViewHint() {
    QStringList lines;
    for (const WallViewClick& click : kWallViewClicks)
        lines.append(QString::fromLatin1(click.Hint));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tessarine
