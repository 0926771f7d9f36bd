#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <stdexcept>

#include "export/export_plan.h"
#include "export/room_map.h"
#include "io/atomic_write.h"
#include "io/file_error.h"
#include "io/folders.h"
#include "io/number_text.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"
#include "render/screen_pixels.h"
#include "settings/settings_file.h"
#include "tessarine_version.h"
#include "ui/controls/look.h"

namespace tessarine {

namespace {

const QString kCaption = QStringLiteral("Tessarine");
const QString kRelease = QStringLiteral("- Release 1 (11-Apr-2020)");
constexpr int kPresetNameLength = 255;
constexpr int kSeedLength = 20;               // digits of the largest seed
constexpr TColor kOpaqueBlack = 0xFF000000u;  // black in the screen's pixel layout

const QString kSeedPrompt =
    QStringLiteral("Enter the noise seed, a whole number from 0 to 18446744073709551615");

}  // namespace

TForm1::TForm1(UserDialogs& dialogs, const DataFolder& folders, RandomSource& seeds,
               QWidget* parent)
    : QMainWindow(parent),
      Folders(folders),
      dialogs_(dialogs),
      seeds_(seeds),
      history_([this](const Document& document) { ShowAndRender(document); }) {
    CreateControls();
    CreateMenus();
    CreateStatusBar();
    FormCreate();
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // The controls are destroyed after this window's members; an edit losing its focus on the
    // way must not reach a handler any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------
// Start-up, the first tick, shutdown

void TForm1::FormCreate() {
    setWindowTitle(kCaption + kRelease);
    seeds_.SeedFromClock();

    // A "Colors.txt" that cannot be read must not keep the window from starting: the user
    // is told, and starts with no custom colours.
    const bool colors_read = RunAction([this] {
        if (QFileInfo(Folders.ColorsFile()).isFile()) {
            CustomColorList = CustomColors::Load(Folders.ColorsFile());
        }
    });
    colorsFileUnread_ = !colors_read;
    // Lines that are no colour are reported once, here, and never keep the dialog from
    // opening: their slots start empty.
    if (const QStringList problems = CustomColorList.Problems(Folders.ColorsFile());
        !problems.isEmpty()) {
        dialogs_.ShowError(this, problems.join(QLatin1Char('\n')));
    }
    RunAction([this] { RefreshPresetList(); });

    doc_ = StartupDocument();
    RunAction([this] { doc_.KeepNoise = ReadSettings(Folders.SettingsFile()).KeepNoise; });
    KeepNoise_Action->setChecked(doc_.KeepNoise);
    ShowDocument();
    screenRoom_.SetSize(Preview_PaintBox->width(), Preview_PaintBox->height());
    previewImage_ = QImage(reinterpret_cast<const uchar*>(screenRoom_.Row(0)), screenRoom_.Width(),
                           screenRoom_.Height(), screenRoom_.Width() * int(sizeof(TColor)),
                           QImage::Format_RGB32);
    SetHints();
    tilesExport_.Folder = QDir::toNativeSeparators(Folders.Tiles);
    tilesetExport_.Folder = QDir::toNativeSeparators(Folders.Tiles);

    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TForm1::Timer1Timer() {
    Timer1.stop();
    // The colours the document starts with are not an edit: the history begins after them.
    ApplyDefaultColors(doc_.Tile.Params);
    doc_.Seed = seeds_.NextSeed();
    ShowDocument();
    Tag = 1;
    Regenerate();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm1::FormClose() {
    // A file that cannot be written is reported, and the window closes all the same: keeping
    // it open would only fail the same way at every further attempt.
    if (CustomColorList.Empty()) return;
    RunAction([this] {
        // The colours it holds were never read, so writing this run's list over it would
        // lose them.
        if (colorsFileUnread_) {
            throw FileError(QStringLiteral("The custom colours were not saved: %1 could not be "
                                           "read at start-up and is left as it was")
                                .arg(QDir::toNativeSeparators(Folders.ColorsFile())));
        }
        MakeFolders(Folders.Root);
        // The window is going: the status bar would not be seen.
        if (const auto link = CustomColorList.Save(Folders.ColorsFile())) {
            dialogs_.ShowInformation(this, QStringLiteral("Custom colours"), LinkNotice(*link));
        }
    });
}

// ---------------------------------------------------------------------------------------
// The document: every change, and the two ways out of it

void TForm1::Perform(const QString& name, const Operation& operation, Rendering rendering,
                     int run) {
    if (run != run_) EndTypingRun();
    RunAction([&] {
        Document after = doc_;
        operation(after);
        const bool changed = !SameContent(after, doc_);
        if (!changed && rendering == Rendering::WhenChanged) return;
        // Without the switch, every rendering brings new noise; the step keeps the seed it was
        // rendered with, so undo and redo show exactly what was on screen.
        if (Ready() && !after.KeepNoise) after.Seed = seeds_.NextSeed();
        if (changed) {
            history_.Record(name, doc_, after, run);
        } else {
            ShowAndRender(after);
        }
    });
}

void TForm1::ShowAndRender(const Document& document) {
    doc_ = document;
    ShowDocument();
    Regenerate();
}

int TForm1::TypingRun(const QWidget* edit) {
    if (run_ == 0 || runEdit_ != edit) {
        run_ = ++lastRun_;
        runEdit_ = edit;
    }
    return run_;
}

void TForm1::EndTypingRun() {
    run_ = 0;
    runEdit_ = nullptr;
}

void TForm1::ShowDocument() {
    syncingControls_ = true;
    const TileParameters& p = doc_.Tile.Params;
    auto show = [this](NumericControl& control, int32_t value) {
        // The up-down follows the document; the edit being typed into keeps what the user
        // typed ("300" while the channel uses 30), every other edit shows the value in use.
        control.upDown->SetPosition(value);
        const QString shown = QString::number(value);
        if (control.edit != typedInto_ && control.edit->Text() != shown) {
            control.edit->SetText(shown);
        }
    };
    if (doc_.TileSizeItem >= 0) TileSize_RadioGroup->SetItemIndex(doc_.TileSizeItem);
    if (doc_.PlatesItem >= 0) Plates_ComboBox->SetItemIndex(doc_.PlatesItem);
    show(MortarSize, doc_.MortarPosition);
    show(SeamSize, doc_.SeamPosition);
    for (ColorGroup group :
         {ColorGroup::Brick, ColorGroup::Mortar, ColorGroup::Plate, ColorGroup::Seam}) {
        const TColor color = GroupColor(p, group);
        ColorGroupControls& g = Group(group);
        g.panel->SetColor(color);
        show(*g.channels[0], GetRed(color));
        show(*g.channels[1], GetGreen(color));
        show(*g.channels[2], GetBlue(color));
    }
    for (size_t i = 0; i < kFactors.size(); ++i)
        show(Factors[i], p.*kFactors[i].Field);
    syncingControls_ = false;
    ShowStatus();
}

void TForm1::ShowStatus() {
    Seed_Label->setText(QStringLiteral("Noise seed %1 (%2)")
                            .arg(doc_.Seed)
                            .arg(doc_.KeepNoise ? QStringLiteral("kept while editing")
                                                : QStringLiteral("new at every change")));
    const int32_t size = doc_.Tile.Params.TileSize;
    TileSize_Label->setText(QStringLiteral("Tile size %1 x %1").arg(size));
}

void TForm1::Regenerate() {
    if (!Ready()) return;
    RandomSource noise(doc_.Seed);
    RenderTiles(doc_.Tile, Tiles, noise);
    shownTileSize_ = doc_.Tile.Params.TileSize;
    ToScreenPixels(Tiles.Wall, screenTiles_.Wall);
    ToScreenPixels(Tiles.WallTop, screenTiles_.WallTop);
    ToScreenPixels(Tiles.Floor, screenTiles_.Floor);
    // Both ways of painting a view cover the whole box.
    Zoom1_PaintBox->SetCoveredByHandler(Tiles.Wall.Width() > 0 && Tiles.Wall.Height() > 0);
    Zoom2_PaintBox->SetCoveredByHandler(Tiles.Floor.Width() > 0 && Tiles.Floor.Height() > 0);
    Preview_PaintBox->SetCoveredByHandler(true);
    ++regenerations_;
    // One painting pass for the three: the zooms are marked, and the preview's immediate
    // repaint paints everything marked with it. Three repaints would each paint and flush.
    Zoom1_PaintBox->update();
    Zoom2_PaintBox->update();
    if (typedInto_ != nullptr) {
        // The edit typed into has asked for a pass of its own and moves its cursor once this
        // returns; painted now, it would be painted a second time in that pass. The views
        // join it instead.
        Preview_PaintBox->update();
    } else {
        Preview_PaintBox->PaintNow();
    }
}

Bitmap TForm1::PreviewBitmap() const {
    Bitmap room(screenRoom_.Width(), screenRoom_.Height());
    ComposePreview(shownTileSize_, Tiles, room);
    return room;
}

void TForm1::PaintZoom(QPainter& painter, const Bitmap& tile, QImage& image,
                       const PaintBox* box) const {
    if (tile.Width() <= 0 || tile.Height() <= 0) return;
    // Where the box is a whole multiple of the tile, the tile is enlarged to whole blocks by
    // us, straight onto the screen where it can be; a general stretch would look up the source
    // of every screen pixel.
    const int scale = WholeScale(tile, box->size());
    PixelRows screen;
    if (scale > 0 && ScreenRowsUnder(painter, box->size(), screen)) {
        ToScreenPixelsEnlarged(tile, scale, reinterpret_cast<unsigned char*>(screen.Row(0)),
                               screen.Stride() * static_cast<std::ptrdiff_t>(sizeof(TColor)));
        return;
    }
    CopyIntoImage(tile, image, scale > 0 ? scale : 1);
    if (image.size() == box->size()) {
        painter.drawImage(0, 0, image);
    } else {
        DrawStretched(painter, image, QRect(0, 0, box->width(), box->height()));
    }
}

void TForm1::PaintRoom(QPainter& painter) {
    if (regenerations_ == 0) return;  // nothing rendered yet
    // Composed straight onto the screen where it can be: one pass over the room's pixels
    // instead of three (composing, then reading and writing them again to draw them).
    PixelRows screen;
    if (ScreenRowsUnder(painter, Preview_PaintBox->size(), screen)) {
        ComposePreview(shownTileSize_, screenTiles_, screen, kOpaqueBlack);
        return;
    }
    ComposePreview(shownTileSize_, screenTiles_, screenRoom_, kOpaqueBlack);
    painter.drawImage(0, 0, previewImage_);
}

// ---------------------------------------------------------------------------------------
// Commands

void TForm1::CreateTiles_ButtonClick() {
    // New noise is a step of its own, whether or not the switch keeps it while editing: undo
    // brings the last noise back.
    const uint64_t seed = Ready() ? seeds_.NextSeed() : doc_.Seed;
    RunAction([&] {
        EndTypingRun();
        Document after = doc_;
        SetSeed(after, seed);
        if (after == doc_) {
            ShowAndRender(after);
        } else {
            history_.Record(QStringLiteral("New noise"), doc_, after);
        }
    });
}

void TForm1::Reset_ButtonClick() {
    Presets_ListBox->SetItemIndex(-1);
    Perform(QStringLiteral("Reset to defaults"), [](Document& d) { ResetToDefaults(d); });
}

void TForm1::ResetBrickLayoutOnly() {
    Perform(QStringLiteral("Default brick layout"), [](Document& d) { ResetBrickLayout(d); });
}

void TForm1::Undo() {
    EndTypingRun();
    RunAction([this] { history_.Undo(doc_.KeepNoise); });
}

void TForm1::Redo() {
    EndTypingRun();
    RunAction([this] { history_.Redo(doc_.KeepNoise); });
}

void TForm1::SetKeepNoise(bool on) {
    KeepNoise_Action->setChecked(on);
    if (doc_.KeepNoise == on) return;
    doc_.KeepNoise = on;
    ShowStatus();
    SaveSettings();
}

void TForm1::SaveSettings() {
    RunAction([this] {
        MakeFolders(Folders.Root);  // a data folder is created on first need
        if (const auto link = WriteSettings(Folders.SettingsFile(), Settings{doc_.KeepNoise})) {
            Say(LinkNotice(*link));
        }
    });
}

void TForm1::AskNoiseSeed() {
    RunAction([this] {
        const std::optional<QString> entered =
            dialogs_.InputBox(this, QStringLiteral("Noise seed"), kSeedPrompt,
                              QString::number(doc_.Seed), kSeedLength);
        if (!entered) return;
        const QString text = TrimBlanks(*entered);
        const std::optional<uint64_t> seed = ParseSeed(text);
        if (!seed) {
            throw std::invalid_argument(
                QStringLiteral("\"%1\" is not a noise seed: enter a whole number from 0 to "
                               "18446744073709551615")
                    .arg(text)
                    .toStdString());
        }
        SetKeepNoise(true);
        EndTypingRun();
        Document after = doc_;
        SetSeed(after, *seed);
        if (after == doc_) {
            ShowAndRender(after);
        } else {
            history_.Record(QStringLiteral("Noise seed"), doc_, after);
        }
    });
}

void TForm1::ShowKeyboardHelp() {
    dialogs_.ShowInformation(
        this, QStringLiteral("Keyboard and mouse"),
        QStringLiteral(
            "On the enlarged wall tile:\n"
            "  Left click on a brick: narrow it\n"
            "  Right click on a brick: widen it\n"
            "  Ctrl + left click on a row: one brick fewer\n"
            "  Ctrl + right click on a row: one brick more\n"
            "\n"
            "Keys:\n"
            "  Ctrl+S  Save preset\n"
            "  Alt+E  Export tiles\n"
            "  Ctrl+Shift+E  Export tileset\n"
            "  Ctrl+O  Open program folder\n"
            "  Ctrl+Q  Quit\n"
            "  Ctrl+Z  Undo\n"
            "  Ctrl+Y or Ctrl+Shift+Z  Redo\n"
            "  Ctrl+R  Default brick layout\n"
            "  F5  Create tiles (new noise)\n"
            "  Ctrl+K  Keep noise while editing\n"
            "  Ctrl+Shift+K  Noise seed\n"
            "  Alt + an underlined letter presses its button\n"
            "\n"
            "Typing into an edit uses each valid number at once; leaving the edit or Return "
            "limits a number to the range of the edit and puts back the value in use for "
            "anything else."));
}

void TForm1::ShowAbout() {
    dialogs_.ShowInformation(
        this, QStringLiteral("About Tessarine"),
        QStringLiteral("Tessarine %1\n\nSquare texture tiles for the map of a top-down 2D game: "
                       "a brick wall, a wall top and a floor.\n\nData folder: %2")
            .arg(QStringLiteral(TESSARINE_VERSION), DataFolderNote.isEmpty()
                                                        ? QDir::toNativeSeparators(Folders.Root)
                                                        : DataFolderNote));
}

// ---------------------------------------------------------------------------------------
// Colour groups

TForm1::ColorGroupControls& TForm1::Group(ColorGroup group) {
    return groups_.at(static_cast<size_t>(group) - 1);
}

void TForm1::BrickColor_PanelClick(ColorGroup group) {
    RunAction([this, group] {
        // Slots that do not hold a number stop the dialog before it opens.
        std::array<int32_t, 16> custom = CustomColorList.Slots();
        const std::optional<TColor> chosen =
            dialogs_.ChooseColor(this, GroupColor(doc_.Tile.Params, group), custom);
        if (!chosen) return;
        CustomColorList.StoreSlots(custom);
        const TColor color = *chosen;
        Perform(QStringLiteral("Color"),
                [group, color](Document& d) { SetGroupColor(d, group, color); });
    });
}

// ---------------------------------------------------------------------------------------
// Mouse on the wall view

void TForm1::Zoom1_PaintboxMouseDown(Qt::MouseButton button, bool ctrl, QPoint position) {
    const int32_t size = doc_.Tile.Params.TileSize;
    if (size <= 0) return;
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // The tile is stretched over the whole view, so a view pixel maps back by proportion;
    // for 32, 48 and 64 this is the same as dividing by the 6, 4 or 3 pixels of a tile
    // pixel, and no size can make it divide by zero.
    const int32_t tx = static_cast<int32_t>(int64_t{position.x()} * size / Zoom1_PaintBox->width());
    const int32_t ty =
        static_cast<int32_t>(int64_t{position.y()} * size / Zoom1_PaintBox->height());
    const bool left = button == Qt::LeftButton;
    const LayoutEdit edit = ctrl ? (left ? LayoutEdit::RemoveJoint : LayoutEdit::AddJoint)
                                 : (left ? LayoutEdit::NarrowBrick : LayoutEdit::WidenBrick);
    Perform(
        QStringLiteral("Brick layout"),
        [edit, tx, ty](Document& d) { EditBrickLayout(d, edit, tx, ty); }, Rendering::WhenChanged);
}

// ---------------------------------------------------------------------------------------
// Keyboard

namespace {

// A shortcut as the key preview tests it. Only Ctrl is tested for the classic keys, so
// Ctrl+Shift+Q closes too; the newer keys tell Shift apart. The first match counts.
struct KeyBinding {
    int key;
    bool ctrl;
    enum { AnyShift, NoShift, WithShift } shift;
    QAction* TForm1::*action;
    // The classic keys go on to the focused control as well; keys a line edit would act on
    // itself (its own undo) stop here.
    bool passOn;
};

constexpr KeyBinding kKeyBindings[] = {
    {Qt::Key_Q, true, KeyBinding::AnyShift, &TForm1::Quit_Action, true},
    {Qt::Key_O, true, KeyBinding::AnyShift, &TForm1::OpenProgramFolder_Action, true},
    {Qt::Key_R, true, KeyBinding::AnyShift, &TForm1::DefaultBrickLayout_Action, true},
    {Qt::Key_S, true, KeyBinding::AnyShift, &TForm1::SavePreset_Action, true},
    {Qt::Key_F5, false, KeyBinding::AnyShift, &TForm1::CreateTiles_Action, true},
    {Qt::Key_Z, true, KeyBinding::WithShift, &TForm1::Redo_Action, false},
    {Qt::Key_Z, true, KeyBinding::NoShift, &TForm1::Undo_Action, false},
    {Qt::Key_Y, true, KeyBinding::AnyShift, &TForm1::Redo_Action, false},
    {Qt::Key_K, true, KeyBinding::WithShift, &TForm1::NoiseSeed_Action, false},
    {Qt::Key_K, true, KeyBinding::NoShift, &TForm1::KeepNoise_Action, false},
    {Qt::Key_E, true, KeyBinding::WithShift, &TForm1::ExportTileset_Action, false},
};

}  // namespace

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key != key || (binding.ctrl && !ctrl)) continue;
        if (binding.shift == KeyBinding::NoShift && shift) continue;
        if (binding.shift == KeyBinding::WithShift && !shift) continue;
        (this->*binding.action)->trigger();
        return !binding.passOn;
    }
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the window sees every key pressed in it before the focused control does,
    // and passes it on. A key the focused control ignores travels up through its parents and
    // passes here again; only its first stop counts.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    if (event == previewedKey_ && previewedAt_ && widget == previewedAt_->parent()) {
        previewedAt_ = widget;
        return false;
    }
    previewedKey_ = event;
    previewedAt_ = widget;
    const auto* key = static_cast<QKeyEvent*>(event);
    bool swallow = false;
    RunAction([&] { swallow = FormKeyDown(key->key(), key->modifiers()); });
    return swallow;
}

