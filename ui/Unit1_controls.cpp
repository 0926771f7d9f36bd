// The controls of the main window: where each one sits, what it shows, and which handler it
// runs. Positions are in pixels, inside a group box relative to its top-left corner.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>

#include "io/number_text.h"
#include "ui/Unit1.h"
#include "ui/controls/frames.h"
#include "ui/controls/item_height.h"
#include "ui/controls/look.h"
#include "ui/controls/tag.h"

namespace tessarine {

namespace {

constexpr int kBrighten = 5;
constexpr int kDarken = -5;

// Where each factor's control sits: in which group box, at which top, under which label.
struct FactorPlace {
    bool floor;
    int top;
    const char* label;
};
constexpr std::array<FactorPlace, 13> kFactorPlaces{{
    {false, 264, "Noise chance per pixel"},
    {false, 288, "Noise factor"},
    {false, 328, "Light edge factor"},
    {false, 352, "Dark edge factor"},
    {false, 392, "Corner pixel factor"},
    {false, 432, "Top wall darken start Y"},
    {false, 456, "Darken start factor"},
    {false, 480, "Darken end factor"},
    {true, 296, "Noise chance per pixel"},
    {true, 320, "Noise factor"},
    {true, 360, "Light edge factor"},
    {true, 384, "Dark edge factor"},
    {true, 424, "Corner pixel factor"},
}};

Button* MakeButton(QWidget* parent, const QString& caption, const QRect& geometry, int tag = 0) {
    auto* button = new Button(caption, parent);
    button->setGeometry(geometry);
    button->SetTag(tag);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

PaintBox* MakePaintBox(QWidget* parent, const QRect& geometry) {
    auto* box = new PaintBox(parent);
    box->setGeometry(geometry);
    return box;
}

// A numeric control and its label right of the up-down.
NumericControl MakeNumeric(QWidget* box, int x, int y, IntRange range, int position,
                           const QString& label, QLabel** label_out = nullptr, int tag = 0) {
    const NumericControl control =
        CreateNumericControl(box, x, y, range.Min, range.Max, position, tag);
    QLabel* created = label.isEmpty() ? nullptr : CreateLabel(box, label, x + 56, y + 4);
    if (label_out) *label_out = created;
    return control;
}

}  // namespace

NumericControl& TForm1::FactorControl(int16_t TileParameters::*field) {
    for (size_t i = 0; i < kFactors.size(); ++i) {
        if (kFactors[i].Field == field) return Factors[i];
    }
    throw std::out_of_range("no such factor");
}

void TForm1::ConnectNumeric(NumericControl& control, const QString& step_name,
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
            Rendering::Always, TypingRun(edit));
        typedInto_ = nullptr;
    });
    // An arrow click (or the Up and Down keys) is a step of its own.
    UpDown* upDown = control.upDown;
    connect(upDown, &UpDown::Clicked, this, [=, this] {
        const int32_t stepped = upDown->Position();
        Perform(step_name, [&](Document& d) { set(d, stepped); });
    });
    // Leaving the edit, or Return: a number outside the range is limited to it and used, and
    // what is no number gives way to the value in use, so the edit shows what is used.
    connect(edit, &QLineEdit::editingFinished, this, [=, this] {
        if (syncingControls_) return;
        const std::optional<int32_t> typed = ParseDecimal32(edit->Text());
        if (typed && range.Clamp(*typed) != value(doc_)) {
            const int32_t limited = range.Clamp(*typed);
            Perform(
                step_name, [&](Document& d) { set(d, limited); }, Rendering::WhenChanged,
                TypingRun(edit));
        }
        EndTypingRun();
        ShowDocument();
    });
}

