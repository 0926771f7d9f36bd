#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "presets/file_error.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/tile_files.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"
#include "ui/controls/frames.h"
#include "ui/controls/look.h"
#include "ui/controls/tag.h"

namespace tessarine {

namespace {

const QString kCaption = QStringLiteral("Tessarine");
const QString kRelease = QStringLiteral("- Release 1 (11-Apr-2020)");
constexpr int kPresetNameLength = 255;

}  // namespace

TForm1::TForm1(UserDialogs& dialogs, const ProgramFolders& folders, RandomSource& random,
               QWidget* parent)
    : QWidget(parent), Folders(folders), dialogs_(dialogs), random_(random) {
    CreateControls();
    FormCreate();
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Start-up, the first tick, shutdown

void TForm1::FormCreate() {
    setWindowTitle(kCaption + kRelease);
    random_.SeedFromClock();

    // A "Colors.txt" that cannot be read must not keep the window from starting: the user
    // is told, and starts with no custom colours.
    const bool colors_read = RunAction([this] {
        if (QFileInfo(Folders.ColorsFile()).isFile()) {
            CustomColorList = CustomColors::Load(Folders.ColorsFile());
        }
    });
    colorsFileUnread_ = !colors_read;
    RunAction([this] { RefreshPresetList(); });

    HoldRegeneration = true;
    Tile.Params.TileSize = 32;
    Tile.Params.Layers = 4;
    Tile.Params.MortarSize = 1;
    MortarSize.upDown->SetPosition(1);
    Tile.Params.Plates = 1;
    Plates_ComboBox->SetItemIndex(PlatesItemFor(Tile.Params.Plates));
    Tile.Params.SeamSize = 1;
    SeamSize.upDown->SetPosition(1);
    HoldRegeneration = false;

    ResetLayout(Tile);
    PreviewBitmap.SetSize(Preview_PaintBox->width(), Preview_PaintBox->height());
    SetHints();

    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TForm1::Timer1Timer() {
    Timer1.stop();
    ApplyDefaultColors(Tile.Params);
    for (int group = 1; group <= 4; ++group)
        SyncColorGroup(group);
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
        CustomColorList.Save(Folders.ColorsFile());
    });
}

// ---------------------------------------------------------------------------------------
// Regeneration and painting

TileParameters TForm1::CurrentParameters() const {
    TileParameters params = Tile.Params;
    for (size_t i = 0; i < kFactors.size(); ++i) {
        params.*kFactors[i].Field = static_cast<int16_t>(Factors[i].upDown->Position());
    }
    return params;
}

EditorState TForm1::CaptureEditorState() const {
    EditorState state;
    state.Tile = Tile;
    state.Tile.Params = CurrentParameters();
    state.TileSizeItem = TileSize_RadioGroup->ItemIndex();
    state.PlatesItem = Plates_ComboBox->ItemIndex();
    state.MortarPosition = MortarSize.upDown->Position();
    state.SeamPosition = SeamSize.upDown->Position();
    return state;
}

void TForm1::Regenerate() {
    if (!Ready() || HoldRegeneration) return;
    TileState rendered = Tile;
    rendered.Params = CurrentParameters();
    RenderTiles(rendered, Tiles, random_);
    ComposePreview(rendered.Params.TileSize, Tiles, PreviewBitmap);
    wallImage_ = ToQImage(Tiles.Wall);
    floorImage_ = ToQImage(Tiles.Floor);
    previewImage_ = ToQImage(PreviewBitmap);
    ++regenerations_;
    Zoom1_PaintBox->PaintNow();
    Zoom2_PaintBox->PaintNow();
    Preview_PaintBox->PaintNow();
}

void TForm1::PaintZoom(QPainter& painter, const QImage& image, const PaintBox* box) const {
    if (image.isNull()) return;
    DrawStretched(painter, image, QRect(0, 0, box->width(), box->height()));
}

void TForm1::CreateTiles_ButtonClick() {
    Regenerate();
}

// ---------------------------------------------------------------------------------------
// Colour groups

TForm1::ColorGroup& TForm1::Group(int group) {
    return groups_.at(static_cast<size_t>(group - 1));
}

void TForm1::SyncColorGroup(int group) {
    SyncingControls = true;
    if (group >= 1 && group <= 4) {
        ColorGroup& g = Group(group);
        const TColor color = Tile.Params.*g.color;
        g.panel->SetColor(color);
        g.channels[0]->upDown->SetPosition(GetRed(color));
        g.channels[1]->upDown->SetPosition(GetGreen(color));
        g.channels[2]->upDown->SetPosition(GetBlue(color));
    }
    SyncingControls = false;
}

void TForm1::ChannelChange(QObject* sender) {
    if (SyncingControls) return;
    const int group = TagOf(sender);
    if (group < 1 || group > 4) return;
    ColorGroup& g = Group(group);
    Tile.Params.*g.color =
        MakeColor(g.channels[0]->upDown->Position(), g.channels[1]->upDown->Position(),
                  g.channels[2]->upDown->Position());
    SyncColorGroup(group);
    Regenerate();
}

void TForm1::BrickColorR_EditChange() {
    ChannelChange(sender());
}

void TForm1::StepColorGroup(int group, int step) {
    HoldRegeneration = true;
    for (NumericControl* channel : Group(group).channels) {
        channel->upDown->SetPosition(channel->upDown->Position() + step);
    }
    HoldRegeneration = false;
    Regenerate();
}

void TForm1::DarkenBrick_ButtonClick() {
    StepColorGroup(1, TagOf(sender()));
}

void TForm1::CopyColorGroup(int from, int to) {
    HoldRegeneration = true;
    for (int c = 0; c < 3; ++c) {
        Group(to).channels[c]->upDown->SetPosition(Group(from).channels[c]->upDown->Position());
    }
    HoldRegeneration = false;
    Regenerate();
}

void TForm1::CopyFromBrick_ButtonClick() {
    CopyColorGroup(1, 2);
}
void TForm1::CopyFromPlate_ButtonClick() {
    CopyColorGroup(3, 4);
}

void TForm1::BrickColor_PanelClick() {
    const int group = TagOf(sender());
    if (group < 1 || group > 4) return;
    RunAction([this, group] {
        // Slots that do not hold a number stop the dialog before it opens.
        std::array<int32_t, 16> custom = CustomColorList.Slots();
        const std::optional<TColor> chosen =
            dialogs_.ChooseColor(this, Tile.Params.*Group(group).color, custom);
        if (!chosen) return;
        CustomColorList.StoreSlots(custom);
        HoldRegeneration = true;
        Tile.Params.*Group(group).color = *chosen & 0x00FFFFFF;
        SyncColorGroup(group);
        HoldRegeneration = false;
        Regenerate();
    });
}

// ---------------------------------------------------------------------------------------
// Sizes, plates, factors, reset

void TForm1::LayoutReset() {
    ResetLayout(Tile);
    Regenerate();
}

void TForm1::TileSize_RadioGroupClick() {
    const int item = TileSize_RadioGroup->ItemIndex();
    if (item >= 0) {
        const std::optional<int> size =
            ParseWholeNumber(TileSize_RadioGroup->Items().at(item).left(2));
        if (size) Tile.Params.TileSize = *size;
    }
    LayoutReset();
}

void TForm1::MortarSize_EditChange() {
    // A typed number beyond 0..2 is taken as it stands; the renderers keep every pixel
    // access inside the tile whatever the layout holds.
    if (const auto size = ParseWholeNumber(MortarSize.edit->Text())) Tile.Params.MortarSize = *size;
    LayoutReset();
}

void TForm1::MortarSize_UpDownClick() {
    Tile.Params.MortarSize = MortarSize.upDown->Position();
    LayoutReset();
}

void TForm1::SeamSize_EditChange() {
    if (const auto size = ParseWholeNumber(SeamSize.edit->Text())) Tile.Params.SeamSize = *size;
    LayoutReset();
}

void TForm1::SeamSize_UpDownClick() {
    Tile.Params.SeamSize = SeamSize.upDown->Position();
    LayoutReset();
}

void TForm1::Plates_ComboBoxChange() {
    if (const auto plates = ParseWholeNumber(Plates_ComboBox->Text())) Tile.Params.Plates = *plates;
    LayoutReset();
}

void TForm1::FactorChange() {
    Regenerate();
}

void TForm1::Reset_ButtonClick() {
    Presets_ListBox->SetItemIndex(-1);
    HoldRegeneration = true;
    Tile.Params.TileSize = 32;
    TileSize_RadioGroup->SetItemIndex(0);
    Tile.Params.Layers = 4;
    Tile.Params.MortarSize = 1;
    MortarSize.upDown->SetPosition(1);
    Tile.Params.Plates = 1;
    Plates_ComboBox->SetItemIndex(PlatesItemFor(Tile.Params.Plates));
    Tile.Params.SeamSize = 1;
    SeamSize.upDown->SetPosition(1);
    ApplyDefaultColors(Tile.Params);
    for (int group = 1; group <= 4; ++group)
        SyncColorGroup(group);
    for (size_t i = 0; i < kFactors.size(); ++i)
        Factors[i].upDown->SetPosition(kFactors[i].Default);
    // An edit can hold text its up-down refused ("5" in the mortar size, an emptied factor);
    // setting the up-down to the value it still holds changes nothing, so the edit would go
    // on showing that text over the default.
    auto show_position = [](const NumericControl& control) {
        const QString shown = QString::number(control.upDown->Position());
        if (control.edit->Text() != shown) control.edit->SetText(shown);
    };
    show_position(MortarSize);
    show_position(SeamSize);
    for (const ColorGroup& group : groups_) {
        for (const NumericControl* channel : group.channels)
            show_position(*channel);
    }
    for (const NumericControl& factor : Factors)
        show_position(factor);
    HoldRegeneration = false;
    ResetLayout(Tile);
    Regenerate();
}

void TForm1::ResetBrickLayoutOnly() {
    LayoutReset();
}

// ---------------------------------------------------------------------------------------
// Mouse on the wall view

void TForm1::Zoom1_PaintboxMouseDown(Qt::MouseButton button, bool ctrl, QPoint position) {
    const int32_t size = Tile.Params.TileSize;
    if (size <= 0) return;
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // The tile is stretched over the whole view, so a view pixel maps back by proportion;
    // for 32, 48 and 64 this is the same as dividing by the 6, 4 or 3 pixels of a tile
    // pixel, and no size can make it divide by zero.
    const int32_t tx = static_cast<int32_t>(int64_t{position.x()} * size / Zoom1_PaintBox->width());
    const int32_t ty =
        static_cast<int32_t>(int64_t{position.y()} * size / Zoom1_PaintBox->height());
    RunAction([&] {
        const BrickHit hit = HitTestBrick(Tile.Params, Tile.Bricks, tx, ty);
        if (hit.Course == 0 || hit.Brick == 0) return;
        const bool left = button == Qt::LeftButton;
        bool changed;
        if (ctrl) {
            changed = left ? DecreaseBrickCount(Tile.Params, Tile.Bricks, hit.Course)
                           : IncreaseBrickCount(Tile.Params, Tile.Bricks, hit.Course);
        } else {
            changed = left ? DecreaseBrickWidth(Tile.Bricks, hit.Course, hit.Brick)
                           : IncreaseBrickWidth(Tile.Bricks, hit.Course, hit.Brick);
        }
        if (!changed) return;
        BuildRects(Tile);
        Regenerate();
    });
}

// ---------------------------------------------------------------------------------------
// Keyboard

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (ctrl && key == Qt::Key_Q) {
        close();
    } else if (ctrl && key == Qt::Key_O) {
        OpenProgramFolder();
    } else if (ctrl && key == Qt::Key_R) {
        ResetBrickLayoutOnly();
    } else if (ctrl && key == Qt::Key_S) {
        Save_ButtonClick();
    } else if (key == Qt::Key_F5) {
        Regenerate();
    } else {
        return false;
    }
    return true;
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
    RunAction([&] { FormKeyDown(key->key(), key->modifiers()); });
    return false;
}

