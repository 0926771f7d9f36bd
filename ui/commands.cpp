/*
 * Keeps the program's commands in one constant table, with the lookups that read it and the mouse
 * clicks of the wall view. An entry ties an id to its place, text, keys and callbacks: those shown
 * in the map toolbar act on the map through RunInMap, the others on the window through Run, or
 * through Choose where a value is picked. The table holds no state of its own. A toggle reads the
 * present value and sets its opposite, and the enabled and checked callbacks ask the window or the
 * map anew at each call.
 */
#include "ui/commands.h"

#include <QStringList>

#include "ui/program_name.h"

namespace tessarine {

namespace {

using K = KeyHandling;
using P = CommandPlace;
using W = WindowCommands;
using M = MapCommands;

// Shared by "No palette" and "Export palette…", which have nothing to work on while the palette is
// empty. The session is looked up at each call, so the answer follows whichever document is
// current then.
bool HasPalette(const W& w) {
    return !w.CurrentSession().Doc().Palette.empty();
}

// The mode is a template argument, so each use in the table is a plain function with nothing to
// capture. At most one of the three dither entries is checked at a time, since the document holds
// a single mode. Those entries name their mode here but take their label from kDitherModes by
// index: None from 0, Bayer4 from 1, Bayer8 from 2. A change in the order of kDitherModes must be
// followed there, or a label would stand beside the wrong mode.
template <DitherMode mode>
bool DitherIs(const W& w) {
    return w.CurrentSession().Doc().Dither == mode;
}

// The same pattern for the three looks, but asked of the map, the only object that the toolbar's
// callbacks are given. After ChooseLook the check mark moves only as far as ShownLook reports the
// new look.
template <Look look>
bool LookIs(const M& m) {
    return m.ShownLook() == look;
}

}  // namespace

// Not "&Edit": Alt+E belongs to the "Export tiles" button.
const std::array<Command, kCommandCount> kCommands{{
    {.Id = CommandId::SavePreset,
     .Menu = "&File",
     .Text = "Save preset",
     .Keys = {"Ctrl+S"},
     .Handling = K::Classic,
     .Run = [](W& w) { w.SaveDocumentAsPreset(); }},
    {.Id = CommandId::ExportTiles,
     .Menu = "&File",
     .Text = "Export tiles",
     .Keys = {"Alt+E"},
     .Run = [](W& w) { w.ExportTiles(); }},
    {.Id = CommandId::ExportTilesAs,
     .Menu = "&File",
     .Text = "Export tiles as…",
     .Run = [](W& w) { w.ExportTilesAs(); }},
    {.Id = CommandId::ExportTileset,
     .Menu = "&File",
     .Text = "Export tileset…",
     .Keys = {"Ctrl+Shift+E"},
     .Handling = K::Exact,
     .Run = [](W& w) { w.ExportTileset(); }},
    {.Id = CommandId::OpenPainting,
     .Menu = "&File",
     .Text = "Open painting…",
     .Run = [](W& w) { w.OpenPainting(); }},
    {.Id = CommandId::ClosePainting,
     .Menu = "&File",
     .Text = "Close painting (the sample dungeon again)",
     .Run = [](W& w) { w.ClosePainting(); },
     .Enabled = [](const W& w) { return !w.CurrentSession().Painting().isEmpty(); }},
    {.Id = CommandId::OpenDataFolder,
     .Menu = "&File",
     .Text = "Open data folder",
     .Keys = {"Ctrl+O"},
     .Handling = K::Classic,
     .Run = [](W& w) { w.OpenDataFolder(); }},
    {.Id = CommandId::OpenFolderAfterExport,
     .Menu = "&File",
     .Text = "Open the folder after export",
     .Checkable = true,
     .Run = [](W& w) { w.SetOpenFolderAfterExport(!w.OpensFolderAfterExport()); },
     .Checked = [](const W& w) { return w.OpensFolderAfterExport(); }},
    {.Id = CommandId::Quit,
     .Menu = "&File",
     .Text = "Quit",
     .Keys = {"Ctrl+Q"},
     .Handling = K::Classic,
     .SeparatorBefore = true,
     .Run = [](W& w) { w.Quit(); }},
    {.Id = CommandId::Undo,
     .Menu = "Ed&it",
     .Text = "Undo",
     .Keys = {"Ctrl+Z"},
     .Handling = K::Exact,
     .Run = [](W& w) { w.Undo(); },
     .Enabled = [](const W& w) { return w.CanUndo(); }},
    {.Id = CommandId::Redo,
     .Menu = "Ed&it",
     .Text = "Redo",
     .Keys = {"Ctrl+Y", "Ctrl+Shift+Z"},
     .Handling = K::Exact,
     .Run = [](W& w) { w.Redo(); },
     .Enabled = [](const W& w) { return w.CanRedo(); }},
    {.Id = CommandId::DefaultBrickLayout,
     .Menu = "Ed&it",
     .Text = "Default brick layout",
     .Keys = {"Ctrl+R"},
     .Handling = K::Classic,
     .SeparatorBefore = true,
     .Run = [](W& w) { w.DefaultBrickLayout(); }},
    {.Id = CommandId::ResetToDefaults,
     .Menu = "Ed&it",
     .Text = "Reset to defaults",
     .Run = [](W& w) { w.ResetDocument(); }},
    {.Id = CommandId::TileSize,
     .Menu = "Ed&it",
     .Text = "Tile size",
     .SeparatorBefore = true,
     .Choices = kOfferedTileSizes,
     .ChoiceText = "%1 x %1",
     .Choose = [](W& w, int32_t size) { w.ChooseTileSize(size); }},
    {.Id = CommandId::BevelSteepness,
     .Menu = "Ed&it",
     .Text = "Bevel steepness…",
     .Run = [](W& w) { w.AskBevelSteepness(); }},
    {.Id = CommandId::Material,
     .Menu = "Ed&it",
     .Text = "Material…",
     .Keys = {"Ctrl+Shift+M"},
     .Handling = K::Exact,
     .Help = "Material: what the wall and the floor are made of",
     .Run = [](W& w) { w.ShowMaterialDialog(); }},
    {.Id = CommandId::NewNoise,
     .Menu = "&Noise",
     .Text = "Create tiles",
     .Keys = {"F5"},
     .Handling = K::Classic,
     .Help = "Create tiles (new noise)",
     .Run = [](W& w) { w.NewNoise(); }},
    {.Id = CommandId::KeepNoise,
     .Menu = "&Noise",
     .Text = "Keep noise while editing",
     .Keys = {"Ctrl+K"},
     .Handling = K::Exact,
     .Checkable = true,
     .Run = [](W& w) { w.SetKeepNoise(!w.CurrentSession().KeepNoise()); },
     .Checked = [](const W& w) { return w.CurrentSession().KeepNoise(); }},
    {.Id = CommandId::NoiseSeed,
     .Menu = "&Noise",
     .Text = "Noise seed…",
     .Keys = {"Ctrl+Shift+K"},
     .Handling = K::Exact,
     .Run = [](W& w) { w.AskNoiseSeed(); }},
    {.Id = CommandId::Variation,
     .Menu = "&Noise",
     .Text = "Variation…",
     .Run = [](W& w) { w.AskVariation(); }},
    {.Id = CommandId::LoadPalette,
     .Menu = "&Palette",
     .Text = "Load palette…",
     .Run = [](W& w) { w.LoadPalette(); }},
    {.Id = CommandId::NoPalette,
     .Menu = "&Palette",
     .Text = "No palette",
     .Run = [](W& w) { w.RemovePalette(); },
     .Enabled = HasPalette},
    {.Id = CommandId::DitherNone,
     .Menu = "&Palette",
     .Text = kDitherModes[0].Label,
     .SeparatorBefore = true,
     .Checkable = true,
     .Run = [](W& w) { w.ChooseDither(DitherMode::None); },
     .Checked = DitherIs<DitherMode::None>},
    {.Id = CommandId::DitherBayer4,
     .Menu = "&Palette",
     .Text = kDitherModes[1].Label,
     .Checkable = true,
     .Run = [](W& w) { w.ChooseDither(DitherMode::Bayer4); },
     .Checked = DitherIs<DitherMode::Bayer4>},
    {.Id = CommandId::DitherBayer8,
     .Menu = "&Palette",
     .Text = kDitherModes[2].Label,
     .Checkable = true,
     .Run = [](W& w) { w.ChooseDither(DitherMode::Bayer8); },
     .Checked = DitherIs<DitherMode::Bayer8>},
    {.Id = CommandId::ExportPalette,
     .Menu = "&Palette",
     .Text = "Export palette…",
     .SeparatorBefore = true,
     .Run = [](W& w) { w.ExportPalette(); },
     .Enabled = HasPalette},
    {.Id = CommandId::Map,
     .Menu = "&View",
     .Text = "Map",
     .Keys = {"Ctrl+M"},
     .Handling = K::Classic,
     .Run = [](W& w) { w.ShowMap(); }},
    {.Id = CommandId::KeyboardHelp,
     .Menu = "&Help",
     .Text = "Keyboard and mouse",
     .Run = [](W& w) { w.ShowKeyboardHelp(); }},
    {.Id = CommandId::FieldHelp,
     .Menu = "&Help",
     .Text = "Fields",
     .Run = [](W& w) { w.ShowFieldHelp(); }},
    {.Id = CommandId::About,
     .Menu = "&Help",
     .Text = kAboutTitle.data(),
     .Run = [](W& w) { w.ShowAbout(); }},
    // The list itself handles F2, as it handles Return and Delete; the menu shows the key.
    {.Id = CommandId::RenamePreset,
     .Place = P::PresetList,
     .Text = "Rename…",
     .Keys = {"F2"},
     .Run = [](W& w) { w.RenameSelectedPreset(); }},
    {.Id = CommandId::DuplicatePreset,
     .Place = P::PresetList,
     .Text = "Duplicate…",
     .Run = [](W& w) { w.DuplicateSelectedPreset(); }},
    // The map view handles its zoom keys and the map window Ctrl+G; the toolbar shows them.
    {.Id = CommandId::MapZoomOut,
     .Place = P::MapToolbar,
     .Text = "Zoom out",
     .Keys = {"Ctrl+-"},
     .RunInMap = [](M& m) { m.ZoomOut(); },
     .EnabledInMap = [](const M& m) { return m.CanZoomOut(); }},
    {.Id = CommandId::MapZoomIn,
     .Place = P::MapToolbar,
     .Text = "Zoom in",
     .Keys = {"Ctrl++"},
     .RunInMap = [](M& m) { m.ZoomIn(); },
     .EnabledInMap = [](const M& m) { return m.CanZoomIn(); }},
    {.Id = CommandId::MapGrid,
     .Place = P::MapToolbar,
     .Text = "Grid",
     .Keys = {"Ctrl+G"},
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = [](M& m) { m.ShowGrid(!m.GridShown()); },
     .CheckedInMap = [](const M& m) { return m.GridShown(); }},
    // The look the map and the tileset dialog start from, the document's own: one of three.
    {.Id = CommandId::MapLookClassic,
     .Place = P::MapToolbar,
     .Text = "Classic",
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = [](M& m) { m.ChooseLook(Look::Classic); },
     .CheckedInMap = LookIs<Look::Classic>},
    {.Id = CommandId::MapLookThreeQuarter,
     .Place = P::MapToolbar,
     .Text = "Three-quarter",
     .Checkable = true,
     .RunInMap = [](M& m) { m.ChooseLook(Look::ThreeQuarter); },
     .CheckedInMap = LookIs<Look::ThreeQuarter>},
    {.Id = CommandId::MapLookTopDown,
     .Place = P::MapToolbar,
     .Text = "Top-down",
     .Checkable = true,
     .RunInMap = [](M& m) { m.ChooseLook(Look::TopDown); },
     .CheckedInMap = LookIs<Look::TopDown>},
    {.Id = CommandId::MapKit,
     .Place = P::MapToolbar,
     .Text = "Kit…",
     .SeparatorBefore = true,
     .RunInMap = [](M& m) { m.ShowKitPanel(); }},
    // A light that follows the pointer, shading the map with the tiles' normal maps: what a
    // game's 2D lights make of Tileset_n.png, seen before it is exported.
    {.Id = CommandId::MapLight,
     .Place = P::MapToolbar,
     .Text = "Light",
     .Keys = {"Ctrl+L"},
     .SeparatorBefore = true,
     .Checkable = true,
     .RunInMap = [](M& m) { m.SetLight(!m.LightOn()); },
     .CheckedInMap = [](const M& m) { return m.LightOn(); }},
}};

// The id's number is the index, so the table must list its entries in the order of the CommandId
// enumerators: SavePreset stands first and must be 0, ExportTiles 1, ExportTilesAs 2. An entry put
// in the wrong place would answer for another command. The reference points into the constant
// table, so callers may keep it.
const Command& CommandOf(CommandId id) {
    // at() checks the range: a number past the table's end throws std::out_of_range instead of
    // reading beyond it.
    return kCommands.at(static_cast<size_t>(id));
}

// Gives the keys in the order the table lists them: Redo yields Ctrl+Y and then Ctrl+Shift+Z, Undo
// yields Ctrl+Z alone, and a command without keys, such as Variation, an empty list.
QList<QKeySequence> Shortcuts(const Command& command) {
    QList<QKeySequence> keys;
    for (const char* key : command.Keys) {
        // Unused key slots are null. They are skipped, as each would otherwise add an empty key
        // sequence to the list.
        if (key != nullptr) keys.append(QKeySequence(QString::fromLatin1(key)));
    }
    return keys;
}

// The way back from a document's mode to its menu entry, the reverse of what those entries' Run
// callbacks choose. A new mode needs a case here as well as an entry in the table; without the
// case it would be answered with DitherNone.
CommandId DitherCommand(DitherMode mode) {
    switch (mode) {
        case DitherMode::Bayer4:
            return CommandId::DitherBayer4;
        case DitherMode::Bayer8:
            return CommandId::DitherBayer8;
        case DitherMode::None:
            // Leaves the switch for the return below, which also serves a value that matches no
            // case, so that every path returns an id.
            break;
    }
    return CommandId::DitherNone;
}

// Ctrl must match both ways: a row without Ctrl does not answer a click made with it, nor the
// reverse. Other modifier keys are not passed in and so cannot change the result. If two rows had
// the same button and Ctrl state, the first would win.
std::optional<LayoutEdit> WallViewEdit(Qt::MouseButton button, bool ctrl) {
    for (const WallViewClick& click : kWallViewClicks) {
        if (click.Button == button && click.Ctrl == ctrl) return click.Edit;
    }
    // No row matches, so the click has no edit; the empty optional cannot be mistaken for one of
    // the LayoutEdit values.
    return std::nullopt;
}

// Built from the same rows that WallViewEdit searches, so a row added there brings both its action
// and its line of help, and the lines keep the order of the rows.
QString WallViewHint() {
    QStringList lines;
    for (const WallViewClick& click : kWallViewClicks)
        lines.append(QString::fromLatin1(click.Hint));
    // The break goes between lines only: three rows give two breaks and none at the end.
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tessarine
