// The form of the main window: where each control sits, what it shows, and which operation it
// runs. Positions are in pixels, inside a group box relative to its top-left corner.

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>

#include "editor/typed_text.h"
#include "ui/controls/frames.h"
#include "ui/controls/hold_run.h"
#include "ui/controls/item_height.h"
#include "ui/controls/look.h"
#include "ui/controls/message_bar.h"
#include "ui/factor_rows.h"
#include "ui/field_help.h"
#include "ui/main_window.h"

namespace tessarine {

namespace {

constexpr int kPresetLabelWidth = 190;
constexpr int kBrighten = kColorGroupStep;
constexpr int kDarken = -kColorGroupStep;

Button* MakeButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new Button(caption, parent);
    button->setGeometry(geometry);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

template <typename View>
View* MakeView(QWidget* parent, const QRect& geometry) {
    auto* view = new View(parent);
    view->setGeometry(geometry);
    return view;
}

// A numeric control and its label right of the up-down; `name` names the edit and the
// up-down for the keyboard tests ("MortarSize_Edit").
NumericControl MakeNumeric(QWidget* box, int x, int y, IntRange range, int position,
                           const QString& label, const QString& name,
                           QLabel** label_out = nullptr) {
    const NumericControl control = CreateNumericControl(box, x, y, range.Min, range.Max, position);
    control.edit->setObjectName(name + QStringLiteral("_Edit"));
    control.upDown->setObjectName(name + QStringLiteral("_UpDown"));
    QLabel* created = label.isEmpty() ? nullptr : CreateLabel(box, label, x + 56, y + 4);
    if (label_out) *label_out = created;
    return control;
}

}  // namespace

// The wall's group box and the floor's are one design: a colour group, a size, a second colour
// group with a button that copies the first one's colour into it, then the factors. The floor
// has its plate count above all that.
struct MainWindow::MaterialDescription {
    const char* caption;
    QRect geometry;
    bool floor;
    int top;  // of the first colour group's panel
    ColorGroup base, joint;
    const char* baseCaption;
    const char* jointCaption;
    const char* sizeLabel;
    const char* sizeName;
    IntRange sizeRange;
    int sizeDefault;
    NumericControl MainWindow::*size;
    QLabel* MainWindow::*sizeLabelControl;
    // Sets the size; every change of text in a size edit throws the brick layout away, even
    // text that is no size, so a size outside 0..2 is not taken while typing.
    void (*setSize)(Document&, int32_t);
    int32_t Document::*position;
    const char* copyCaption;
    Button* MainWindow::*copy;
    QGroupBox* MainWindow::*box;
};

void MainWindow::CreateForm() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    form_ = new QWidget(this);
    form_->setObjectName(QStringLiteral("ClientArea"));
    form_->setFixedSize(kFormSize);
    ApplyFormLook(form_);
    setCentralWidget(form_);

    // Views and their frames take no keyboard focus; everything after them is created in tab
    // order: the presets, the three buttons, the wall, the floor, the tile size.
    CreateViews();
    CreatePresetsBox();
    CreateButtons();
    CreateMaterials();
    CreateTileSizeChoice();
}

void MainWindow::CreateViews() {
    CreateBevel(form_, QRect(16, 16, 225, 225));
    CreateBevel(form_, QRect(256, 16, 225, 225));
    CreateBevel(form_, QRect(496, 16, 417, 417));
    wallView_ = MakeView<TileZoomView>(form_, QRect(32, 32, 192, 192));
    floorView_ = MakeView<TileZoomView>(form_, QRect(272, 32, 192, 192));
    roomView_ = MakeView<RoomPreviewView>(form_, QRect(512, 32, 384, 384));
    connect(wallView_, &PaintBox::MouseDown, this, &MainWindow::EditWallLayout);
}

void MainWindow::CreatePresetsBox() {
    presetsBox_ = MakeGroupBox(form_, " Presets ", QRect(496, 440, 241, 329));
    presetList_ = new ListBox(presetsBox_);
    presetList_->setGeometry(16, 24, 209, 249);
    SetItemHeight(presetList_, 16);
    ApplyFieldLook(presetList_);
    loadButton_ = MakeButton(presetsBox_, "&Load", QRect(16, 288, 65, 25));
    saveButton_ = MakeButton(presetsBox_, "&Save", QRect(88, 288, 65, 25));
    deleteButton_ = MakeButton(presetsBox_, "&Delete", QRect(160, 288, 65, 25));
    connect(presetList_, &ListBox::DoubleClicked, this, &MainWindow::LoadSelectedPreset);
    connect(presetList_, &ListBox::ReturnPressed, this, &MainWindow::LoadSelectedPreset);
    connect(presetList_, &ListBox::DeletePressed, this, &MainWindow::DeleteSelectedPreset);
    connect(presetList_, &ListBox::RenamePressed, this, &MainWindow::RenameSelectedPreset);
    CreatePresetMenu();
    connect(loadButton_, &QPushButton::clicked, this, &MainWindow::LoadSelectedPreset);
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { RunCommand(CommandOf(CommandId::SavePreset)); });
    connect(deleteButton_, &QPushButton::clicked, this, &MainWindow::DeleteSelectedPreset);
}