void TForm1::OpenProgramFolder() {
    RunAction([this] {
        // The user's data folder may not exist yet; there would be nothing to open.
        MakeFolders(Folders.Root);
        if (!dialogs_.OpenInShell(Folders.Root)) {
            Say(QStringLiteral("No file manager could be opened for %1")
                    .arg(QDir::toNativeSeparators(Folders.Root)));
        }
    });
}

void TForm1::Say(const QString& message) {
    statusBar()->showMessage(message);
}

// ---------------------------------------------------------------------------------------
// Presets

void TForm1::RefreshPresetList() {
    Presets_ListBox->SetItems(ListFileNames(Folders.Presets, QStringLiteral(".txt")));
}

void TForm1::Load_ButtonClick() {
    RunAction([this] {
        if (Presets_ListBox->Count() == 0 || Presets_ListBox->ItemIndex() < 0) return;
        const QString name = Presets_ListBox->SelectedText();
        if (!PresetFileExists(Folders, name)) {
            PresetVanished(name);
            return;
        }
        // All or nothing: a preset the program cannot apply throws before the document
        // changes, and the window stays as it was.
        const std::string text = ReadPreset(Folders, name);
        const Document loaded = LoadPresetText(text, doc_);
        Perform(QStringLiteral("Load preset"), [&loaded](Document& d) { d = loaded; });
        Say(QStringLiteral("Loaded preset \"%1\"").arg(name));
    });
}