void TForm1::CreateColorGroup(QWidget* box, ColorGroup group, int panel_top, int channels_top,
                              const QString& caption, QLabel*& label, ColorPanel*& panel,
                              Button*& brighten, Button*& darken) {
    const int tag = static_cast<int>(group);
    panel = new ColorPanel(box);
    panel->setGeometry(16, panel_top, 49, 25);
    panel->SetTag(tag);
    label = CreateLabel(box, caption, 72, panel_top + 4);
    brighten = MakeButton(box, "+", QRect(184, panel_top, 25, 25), kBrighten);
    ColorGroupControls& g = Group(group);
    g.panel = panel;
    const int xs[3] = {16, 72, 128};
    for (int c = 0; c < 3; ++c) {
        *g.channels[c] = CreateNumericControl(box, xs[c], channels_top, kChannelRange.Min,
                                              kChannelRange.Max, 0, tag);
    }
    darken = MakeButton(box, "-", QRect(184, channels_top, 25, 25), kDarken);

    connect(panel, &ColorPanel::Clicked, this, [this, group] { BrickColor_PanelClick(group); });
    for (Channel channel : {Channel::Red, Channel::Green, Channel::Blue}) {
        const int shift = 8 * static_cast<int>(channel);
        ConnectNumeric(
            *g.channels[static_cast<int>(channel)], caption,
            [group, channel](Document& d, int32_t v) { SetChannel(d, group, channel, v); },
            [group, shift](const Document& d) {
                return static_cast<int32_t>((GroupColor(d.Tile.Params, group) >> shift) & 0xFF);
            },
            kChannelRange);
    }
    for (Button* button : {brighten, darken}) {
        connect(button, &QPushButton::clicked, this, [this, group, button, caption] {
            const int step = button->Tag();
            Perform(caption, [group, step](Document& d) { StepColorGroup(d, group, step); });
        });
    }
}