void MainWindow::CreateButtons() {
    CreateBevel(form_, QRect(752, 448, 161, 321));
    resetButton_ = MakeButton(form_, "Reset to defaults", QRect(768, 464, 129, 25));
    createTilesButton_ = MakeButton(form_, "&Create tiles", QRect(768, 496, 129, 57));
    exportButton_ = MakeButton(form_, "&Export tiles", QRect(768, 696, 129, 57));
    // The buttons run the commands of the same names.
    for (const auto& [button, command] : {std::pair{resetButton_, CommandId::ResetToDefaults},
                                          std::pair{createTilesButton_, CommandId::NewNoise},
                                          std::pair{exportButton_, CommandId::ExportTiles}}) {
        const CommandId id = command;  // a structured binding cannot be captured
        connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(CommandOf(id)); });
    }
}

void MainWindow::CreateMaterials() {
    const MaterialDescription wall{" Wall ",
                                   QRect(16, 248, 225, 521),
                                   false,
                                   24,
                                   ColorGroup::Brick,
                                   ColorGroup::Mortar,
                                   "Brick color",
                                   "Mortar color",
                                   "Mortar size",
                                   "MortarSize",
                                   kMortarSizeRange,
                                   TileParameters{}.MortarSize,
                                   &MainWindow::mortarSize_,
                                   &MainWindow::mortarSizeLabel_,
                                   &SetMortarSize,
                                   &Document::MortarPosition,
                                   "Copy color from brick color",
                                   &MainWindow::copyFromBrick_,
                                   &MainWindow::wallBox_};
    const MaterialDescription floor{" Floor ",
                                    QRect(256, 248, 225, 465),
                                    true,
                                    56,
                                    ColorGroup::Plate,
                                    ColorGroup::Seam,
                                    "Plate color",
                                    "Seam color",
                                    "Seam size",
                                    "SeamSize",
                                    kSeamSizeRange,
                                    TileParameters{}.SeamSize,
                                    &MainWindow::seamSize_,
                                    &MainWindow::seamSizeLabel_,
                                    &SetSeamSize,
                                    &Document::SeamPosition,
                                    "Copy color from plate color",
                                    &MainWindow::copyFromPlate_,
                                    &MainWindow::floorBox_};
    CreateMaterial(wall);
    CreateMaterial(floor);
}

void MainWindow::CreateTileSizeChoice() {
    tileSizeChoice_ = new RadioGroup(" Tile size ", form_);
    tileSizeChoice_->setGeometry(256, 720, 225, 49);
    tileSizeChoice_->SetColumns(3);
    tileSizeChoice_->SetItems({"32 x 32", "48 x 48", "64 x 64"});
    tileSizeChoice_->SetItemIndex(0);
    connect(tileSizeChoice_, &RadioGroup::Clicked, this, [this] {
        const int32_t item = tileSizeChoice_->ItemIndex();
        if (item < 0) return;
        Perform(
            QStringLiteral("Tile size"), [item](Document& d) { SelectTileSizeItem(d, item); },
            Change::Pick);
    });
}