void TForm1::Save_ButtonClick() {
    RunAction([this] {
        const QString initial =
            Presets_ListBox->ItemIndex() >= 0 ? Presets_ListBox->SelectedText() : QString();
        const std::optional<QString> entered = dialogs_.InputBox(
            this, QStringLiteral("Save as preset"), QStringLiteral("Enter a name for the preset"),
            initial, kPresetNameLength);
        if (!entered) return;
        const QString name = TrimBlanks(*entered);
        if (!name.isEmpty() && PresetFileExists(Folders, name) &&
            !dialogs_.AskYesNo(this,
                               QStringLiteral("A preset named \"%1\" exists already.\n\n"
                                              "Replace it?")
                                   .arg(name),
                               UserDialogs::Answer::No)) {
            return;
        }
        const std::string text = BuildPresetText(doc_);
        std::optional<ReplacedLink> link;
        const QString saved = SavePreset(Folders, *entered, text, &link);
        if (saved.isEmpty()) return;
        QString said = QStringLiteral("Saved preset \"%1\" as %2")
                           .arg(saved, QDir::toNativeSeparators(PresetPath(Folders, saved)));
        if (link) said += QStringLiteral("; ") + LinkNotice(*link);
        Say(said);
        RefreshPresetList();
        // Names that differ only in case are two presets on this file system: select the one
        // just written, so that Load and Delete act on it and not on its namesake.
        int row = Presets_ListBox->IndexOf(saved, Qt::CaseSensitive);
        if (row < 0) row = Presets_ListBox->IndexOf(saved, Qt::CaseInsensitive);
        Presets_ListBox->SetItemIndex(row);
    });
}