void TForm1::CreateControls() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(929, 785);
    ApplyFormLook(ClientArea);
    setCentralWidget(ClientArea);
    QWidget* form = ClientArea;

    groups_[0] = {nullptr, {&BrickColorR, &BrickColorG, &BrickColorB}};
    groups_[1] = {nullptr, {&MortarColorR, &MortarColorG, &MortarColorB}};
    groups_[2] = {nullptr, {&PlateColorR, &PlateColorG, &PlateColorB}};
    groups_[3] = {nullptr, {&SeamColorR, &SeamColorG, &SeamColorB}};

    // Views and their frames take no keyboard focus; everything after them is created in tab
    // order: the presets, the three buttons, the wall, the floor, the tile size.
    CreateBevel(form, QRect(16, 16, 225, 225));
    CreateBevel(form, QRect(256, 16, 225, 225));
    CreateBevel(form, QRect(496, 16, 417, 417));
    Zoom1_PaintBox = MakePaintBox(form, QRect(32, 32, 192, 192));
    Zoom2_PaintBox = MakePaintBox(form, QRect(272, 32, 192, 192));
    Preview_PaintBox = MakePaintBox(form, QRect(512, 32, 384, 384));
    Zoom1_PaintBox->SetPaintHandler(
        [this](QPainter& p) { PaintZoom(p, Tiles.Wall, wallImage_, Zoom1_PaintBox); });
    Zoom2_PaintBox->SetPaintHandler(
        [this](QPainter& p) { PaintZoom(p, Tiles.Floor, floorImage_, Zoom2_PaintBox); });
    Preview_PaintBox->SetPaintHandler([this](QPainter& p) { PaintRoom(p); });
    connect(Zoom1_PaintBox, &PaintBox::MouseDown, this, &TForm1::Zoom1_PaintboxMouseDown);

    Presets_GroupBox = MakeGroupBox(form, " Presets ", QRect(496, 440, 241, 329));
    Presets_ListBox = new ListBox(Presets_GroupBox);
    Presets_ListBox->setGeometry(16, 24, 209, 249);
    SetItemHeight(Presets_ListBox, 16);
    ApplyFieldLook(Presets_ListBox);
    Load_Button = MakeButton(Presets_GroupBox, "&Load", QRect(16, 288, 65, 25));
    Save_Button = MakeButton(Presets_GroupBox, "&Save", QRect(88, 288, 65, 25));
    Delete_Button = MakeButton(Presets_GroupBox, "&Delete", QRect(160, 288, 65, 25));
    connect(Presets_ListBox, &ListBox::DoubleClicked, this, &TForm1::Load_ButtonClick);
    connect(Presets_ListBox, &ListBox::ReturnPressed, this, &TForm1::Load_ButtonClick);
    connect(Presets_ListBox, &ListBox::DeletePressed, this, &TForm1::Delete_ButtonClick);
    connect(Load_Button, &QPushButton::clicked, this, &TForm1::Load_ButtonClick);
    connect(Save_Button, &QPushButton::clicked, this, &TForm1::Save_ButtonClick);
    connect(Delete_Button, &QPushButton::clicked, this, &TForm1::Delete_ButtonClick);

    CreateBevel(form, QRect(752, 448, 161, 321));
    Reset_Button = MakeButton(form, "Reset to defaults", QRect(768, 464, 129, 25));
    CreateTiles_Button = MakeButton(form, "&Create tiles", QRect(768, 496, 129, 57));
    Export_Button = MakeButton(form, "&Export tiles", QRect(768, 696, 129, 57));
    connect(Reset_Button, &QPushButton::clicked, this, &TForm1::Reset_ButtonClick);
    connect(CreateTiles_Button, &QPushButton::clicked, this, &TForm1::CreateTiles_ButtonClick);
    connect(Export_Button, &QPushButton::clicked, this, &TForm1::Export_ButtonClick);

    Wall_GroupBox = MakeGroupBox(form, " Wall ", QRect(16, 248, 225, 521));
    CreateColorGroup(Wall_GroupBox, ColorGroup::Brick, 24, 56, "Brick color", BaseColor_Label,
                     BrickColor_Panel, BrightenBrick_Button, DarkenBrick_Button);
    CreateSeparator(Wall_GroupBox, 16, 96, 193);
    MortarSize = MakeNumeric(Wall_GroupBox, 16, 112, kMortarSizeRange, TileParameters{}.MortarSize,
                             "Mortar size", &MortarSize_Label);
    CreateColorGroup(Wall_GroupBox, ColorGroup::Mortar, 144, 176, "Mortar color", MortarColor_Label,
                     MortarColor_Panel, BrightenMortar_Button, DarkenMortar_Button);
    CopyFromBrick_Button =
        MakeButton(Wall_GroupBox, "Copy color from brick color", QRect(16, 208, 193, 25));
    CreateSeparator(Wall_GroupBox, 16, 248, 193);

    Floor_GroupBox = MakeGroupBox(form, " Floor ", QRect(256, 248, 225, 465));
    Plates_ComboBox = new DropDownList(Floor_GroupBox);
    Plates_ComboBox->setGeometry(16, 24, 49, 24);
    SetItemHeight(Plates_ComboBox, 16);
    Plates_ComboBox->SetItems({"0", "1", "4"});
    ApplyFieldLook(Plates_ComboBox);
    Plates_Label = CreateLabel(Floor_GroupBox, "Plates", 72, 28);
    CreateColorGroup(Floor_GroupBox, ColorGroup::Plate, 56, 88, "Plate color", Plate_Label,
                     PlateColor_Panel, BrightenPlate_Button, DarkenPlate_Button);
    CreateSeparator(Floor_GroupBox, 16, 128, 193);
    SeamSize = MakeNumeric(Floor_GroupBox, 16, 144, kSeamSizeRange, TileParameters{}.SeamSize,
                           "Seam size", &SeamSize_Label);
    CreateColorGroup(Floor_GroupBox, ColorGroup::Seam, 176, 208, "Seam color", SeamColor_Label,
                     SeamColor_Panel, BrightenSeam_Button, DarkenSeam_Button);
    CopyFromPlate_Button =
        MakeButton(Floor_GroupBox, "Copy color from plate color", QRect(16, 240, 193, 25));
    CreateSeparator(Floor_GroupBox, 16, 280, 193);

    // Factor controls, created after the group's other controls so the tab order reads top
    // to bottom.
    for (size_t i = 0; i < kFactors.size(); ++i) {
        const FactorPlace& place = kFactorPlaces[i];
        QWidget* box = place.floor ? Floor_GroupBox : Wall_GroupBox;
        const FactorInfo& factor = kFactors[i];
        Factors[i] = MakeNumeric(box, 16, place.top, factor.Range, factor.Default(), place.label,
                                 &FactorLabels[i]);
        Factors[i].edit->setObjectName(QString(factor.Stem) + "_Edit");
        Factors[i].upDown->setObjectName(QString(factor.Stem) + "_UpDown");
        ConnectNumeric(
            Factors[i], place.label, [&factor](Document& d, int32_t v) { SetFactor(d, factor, v); },
            [&factor](const Document& d) { return int32_t{d.Tile.Params.*factor.Field}; },
            factor.Range);
    }
    // The wall's factors belong between its copy button and the floor group in tab order.
    QWidget* previous = CopyFromBrick_Button;
    for (size_t i = 0; i < 8; ++i) {
        setTabOrder(previous, Factors[i].edit);
        previous = Factors[i].edit;
    }

    // Every change of text in a size edit throws the brick layout away, even text that is no
    // size; a size outside 0..2 is not taken while typing.
    ConnectNumeric(
        MortarSize, QStringLiteral("Mortar size"),
        [](Document& d, int32_t v) { SetMortarSize(d, v); },
        [](const Document& d) { return d.MortarPosition; }, kMortarSizeRange,
        [](Document& d) { ResetBrickLayout(d); });
    ConnectNumeric(
        SeamSize, QStringLiteral("Seam size"), [](Document& d, int32_t v) { SetSeamSize(d, v); },
        [](const Document& d) { return d.SeamPosition; }, kSeamSizeRange,
        [](Document& d) { ResetBrickLayout(d); });
    connect(Plates_ComboBox, &DropDownList::Changed, this, [this] {
        const int32_t item = Plates_ComboBox->ItemIndex();
        if (item < 0) return;
        Perform(QStringLiteral("Plates"), [item](Document& d) { SelectPlatesItem(d, item); });
    });
    connect(CopyFromBrick_Button, &QPushButton::clicked, this, [this] {
        Perform(QStringLiteral("Copy color from brick color"),
                [](Document& d) { CopyColorGroup(d, ColorGroup::Brick, ColorGroup::Mortar); });
    });
    connect(CopyFromPlate_Button, &QPushButton::clicked, this, [this] {
        Perform(QStringLiteral("Copy color from plate color"),
                [](Document& d) { CopyColorGroup(d, ColorGroup::Plate, ColorGroup::Seam); });
    });

    TileSize_RadioGroup = new RadioGroup(" Tile size ", form);
    TileSize_RadioGroup->setGeometry(256, 720, 225, 49);
    TileSize_RadioGroup->SetColumns(3);
    TileSize_RadioGroup->SetItems({"32 x 32", "48 x 48", "64 x 64"});
    TileSize_RadioGroup->SetItemIndex(0);  // before the handler is connected: fires nothing
    connect(TileSize_RadioGroup, &RadioGroup::Clicked, this, [this] {
        const int32_t item = TileSize_RadioGroup->ItemIndex();
        if (syncingControls_ || item < 0) return;
        Perform(
            QStringLiteral("Tile size"), [item](Document& d) { SelectTileSizeItem(d, item); },
            Rendering::WhenChanged);
    });

    // Names for the edits and up-downs, as the window's handlers and tests know them.
    const std::pair<NumericControl*, const char*> named[] = {
        {&BrickColorR, "BrickColorR"},   {&BrickColorG, "BrickColorG"},
        {&BrickColorB, "BrickColorB"},   {&MortarColorR, "MortarColorR"},
        {&MortarColorG, "MortarColorG"}, {&MortarColorB, "MortarColorB"},
        {&PlateColorR, "PlateColorR"},   {&PlateColorG, "PlateColorG"},
        {&PlateColorB, "PlateColorB"},   {&SeamColorR, "SeamColorR"},
        {&SeamColorG, "SeamColorG"},     {&SeamColorB, "SeamColorB"},
        {&MortarSize, "MortarSize"},     {&SeamSize, "SeamSize"},
    };
    for (auto [control, name] : named) {
        control->edit->setObjectName(QString(name) + "_Edit");
        control->upDown->setObjectName(QString(name) + "_UpDown");
    }
}