void MainWindow::CreateMaterial(const MaterialDescription& m) {
    QGroupBox* box = MakeGroupBox(form_, m.caption, m.geometry);
    this->*m.box = box;
    int top = m.top;
    if (m.floor) {
        platesList_ = new DropDownList(box);
        platesList_->setGeometry(16, 24, 49, 24);
        SetItemHeight(platesList_, 16);
        platesList_->SetItems({"0", "1", "4"});
        ApplyFieldLook(platesList_);
        platesLabel_ = CreateLabel(box, "Plates", 72, 28);
        connect(platesList_, &DropDownList::Changed, this, [this] {
            const int32_t item = platesList_->ItemIndex();
            if (item < 0) return;
            Perform(QStringLiteral("Plates"), [item](Document& d) { SelectPlatesItem(d, item); });
        });
    }
    CreateColorGroup(box, m.base, top, m.baseCaption);
    CreateSeparator(box, 16, top + 72, 193);
    NumericControl& size = this->*m.size;
    size = MakeNumeric(box, 16, top + 88, m.sizeRange, m.sizeDefault, m.sizeLabel, m.sizeName,
                       &(this->*m.sizeLabelControl));
    CreateColorGroup(box, m.joint, top + 120, m.jointCaption);
    Button* copy = MakeButton(box, m.copyCaption, QRect(16, top + 184, 193, 25));
    this->*m.copy = copy;
    CreateSeparator(box, 16, top + 224, 193);
    // The factors last, so the tab order reads top to bottom.
    for (size_t i = 0; i < kFactors.size(); ++i) {
        const FactorRow& row = kFactorRows[i];
        if (row.Floor != m.floor) continue;
        const FactorInfo& factor = kFactors[i];
        factors_[i] = MakeNumeric(box, 16, row.Top, factor.Range, factor.Default(), row.Label,
                                  QString::fromLatin1(factor.Stem), &factorLabels_[i]);
        ConnectNumeric(
            factors_[i], row.Label, [&factor](Document& d, int32_t v) { SetFactor(d, factor, v); },
            [&factor](const Document& d) { return int32_t{d.Tile.Params.*factor.Field}; },
            factor.Range);
    }

    const auto position = m.position;
    ConnectNumeric(
        size, QString::fromLatin1(m.sizeLabel), m.setSize,
        [position](const Document& d) { return d.*position; }, m.sizeRange,
        [](Document& d) { tessarine::ResetBrickLayout(d); });
    const ColorGroup from = m.base, to = m.joint;
    connect(copy, &QPushButton::clicked, this, [this, from, to, copy] {
        Perform(copy->text(), [from, to](Document& d) { CopyColorGroup(d, from, to); });
    });
}

void MainWindow::CreateColorGroup(QWidget* box, ColorGroup group, int panel_top,
                                  const QString& caption) {
    ColorGroupControls& g = Group(group);
    g.panel = new ColorPanel(box);
    g.panel->setGeometry(16, panel_top, 49, 25);
    g.label = CreateLabel(box, caption, 72, panel_top + 4);
    g.brighten = MakeButton(box, "+", QRect(184, panel_top, 25, 25));
    // "BrickColorR": the names the keyboard tests know the channels by.
    const QString stem = caption.section(QLatin1Char(' '), 0, 0) + QStringLiteral("Color");
    const char* const letters[3] = {"R", "G", "B"};
    const int xs[3] = {16, 72, 128};
    for (int c = 0; c < 3; ++c) {
        g.channels[c] = MakeNumeric(box, xs[c], panel_top + 32, kChannelRange, 0, QString(),
                                    stem + QLatin1String(letters[c]));
    }
    g.darken = MakeButton(box, "-", QRect(184, panel_top + 32, 25, 25));

    connect(g.panel, &ColorPanel::Clicked, this, [this, group] { ChooseGroupColor(group); });
    for (Channel channel : {Channel::Red, Channel::Green, Channel::Blue}) {
        const int shift = 8 * static_cast<int>(channel);
        ConnectNumeric(
            g.channels[static_cast<int>(channel)], caption,
            [group, channel](Document& d, int32_t v) { SetChannel(d, group, channel, v); },
            [group, shift](const Document& d) {
                return static_cast<int32_t>((GroupColor(d.Tile.Params, group) >> shift) & 0xFF);
            },
            kChannelRange);
    }
    // Held down, they repeat, and a hold is one step: its clicks share the button as their
    // source, and its beginning and end close the run.
    auto connect_hold = [this, group, caption](Button* button, int step) {
        auto* hold = new HoldRun(button);
        connect(hold, &HoldRun::Began, this, [this] { session_.EndRun(); });
        connect(hold, &HoldRun::Ended, this, [this] { session_.EndRun(); });
        connect(hold, &HoldRun::Clicked, this, [this, group, step, caption, button] {
            Perform(
                caption, [group, step](Document& d) { StepColorGroup(d, group, step); },
                Change::Press, button);
        });
    };
    connect_hold(g.brighten, kBrighten);
    connect_hold(g.darken, kDarken);
}

MainWindow::ColorGroupControls& MainWindow::Group(ColorGroup group) {
    return colorGroups_.at(static_cast<size_t>(group) - 1);
}