void TForm1::Delete_ButtonClick() {
    RunAction([this] {
        if (Presets_ListBox->Count() == 0 || Presets_ListBox->ItemIndex() < 0) return;
        const QString name = Presets_ListBox->SelectedText();
        if (!PresetFileExists(Folders, name)) {
            PresetVanished(name);
            return;
        }
        if (!dialogs_.AskYesNo(this,
                               QStringLiteral("Really delete this preset?\n\n\"%1\"").arg(name),
                               UserDialogs::Answer::No)) {
            return;
        }
        try {
            DeletePreset(Folders, name);
        } catch (...) {
            RefreshPresetList();  // the file stays, and so does its name in the list
            throw;
        }
        RefreshPresetList();
        Say(QStringLiteral("Deleted preset \"%1\"").arg(name));
    });
}

void TForm1::PresetVanished(const QString& name) {
    const QString path = QDir::toNativeSeparators(Folders.Presets + name + ".txt");
    if (QFileInfo::exists(Folders.Presets + name + ".txt")) {
        Say(QStringLiteral("%1 is no preset file").arg(path));
        return;
    }
    // The list was read when it was last refreshed; another program may have removed or
    // renamed the file since. Reading the list again shows what is there now.
    RefreshPresetList();
    Say(QStringLiteral("The preset \"%1\" is no longer in %2; the list is read again")
            .arg(name, QDir::toNativeSeparators(Folders.Presets)));
}