void TForm1::SetHints() {
    const QString round_brick = "Darken brick corner pixels to create rounded brick";
    const QString round_plate = "Darken plate corner pixels to create rounded plate.";
    NumericControl& brick_corner = FactorControl(&TileParameters::RoundCornerFactor);
    NumericControl& plate_corner = FactorControl(&TileParameters::PlateCornerFactor);
    for (QWidget* w :
         {static_cast<QWidget*>(brick_corner.edit), static_cast<QWidget*>(brick_corner.upDown)}) {
        SetHint(w, round_brick);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(plate_corner.edit), static_cast<QWidget*>(plate_corner.upDown)}) {
        SetHint(w, round_plate);
    }
    for (size_t i = 0; i < kFactors.size(); ++i) {
        if (kFactors[i].Field == &TileParameters::RoundCornerFactor)
            SetHint(FactorLabels[i], round_brick);
        if (kFactors[i].Field == &TileParameters::PlateCornerFactor)
            SetHint(FactorLabels[i], round_plate);
    }
    SetHint(Zoom1_PaintBox,
            "LMB on a brick to decrease width\r\n"
            "RMB on a brick to increase width\r\n"
            "CTRL + LMB on a row to decrease brick count\r\n"
            "CTRL + RMB on a row to increase brick count");
    for (ColorPanel* panel :
         {BrickColor_Panel, MortarColor_Panel, PlateColor_Panel, SeamColor_Panel})
        SetHint(panel, "Click to change color");
    for (Button* b :
         {BrightenBrick_Button, BrightenMortar_Button, BrightenPlate_Button, BrightenSeam_Button})
        SetHint(b, "Brighten color");
    for (Button* b :
         {DarkenBrick_Button, DarkenMortar_Button, DarkenPlate_Button, DarkenSeam_Button})
        SetHint(b, "Darken color");
}