void MainWindow::ConnectNumeric(NumericControl& control, const QString& step_name,
                                std::function<void(Document&, int32_t)> set,
                                std::function<int32_t(const Document&)> value, IntRange range,
                                std::function<void(Document&)> refused) {
    NumericEdit* edit = control.edit;
    // Typing: a whole number within the range is used at once; anything else leaves the value
    // in use (or does what `refused` says) while the edit keeps showing what was typed.
    connect(edit, &NumericEdit::Typed, this, [=, this] {
        const std::optional<int32_t> typed = ParseDecimal32(edit->Text());
        const bool usable = typed && *typed == range.Clamp(*typed);
        typedInto_ = edit;
        Perform(
            step_name,
            [&](Document& d) {
                if (usable) {
                    set(d, *typed);
                } else if (refused) {
                    refused(d);
                }
            },
            Change::Press, edit);
        typedInto_ = nullptr;
    });
    // An arrow click, or the Up and Down keys, is a step of its own; an arrow held down
    // repeats, and the steps of one hold are one step.
    UpDown* upDown = control.upDown;
    connect(upDown, &UpDown::Clicked, this, [=, this] {
        const int32_t stepped = upDown->Position();
        Perform(
            step_name, [&](Document& d) { set(d, stepped); }, Change::Press,
            upDown->ArrowStep() ? upDown : nullptr);
    });
    connect(upDown, &UpDown::HoldBegan, this, [this] { session_.EndRun(); });
    connect(upDown, &UpDown::HoldEnded, this, [this] { session_.EndRun(); });
    // Leaving the edit, or Return: a number outside the range is limited to it and used, and
    // what is no number gives way to the value in use, so the edit shows what is used.
    connect(edit, &QLineEdit::editingFinished, this, [=, this] {
        const std::optional<int32_t> typed = ParseDecimal32(edit->Text());
        if (typed && range.Clamp(*typed) != value(session_.Doc())) {
            const int32_t limited = range.Clamp(*typed);
            Perform(
                step_name, [&](Document& d) { set(d, limited); }, Change::Pick, edit);
        }
        session_.EndRun();
        ShowDocument();
    });
}

void MainWindow::SetHints() {
    for (size_t i = 0; i < kFactors.size(); ++i) {
        const char* hint = kFactorRows[i].Hint;
        if (hint == nullptr) continue;
        for (QWidget* w :
             {static_cast<QWidget*>(factors_[i].edit), static_cast<QWidget*>(factors_[i].upDown),
              static_cast<QWidget*>(factorLabels_[i])}) {
            SetHint(w, hint);
        }
    }
    SetHint(wallView_, WallViewHint());
    for (ColorGroupControls& g : colorGroups_) {
        SetHint(g.panel, "Click to change color");
        SetHint(g.brighten, "Brighten color");
        SetHint(g.darken, "Darken color");
    }
    SetFieldHelps();
}

void MainWindow::SetFieldHelps() {
    auto show = [](std::initializer_list<QWidget*> controls, const QString& key) {
        const QString text = FieldHelpOf(key).Text();
        for (QWidget* control : controls)
            SetFieldHelp(control, text);
    };
    for (size_t i = 0; i < kFactors.size(); ++i) {
        show({factors_[i].edit, factors_[i].upDown, factorLabels_[i]},
             QString::fromLatin1(kFactors[i].Stem));
    }
    for (ColorGroup group :
         {ColorGroup::Brick, ColorGroup::Mortar, ColorGroup::Plate, ColorGroup::Seam}) {
        ColorGroupControls& g = Group(group);
        show({g.panel, g.label}, ColorPanelKey(group));
        for (int c = 0; c < 3; ++c)
            show({g.channels[c].edit, g.channels[c].upDown}, ColorChannelKey(group, c));
        show({g.brighten}, ColorButtonKey(group, true));
        show({g.darken}, ColorButtonKey(group, false));
    }
    show({mortarSize_.edit, mortarSize_.upDown, mortarSizeLabel_}, QStringLiteral("MortarSize"));
    show({seamSize_.edit, seamSize_.upDown, seamSizeLabel_}, QStringLiteral("SeamSize"));
    show({platesList_, platesLabel_}, QStringLiteral("Plates"));
    show({tileSizeChoice_}, QStringLiteral("TileSize"));
    show({wallView_}, QStringLiteral("WallView"));
    show({floorView_}, QStringLiteral("FloorView"));
    show({roomView_}, QStringLiteral("RoomView"));
}

void MainWindow::CreatePresetMenu() {
    presetMenu_ = new QMenu(presetList_);
    for (const Command& command : kCommands) {
        if (command.Place != CommandPlace::PresetList) continue;
        QAction* action = presetMenu_->addAction(QString::fromUtf8(command.Text));
        action->setShortcuts(Shortcuts(command));
        connect(action, &QAction::triggered, this, [this, &command] { RunCommand(command); });
        actions_[static_cast<size_t>(command.Id)] = action;
    }
    presetList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(presetList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu acts on the preset under the pointer, as a right click on it means it.
        if (const QListWidgetItem* item = presetList_->itemAt(at))
            presetList_->SetItemIndex(presetList_->row(item));
        const bool selected = presetList_->ItemIndex() >= 0;
        for (QAction* action : presetMenu_->actions())
            action->setEnabled(selected);
        presetMenu_->popup(presetList_->viewport()->mapToGlobal(at));
    });
}

