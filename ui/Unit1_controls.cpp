// The controls of the main window: where each one sits, what it shows, and which handler it
// runs. Positions are in pixels, inside a group box relative to its top-left corner.

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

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

void TForm1::CreateColorGroup(QWidget* box, int group, int panel_top, int channels_top,
                              const QString& caption, QLabel*& label, ColorPanel*& panel,
                              Button*& brighten, Button*& darken) {
    panel = new ColorPanel(box);
    panel->setGeometry(16, panel_top, 49, 25);
    panel->SetTag(group);
    label = CreateLabel(box, caption, 72, panel_top + 4);
    brighten = MakeButton(box, "+", QRect(184, panel_top, 25, 25), kBrighten);
    ColorGroup& g = groups_[static_cast<size_t>(group - 1)];
    g.panel = panel;
    const int xs[3] = {16, 72, 128};
    for (int c = 0; c < 3; ++c) {
        *g.channels[c] = CreateNumericControl(box, xs[c], channels_top, kChannelRange.Min,
                                              kChannelRange.Max, 0, group);
    }
    darken = MakeButton(box, "-", QRect(184, channels_top, 25, 25), kDarken);

    connect(panel, &ColorPanel::Clicked, this, &TForm1::BrickColor_PanelClick);
    for (NumericControl* channel : g.channels) {
        connect(channel->edit, &NumericEdit::Changed, this, &TForm1::BrickColorR_EditChange);
        connect(channel->upDown, &UpDown::Clicked, this, &TForm1::BrickColorR_EditChange);
    }
    for (Button* button : {brighten, darken}) {
        connect(button, &QPushButton::clicked, this,
                [this, group, button] { StepColorGroup(group, button->Tag()); });
    }
}