void TForm1::CreateMenus() {
    // The shortcuts are shown in the menus but handled by the key preview (FormKeyDown), which
    // sees every key whichever control has the focus; as window shortcuts they would also
    // fire a second time, or lose Ctrl+Z to a focused edit's own undo.
    auto action = [this](QMenu* menu, const QString& text, const QList<QKeySequence>& keys,
                         void (TForm1::*handler)()) {
        auto* created = menu->addAction(text);
        created->setShortcuts(keys);
        created->setShortcutContext(Qt::WidgetShortcut);
        connect(created, &QAction::triggered, this, handler);
        return created;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    SavePreset_Action = action(file, QStringLiteral("Save preset"),
                               {QKeySequence(QStringLiteral("Ctrl+S"))}, &TForm1::Save_ButtonClick);
    ExportTiles_Action =
        action(file, QStringLiteral("Export tiles"), {QKeySequence(QStringLiteral("Alt+E"))},
               &TForm1::Export_ButtonClick);
    ExportTilesAs_Action =
        action(file, QStringLiteral("Export tiles as…"), {}, &TForm1::ExportTilesAs);
    ExportTileset_Action =
        action(file, QStringLiteral("Export tileset…"),
               {QKeySequence(QStringLiteral("Ctrl+Shift+E"))}, &TForm1::ExportTileset);
    OpenProgramFolder_Action =
        action(file, QStringLiteral("Open program folder"),
               {QKeySequence(QStringLiteral("Ctrl+O"))}, &TForm1::OpenProgramFolder);
    file->addSeparator();
    Quit_Action = file->addAction(QStringLiteral("Quit"));
    Quit_Action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    Quit_Action->setShortcutContext(Qt::WidgetShortcut);
    connect(Quit_Action, &QAction::triggered, this, &QWidget::close);

    // Not "&Edit": Alt+E belongs to the "Export tiles" button.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Ed&it"));
    Undo_Action = action(edit, QStringLiteral("Undo"), {QKeySequence(QStringLiteral("Ctrl+Z"))},
                         &TForm1::Undo);
    Redo_Action = action(
        edit, QStringLiteral("Redo"),
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
        &TForm1::Redo);
    edit->addSeparator();
    DefaultBrickLayout_Action =
        action(edit, QStringLiteral("Default brick layout"),
               {QKeySequence(QStringLiteral("Ctrl+R"))}, &TForm1::ResetBrickLayoutOnly);
    ResetToDefaults_Action =
        action(edit, QStringLiteral("Reset to defaults"), {}, &TForm1::Reset_ButtonClick);
    QUndoStack& stack = history_.Stack();
    Undo_Action->setEnabled(false);
    Redo_Action->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, Undo_Action, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, Redo_Action, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, this, [this](const QString& name) {
        Undo_Action->setText(name.isEmpty() ? QStringLiteral("Undo")
                                            : QStringLiteral("Undo ") + name);
    });
    connect(&stack, &QUndoStack::redoTextChanged, this, [this](const QString& name) {
        Redo_Action->setText(name.isEmpty() ? QStringLiteral("Redo")
                                            : QStringLiteral("Redo ") + name);
    });

    QMenu* noise = menuBar()->addMenu(QStringLiteral("&Noise"));
    CreateTiles_Action = action(noise, QStringLiteral("Create tiles"), {QKeySequence(Qt::Key_F5)},
                                &TForm1::CreateTiles_ButtonClick);
    KeepNoise_Action = noise->addAction(QStringLiteral("Keep noise while editing"));
    KeepNoise_Action->setCheckable(true);
    KeepNoise_Action->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    KeepNoise_Action->setShortcutContext(Qt::WidgetShortcut);
    connect(KeepNoise_Action, &QAction::triggered, this, &TForm1::SetKeepNoise);
    NoiseSeed_Action =
        action(noise, QStringLiteral("Noise seed…"), {QKeySequence(QStringLiteral("Ctrl+Shift+K"))},
               &TForm1::AskNoiseSeed);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    KeyboardHelp_Action =
        action(help, QStringLiteral("Keyboard and mouse"), {}, &TForm1::ShowKeyboardHelp);
    About_Action = action(help, QStringLiteral("About Tessarine"), {}, &TForm1::ShowAbout);
}