void MainWindow::CreateStatusBar() {
    // Messages too long for the room the labels leave are elided in the middle, whole in the
    // tooltip.
    setStatusBar(new MessageBar(this));
    statusBar()->setSizeGripEnabled(false);
    // Both permanent: messages about what an action did take the rest of the bar and never
    // hide the seed or the size.
    seedLabel_ = new QLabel(statusBar());
    tileSizeLabel_ = new QLabel(statusBar());
    // The seed changes at nearly every edit. At a fixed size, wide enough for the longest
    // seed, a new text repaints only the label, where a label that may grow has the status
    // bar lay itself out again at every keystroke.
    seedLabel_->setText(QStringLiteral("Noise seed 18446744073709551615 (new at every change)"));
    seedLabel_->setFixedSize(seedLabel_->sizeHint());
    // Filled with the window's colour, which is all the status bar and the window would have
    // painted under them: a new seed then repaints the label alone.
    for (QLabel* label : {seedLabel_, tileSizeLabel_})
        label->setAutoFillBackground(true);
    statusBar()->addPermanentWidget(seedLabel_);
    statusBar()->addPermanentWidget(tileSizeLabel_);
    // The preset's name is cut to the room it has, its changed mark always shown.
    presetLabel_ = new QLabel(statusBar());
    presetLabel_->setFixedWidth(kPresetLabelWidth);
    presetLabel_->setAutoFillBackground(true);
    statusBar()->insertPermanentWidget(0, presetLabel_);
    paletteStrip_ = new PaletteStrip(statusBar());
    statusBar()->addPermanentWidget(paletteStrip_);
    CreateExportProgress();
    setFixedSize(FullSize());
}

QSize MainWindow::FullSize() const {
    // The form keeps its size; the menu bar above it and the status bar below add to it.
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    return {form_->width(), form_->height() + bars};
}

void MainWindow::CreateExportProgress() {
    exportProgress_ = new QProgressBar(statusBar());
    exportProgress_->setFormat(QStringLiteral("%v of %m files"));
    exportProgress_->setFixedWidth(kPresetLabelWidth);
    cancelExport_ = new QPushButton(QStringLiteral("Cancel"), statusBar());
    cancelExport_->setToolTip(
        QStringLiteral("Stop the export and keep the folder's old files (Esc)"));
    cancelExport_->setFocusPolicy(Qt::NoFocus);
    // In the status bar only while an export runs (StartBackgroundExport): the window's size
    // is fixed by the bar without them.
    exportProgress_->hide();
    cancelExport_->hide();
    cancelExportKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelExportKey_->setEnabled(false);
    backgroundExport_ = new BackgroundExport(this);
    const auto cancel = [this] {
        backgroundExport_->Cancel();
        ShowInStatusBar(QStringLiteral("Cancelling the export…"));
    };
    connect(cancelExport_, &QPushButton::clicked, this, cancel);
    connect(cancelExportKey_, &QShortcut::activated, this, cancel);
}

void MainWindow::FitToScreen(const QRect& available) {
    // What the window manager adds around the window: known once the window is on screen,
    // else the usual title bar.
    const QSize frame = isVisible() ? frameGeometry().size() - size()
                                    : QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QSize full = FullSize();
    const QSize room = available.size() - frame;
    const bool fits = full.width() <= room.width() && full.height() <= room.height();

    if (fits && scrollArea_) {
        scrollArea_->takeWidget();
        setCentralWidget(form_);  // deletes the scroll area
        scrollArea_ = nullptr;
    } else if (!fits && !scrollArea_) {
        takeCentralWidget();
        scrollArea_ = new QScrollArea(this);
        scrollArea_->setFrameShape(QFrame::NoFrame);
        scrollArea_->setWidget(form_);
        setCentralWidget(scrollArea_);
    }
    QSize size = full;
    if (!fits) {
        // Room for the scroll bars the form needs, within what the screen offers.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = QSize(std::min(full.width() + bar, room.width()),
                     std::min(full.height() + bar, room.height()));
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(size);
    const QSize outer = size + frame;
    move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
         available.y() + std::max(0, (available.height() - outer.height()) / 2));
}

}  // namespace tessarine