void TForm1::CreateControls() {
    setFixedSize(929, 785);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ApplyFormLook(this);

    groups_[0] = {nullptr, {&BrickColorR, &BrickColorG, &BrickColorB}, &TileParameters::BrickColor};
    groups_[1] = {
        nullptr, {&MortarColorR, &MortarColorG, &MortarColorB}, &TileParameters::MortarColor};
    groups_[2] = {nullptr, {&PlateColorR, &PlateColorG, &PlateColorB}, &TileParameters::PlateColor};
    groups_[3] = {nullptr, {&SeamColorR, &SeamColorG, &SeamColorB}, &TileParameters::SeamColor};

    // Views and their frames take no keyboard focus; everything after them is created in tab
    // order: the presets, the three buttons, the wall, the floor, the tile size.
    CreateBevel(this, QRect(16, 16, 225, 225));
    CreateBevel(this, QRect(256, 16, 225, 225));
    CreateBevel(this, QRect(496, 16, 417, 417));
    Zoom1_PaintBox = MakePaintBox(this, QRect(32, 32, 192, 192));
    Zoom2_PaintBox = MakePaintBox(this, QRect(272, 32, 192, 192));
    Preview_PaintBox = MakePaintBox(this, QRect(512, 32, 384, 384));
    Zoom1_PaintBox->SetPaintHandler(
        [this](QPainter& p) { PaintZoom(p, wallImage_, Zoom1_PaintBox); });
    Zoom2_PaintBox->SetPaintHandler(
        [this](QPainter& p) { PaintZoom(p, floorImage_, Zoom2_PaintBox); });
    Preview_PaintBox->SetPaintHandler([this](QPainter& p) {
        if (!previewImage_.isNull()) p.drawImage(0, 0, previewImage_);
    });
    connect(Zoom1_PaintBox, &PaintBox::MouseDown, this, &TForm1::Zoom1_PaintboxMouseDown);

    Presets_GroupBox = MakeGroupBox(this, " Presets ", QRect(496, 440, 241, 329));
    Presets_ListBox = new ListBox(Presets_GroupBox);
    Presets_ListBox->setGeometry(16, 24, 209, 249);
    SetItemHeight(Presets_ListBox, 16);
    ApplyFieldLook(Presets_ListBox);
    Load_Button = MakeButton(Presets_GroupBox, "&Load", QRect(16, 288, 65, 25));
    Save_Button = MakeButton(Presets_GroupBox, "&Save", QRect(88, 288, 65, 25));
    Delete_Button = MakeButton(Presets_GroupBox, "&Delete", QRect(160, 288, 65, 25));
    connect(Presets_ListBox, &ListBox::DoubleClicked, this, &TForm1::Load_ButtonClick);
    connect(Load_Button, &QPushButton::clicked, this, &TForm1::Load_ButtonClick);
    connect(Save_Button, &QPushButton::clicked, this, &TForm1::Save_ButtonClick);
    connect(Delete_Button, &QPushButton::clicked, this, &TForm1::Delete_ButtonClick);

    CreateBevel(this, QRect(752, 448, 161, 321));
    Reset_Button = MakeButton(this, "Reset to defaults", QRect(768, 464, 129, 25));
    CreateTiles_Button = MakeButton(this, "&Create tiles", QRect(768, 496, 129, 57));
    Export_Button = MakeButton(this, "&Export tiles", QRect(768, 696, 129, 57));
    connect(Reset_Button, &QPushButton::clicked, this, &TForm1::Reset_ButtonClick);
    connect(CreateTiles_Button, &QPushButton::clicked, this, &TForm1::CreateTiles_ButtonClick);
    connect(Export_Button, &QPushButton::clicked, this, &TForm1::Export_ButtonClick);

    Wall_GroupBox = MakeGroupBox(this, " Wall ", QRect(16, 248, 225, 521));
    CreateColorGroup(Wall_GroupBox, 1, 24, 56, "Brick color", BaseColor_Label, BrickColor_Panel,
                     BrightenBrick_Button, DarkenBrick_Button);
    CreateSeparator(Wall_GroupBox, 16, 96, 193);
    MortarSize =
        MakeNumeric(Wall_GroupBox, 16, 112, kMortarSizeRange, 1, "Mortar size", &MortarSize_Label);
    CreateColorGroup(Wall_GroupBox, 2, 144, 176, "Mortar color", MortarColor_Label,
                     MortarColor_Panel, BrightenMortar_Button, DarkenMortar_Button);
    CopyFromBrick_Button =
        MakeButton(Wall_GroupBox, "Copy color from brick color", QRect(16, 208, 193, 25));
    CreateSeparator(Wall_GroupBox, 16, 248, 193);

    Floor_GroupBox = MakeGroupBox(this, " Floor ", QRect(256, 248, 225, 465));
    Plates_ComboBox = new DropDownList(Floor_GroupBox);
    Plates_ComboBox->setGeometry(16, 24, 49, 24);
    SetItemHeight(Plates_ComboBox, 16);
    Plates_ComboBox->SetItems({"0", "1", "4"});
    ApplyFieldLook(Plates_ComboBox);
    Plates_Label = CreateLabel(Floor_GroupBox, "Plates", 72, 28);
    CreateColorGroup(Floor_GroupBox, 3, 56, 88, "Plate color", Plate_Label, PlateColor_Panel,
                     BrightenPlate_Button, DarkenPlate_Button);
    CreateSeparator(Floor_GroupBox, 16, 128, 193);
    SeamSize =
        MakeNumeric(Floor_GroupBox, 16, 144, kSeamSizeRange, 1, "Seam size", &SeamSize_Label);
    CreateColorGroup(Floor_GroupBox, 4, 176, 208, "Seam color", SeamColor_Label, SeamColor_Panel,
                     BrightenSeam_Button, DarkenSeam_Button);
    CopyFromPlate_Button =
        MakeButton(Floor_GroupBox, "Copy color from plate color", QRect(16, 240, 193, 25));
    CreateSeparator(Floor_GroupBox, 16, 280, 193);

    // Factor controls, created after the group's other controls so the tab order reads top
    // to bottom.
    for (size_t i = 0; i < kFactors.size(); ++i) {
        const FactorPlace& place = kFactorPlaces[i];
        QWidget* box = place.floor ? Floor_GroupBox : Wall_GroupBox;
        Factors[i] = MakeNumeric(box, 16, place.top, kFactors[i].Range, kFactors[i].Default,
                                 place.label, &FactorLabels[i]);
        Factors[i].edit->setObjectName(QString(kFactors[i].Stem) + "_Edit");
        Factors[i].upDown->setObjectName(QString(kFactors[i].Stem) + "_UpDown");
        connect(Factors[i].edit, &NumericEdit::Changed, this, &TForm1::FactorChange);
        connect(Factors[i].upDown, &UpDown::Clicked, this, &TForm1::FactorChange);
    }
    // The wall's factors belong between its copy button and the floor group in tab order.
    QWidget* previous = CopyFromBrick_Button;
    for (size_t i = 0; i < 8; ++i) {
        setTabOrder(previous, Factors[i].edit);
        previous = Factors[i].edit;
    }

    connect(MortarSize.edit, &NumericEdit::Changed, this, &TForm1::MortarSize_EditChange);
    connect(MortarSize.upDown, &UpDown::Clicked, this, &TForm1::MortarSize_UpDownClick);
    connect(SeamSize.edit, &NumericEdit::Changed, this, &TForm1::SeamSize_EditChange);
    connect(SeamSize.upDown, &UpDown::Clicked, this, &TForm1::SeamSize_UpDownClick);
    connect(Plates_ComboBox, &DropDownList::Changed, this, &TForm1::Plates_ComboBoxChange);
    connect(CopyFromBrick_Button, &QPushButton::clicked, this, &TForm1::CopyFromBrick_ButtonClick);
    connect(CopyFromPlate_Button, &QPushButton::clicked, this, &TForm1::CopyFromPlate_ButtonClick);

    TileSize_RadioGroup = new RadioGroup(" Tile size ", this);
    TileSize_RadioGroup->setGeometry(256, 720, 225, 49);
    TileSize_RadioGroup->SetColumns(3);
    TileSize_RadioGroup->SetItems({"32 x 32", "48 x 48", "64 x 64"});
    TileSize_RadioGroup->SetItemIndex(0);  // before the handler is connected: fires nothing
    connect(TileSize_RadioGroup, &RadioGroup::Clicked, this, &TForm1::TileSize_RadioGroupClick);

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

}  // namespace tessarine