void TForm1::CreateStatusBar() {
    statusBar()->setSizeGripEnabled(false);
    // Both permanent: messages about what an action did take the rest of the bar and never
    // hide the seed or the size.
    Seed_Label = new QLabel(statusBar());
    TileSize_Label = new QLabel(statusBar());
    // The seed changes at nearly every edit. At a fixed size, wide enough for the longest
    // seed, a new text repaints only the label, where a label that may grow has the status
    // bar lay itself out again at every keystroke.
    Seed_Label->setText(QStringLiteral("Noise seed 18446744073709551615 (new at every change)"));
    Seed_Label->setFixedSize(Seed_Label->sizeHint());
    // Filled with the window's colour, which is all the status bar and the window would have
    // painted under them: a new seed then repaints the label alone.
    for (QLabel* label : {Seed_Label, TileSize_Label})
        label->setAutoFillBackground(true);
    statusBar()->addPermanentWidget(Seed_Label);
    statusBar()->addPermanentWidget(TileSize_Label);
    // The form keeps its size; the menu bar above it and the status bar below add to it.
    setFixedSize(sizeHint());
}

void TForm1::FitToScreen(const QRect& available) {
    // What the window manager adds around the window: known once the window is on screen,
    // else the usual title bar.
    const QSize frame = isVisible() ? frameGeometry().size() - size()
                                    : QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    const QSize full(ClientArea->width(), ClientArea->height() + bars);
    const QSize room = available.size() - frame;
    const bool fits = full.width() <= room.width() && full.height() <= room.height();

    if (fits && FormScrollArea) {
        FormScrollArea->takeWidget();
        setCentralWidget(ClientArea);  // deletes the scroll area
        FormScrollArea = nullptr;
    } else if (!fits && !FormScrollArea) {
        takeCentralWidget();
        FormScrollArea = new QScrollArea(this);
        FormScrollArea->setFrameShape(QFrame::NoFrame);
        FormScrollArea->setWidget(ClientArea);
        setCentralWidget(FormScrollArea);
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