// ---------------------------------------------------------------------------------------
// Export

void TForm1::Export_ButtonClick() {
    RunAction([this] { ExportInto(Folders.Tiles, ExportOptions{}); });
}

void TForm1::ExportTilesAs() {
    RunAction([this] {
        const std::optional<TilesExportChoice> chosen =
            dialogs_.ChooseTilesExport(this, tilesExport_);
        if (!chosen) return;
        tilesExport_ = *chosen;
        ExportOptions options;
        options.Format = chosen->Format;
        ExportInto(ExportFolder(chosen->Folder), options);
    });
}

void TForm1::ExportTileset() {
    RunAction([this] {
        const std::optional<TilesetExportChoice> chosen = dialogs_.ChooseTilesetExport(
            this, tilesetExport_, PreviewRoomSide(doc_.Tile.Params.TileSize));
        if (!chosen) return;
        tilesetExport_ = *chosen;
        ExportOptions options;
        options.Tiles = false;
        options.Tileset = chosen->Options;
        ExportInto(ExportFolder(chosen->Folder), options);
    });
}

QString TForm1::ExportFolder(const QString& entered) const {
    if (entered.trimmed().isEmpty()) {
        throw std::invalid_argument("No export folder: enter a folder or choose one with Browse");
    }
    QString path = QDir::fromNativeSeparators(entered);
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        path = QDir::homePath() + path.mid(1);
    }
    path = QDir(Folders.Root).absoluteFilePath(path);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

void TForm1::ExportInto(const QString& folder, const ExportOptions& options) {
    // Rendered again from the document and its seed, which gives exactly the pixels on
    // screen; nothing is written unless every file of the set could be made.
    const std::vector<ExportFile> files = PlanExport(doc_, doc_.Seed, options);
    const std::vector<ReplacedLink> links = WriteExport(folder, files);
    QString names;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) names += i + 1 == files.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        names += files[i].Name;
    }
    QString said = QStringLiteral("Exported %1 to %2").arg(names, QDir::toNativeSeparators(folder));
    for (const ReplacedLink& link : links)
        said += QStringLiteral("; ") + LinkNotice(link);
    if (!dialogs_.OpenInShell(folder)) {
        said += QStringLiteral("; no file manager could be opened");
    }
    Say(said);
}

bool TForm1::RunAction(const std::function<void()>& action) {
    return RunReportingErrors(dialogs_, this, action);
}

}  // namespace tessarine