void TForm1::OpenProgramFolder() {
    dialogs_.OpenInShell(Folders.Program);
}

// ---------------------------------------------------------------------------------------
// Presets

void TForm1::RefreshPresetList() {
    Presets_ListBox->SetItems(ListFileNames(Folders.Presets, QStringLiteral(".txt")));
}

void TForm1::ApplyEditorState(const EditorState& state) {
    // Through the controls, as the user would set them, so every control shows the loaded
    // state; the program state is then taken whole from the loaded one, which already holds
    // what those control reactions lead to.
    HoldRegeneration = true;
    if (state.TileSizeItem >= 0) TileSize_RadioGroup->SetItemIndex(state.TileSizeItem);
    MortarSize.upDown->SetPosition(state.MortarPosition);
    SeamSize.upDown->SetPosition(state.SeamPosition);
    if (state.PlatesItem >= 0) Plates_ComboBox->SetItemIndex(state.PlatesItem);
    for (size_t i = 0; i < kFactors.size(); ++i) {
        Factors[i].upDown->SetPosition(state.Tile.Params.*kFactors[i].Field);
    }
    Tile = state.Tile;
    for (int group = 1; group <= 4; ++group)
        SyncColorGroup(group);
    HoldRegeneration = false;
    Regenerate();
}

void TForm1::Load_ButtonClick() {
    RunAction([this] {
        if (Presets_ListBox->Count() == 0 || Presets_ListBox->ItemIndex() < 0) return;
        const QString name = Presets_ListBox->SelectedText();
        if (!PresetFileExists(Folders, name)) return;
        // All or nothing: a preset the program cannot apply leaves the window as it was.
        ApplyEditorState(LoadPresetText(ReadPreset(Folders, name), CaptureEditorState()));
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
        const std::string text = BuildPresetText(CaptureEditorState());
        const QString saved = SavePreset(Folders, *entered, text);
        if (saved.isEmpty()) return;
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
        if (!PresetFileExists(Folders, name)) return;
        if (!dialogs_.AskYesNo(this, QStringLiteral("Really delete this preset?"))) return;
        try {
            DeletePreset(Folders, name);
        } catch (...) {
            RefreshPresetList();  // the file stays, and so does its name in the list
            throw;
        }
        RefreshPresetList();
    });
}

// ---------------------------------------------------------------------------------------
// Export

void TForm1::Export_ButtonClick() {
    RunAction([this] {
        ExportTiles(Folders, Tiles.Wall, Tiles.WallTop, Tiles.Floor);
        dialogs_.OpenInShell(Folders.Tiles);
    });
}

bool TForm1::RunAction(const std::function<void()>& action) {
    return RunReportingErrors(dialogs_, this, action);
}

}  // namespace tessarine
