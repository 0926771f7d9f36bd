#include "ui/export_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "map/dungeon.h"

namespace tessarine {

namespace {

// The dungeon size the dialog offers first: a map a little larger than a screen at 32 px.
constexpr int32_t kDialogDungeonColumns = 48;
constexpr int32_t kDialogDungeonRows = 32;

// Labels on the left, each control as wide as it needs: a number box of two digits does not
// stretch over the dialog.
QFormLayout* Form() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A label whose mnemonic moves the focus to `buddy`.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Tab moves through the widgets in the order given.
void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QSpinBox* SpinBox(int minimum, int maximum, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setValue(std::clamp(value, minimum, maximum));
    // Room for the widest number, so a value never scrolls out of sight.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString::number(maximum)) + 48);
    return box;
}

}  // namespace

FolderRow::FolderRow(const QString& folder, QWidget* parent) : QWidget(parent) {
    Folder_Edit = new QLineEdit(folder, this);
    // A full path of some length stays readable without scrolling.
    Folder_Edit->setMinimumWidth(Folder_Edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) *
                                 48);
    Browse_Button = new QPushButton(QStringLiteral("&Browse…"), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Folder_Edit, 1);
    layout->addWidget(Browse_Button);
    connect(Browse_Button, &QPushButton::clicked, this, &FolderRow::Browse);
}

void FolderRow::Browse() {
    // Starts where the text points, or at its nearest folder that exists.
    QString start = Folder_Edit->text();
    while (!start.isEmpty() && !QFileInfo(start).isDir()) {
        const QString up = QFileInfo(QDir::cleanPath(start)).path();
        start = up == start || up == QLatin1String(".") ? QString() : up;
    }
    QFileDialog dialog(window(), QStringLiteral("Choose the export folder"),
                       start.isEmpty() ? QDir::homePath() : start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    Folder_Edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

// ---------------------------------------------------------------------------------------

TilesExportDialog::TilesExportDialog(const TilesExportChoice& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export tiles as"));
    Folder = new FolderRow(initial.Folder, this);
    QLabel* folderLabel = BuddyLabel(QStringLiteral("&Folder:"), Folder->Folder_Edit, this);

    auto* formats = new QWidget(this);
    Bmp_Radio = new QRadioButton(QStringLiteral("B&MP"), formats);
    Png_Radio = new QRadioButton(QStringLiteral("&PNG"), formats);
    (initial.Format == ImageFormat::Bmp ? Bmp_Radio : Png_Radio)->setChecked(true);
    auto* formatLayout = new QHBoxLayout(formats);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    formatLayout->addWidget(Bmp_Radio);
    formatLayout->addWidget(Png_Radio);
    formatLayout->addStretch(1);

    Buttons = OkCancel(this);
    auto* form = Form();
    form->addRow(folderLabel, Folder);
    form->addRow(QStringLiteral("Format:"), formats);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Note(QStringLiteral("Writes Wall, Wall_top and Floor, the same pixels in "
                                          "either format, replacing files of those names."),
                           this));
    layout->addWidget(Buttons);

    ChainTabOrder({Folder->Folder_Edit, Folder->Browse_Button, Bmp_Radio, Png_Radio, Buttons});
    Folder->Folder_Edit->setFocus();
}

TilesExportChoice TilesExportDialog::Choice() const {
    return {Folder->Folder_Edit->text(),
            Bmp_Radio->isChecked() ? ImageFormat::Bmp : ImageFormat::Png};
}

// ---------------------------------------------------------------------------------------

TilesetExportDialog::TilesetExportDialog(const TilesetExportChoice& initial, int32_t previewRoom,
                                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export tileset"));
    const TilesetOptions& o = initial.Options;

    Folder = new FolderRow(initial.Folder, this);
    QLabel* folderLabel = BuddyLabel(QStringLiteral("&Folder:"), Folder->Folder_Edit, this);

    Variants_SpinBox = SpinBox(1, kMaxVariants, o.Variants, this);
    QLabel* variantsLabel = BuddyLabel(QStringLiteral("&Variants:"), Variants_SpinBox, this);
    Extrude_SpinBox = SpinBox(0, kMaxExtrude, o.Extrude, this);
    Extrude_SpinBox->setSuffix(QStringLiteral(" px"));
    QLabel* extrudeLabel = BuddyLabel(QStringLiteral("E&xtrusion:"), Extrude_SpinBox, this);

    // The room: the preview's, or a size of its own. The size boxes start from the preview's
    // room, the nearest a map editor can use when that one is too small for walls.
    auto* room = new QWidget(this);
    PreviewRoom_Radio =
        new QRadioButton(QStringLiteral("As the &preview (%1 x %1 tiles)").arg(previewRoom), room);
    RoomSize_Radio = new QRadioButton(QStringLiteral("Si&ze:"), room);
    const bool asPreview = o.RoomColumns == 0 && o.RoomRows == 0;
    const int32_t side = std::clamp(previewRoom, kMinRoomSide, kMaxRoomSide);
    RoomColumns_SpinBox =
        SpinBox(kMinRoomSide, kMaxRoomSide, asPreview ? side : o.RoomColumns, room);
    RoomRows_SpinBox = SpinBox(kMinRoomSide, kMaxRoomSide, asPreview ? side : o.RoomRows, room);
    RoomColumns_SpinBox->setAccessibleName(QStringLiteral("Columns"));
    RoomRows_SpinBox->setAccessibleName(QStringLiteral("Rows"));
    (asPreview ? PreviewRoom_Radio : RoomSize_Radio)->setChecked(true);
    auto enableSize = [this](bool on) {
        RoomColumns_SpinBox->setEnabled(on);
        RoomRows_SpinBox->setEnabled(on);
    };
    enableSize(!asPreview);
    connect(RoomSize_Radio, &QRadioButton::toggled, this, enableSize);
    auto* sizeLayout = new QHBoxLayout;
    sizeLayout->addWidget(RoomSize_Radio);
    sizeLayout->addWidget(RoomColumns_SpinBox);
    sizeLayout->addWidget(new QLabel(QStringLiteral("x"), room));
    sizeLayout->addWidget(RoomRows_SpinBox);
    sizeLayout->addWidget(new QLabel(QStringLiteral("tiles (columns x rows)"), room));
    sizeLayout->addStretch(1);
    auto* roomLayout = new QVBoxLayout(room);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    roomLayout->addWidget(PreviewRoom_Radio);
    roomLayout->addLayout(sizeLayout);

    auto* files = new QWidget(this);
    Image_CheckBox = new QCheckBox(
        QStringLiteral("Tileset.p&ng: a row per kind of tile, a column per variant"), files);
    Tsx_CheckBox = new QCheckBox(QStringLiteral("Tileset.&tsx: the tileset for Tiled"), files);
    Tmx_CheckBox = new QCheckBox(QStringLiteral("Room.t&mx: the room as a Tiled map"), files);
    Tmj_CheckBox = new QCheckBox(
        QStringLiteral("Room.tm&j: the room as a JSON map, the tileset inside"), files);
    // The rules name Tileset.tsx's tiles, so the export writes it with them.
    Rules_CheckBox = new QCheckBox(
        QStringLiteral("&Automapping rules for Tiled, the paint tiles and the room painted "
                       "(with Tileset.tsx)"),
        files);
    // Tileset.tres cuts Tileset.png by position, so the export writes the image with it.
    Godot_CheckBox = new QCheckBox(
        QStringLiteral("G&odot 3: Tileset.tres and its script Tileset.gd (with Tileset.png), "
                       "Dungeon.tscn with the dungeon"),
        files);
    // Tileset.ldtk cuts Tileset.png by position too.
    Ldtk_CheckBox = new QCheckBox(
        QStringLiteral("&LDtk: Tileset.ldtk with auto-layer rules (with Tileset.png), its level "
                       "the dungeon or the room"),
        files);
    Image_CheckBox->setChecked(o.Image);
    Tsx_CheckBox->setChecked(o.Tsx);
    Tmx_CheckBox->setChecked(o.Tmx);
    Tmj_CheckBox->setChecked(o.Tmj);
    Rules_CheckBox->setChecked(o.Rules);
    Godot_CheckBox->setChecked(o.Godot);
    Ldtk_CheckBox->setChecked(o.Ldtk);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {Image_CheckBox, Tsx_CheckBox, Tmx_CheckBox, Tmj_CheckBox, Rules_CheckBox,
                           Godot_CheckBox, Ldtk_CheckBox})
        filesLayout->addWidget(box);

    // The sample dungeon: off unless asked for; its size boxes start at a map that fills a
    // screen at the usual tile sizes. Its maps bring the Automapping files along.
    auto* dungeon = new QWidget(this);
    const bool wantsDungeon = o.DungeonColumns > 0 && o.DungeonRows > 0;
    Dungeon_CheckBox = new QCheckBox(QStringLiteral("&Dungeon:"), dungeon);
    DungeonColumns_SpinBox =
        SpinBox(kMinDungeonSide, kMaxDungeonSide,
                wantsDungeon ? o.DungeonColumns : kDialogDungeonColumns, dungeon);
    DungeonRows_SpinBox = SpinBox(kMinDungeonSide, kMaxDungeonSide,
                                  wantsDungeon ? o.DungeonRows : kDialogDungeonRows, dungeon);
    DungeonColumns_SpinBox->setAccessibleName(QStringLiteral("Dungeon columns"));
    DungeonRows_SpinBox->setAccessibleName(QStringLiteral("Dungeon rows"));
    DungeonImage_CheckBox =
        new QCheckBox(QStringLiteral("Dungeon.pn&g: the whole dungeon as one picture"), dungeon);
    Dungeon_CheckBox->setChecked(wantsDungeon);
    DungeonImage_CheckBox->setChecked(wantsDungeon && o.DungeonImage);
    auto enableDungeon = [this](bool on) {
        DungeonColumns_SpinBox->setEnabled(on);
        DungeonRows_SpinBox->setEnabled(on);
        DungeonImage_CheckBox->setEnabled(on);
    };
    enableDungeon(wantsDungeon);
    connect(Dungeon_CheckBox, &QCheckBox::toggled, this, enableDungeon);
    auto* dungeonSizeLayout = new QHBoxLayout;
    dungeonSizeLayout->addWidget(Dungeon_CheckBox);
    dungeonSizeLayout->addWidget(DungeonColumns_SpinBox);
    dungeonSizeLayout->addWidget(new QLabel(QStringLiteral("x"), dungeon));
    dungeonSizeLayout->addWidget(DungeonRows_SpinBox);
    dungeonSizeLayout->addWidget(
        new QLabel(QStringLiteral("tiles: Dungeon.tmx, Dungeon.tmj (with the rules)"), dungeon));
    dungeonSizeLayout->addStretch(1);
    auto* dungeonLayout = new QVBoxLayout(dungeon);
    dungeonLayout->setContentsMargins(0, 0, 0, 0);
    dungeonLayout->addLayout(dungeonSizeLayout);
    dungeonLayout->addWidget(DungeonImage_CheckBox);

    Buttons = OkCancel(this);
    auto* form = Form();
    form->addRow(folderLabel, Folder);
    form->addRow(variantsLabel, Variants_SpinBox);
    form->addRow(extrudeLabel, Extrude_SpinBox);
    form->addRow(QStringLiteral("Room:"), room);
    form->addRow(QStringLiteral("Files:"), files);
    form->addRow(QStringLiteral("Sample map:"), dungeon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Note(QStringLiteral("Variant 1 is the tiles on screen; the others get "
                                          "noise of their own from the same seed. Extrusion "
                                          "surrounds each tile with copies of its edge pixels."),
                           this));
    layout->addWidget(Buttons);

    ChainTabOrder(
        {Folder->Folder_Edit,    Folder->Browse_Button, Variants_SpinBox,      Extrude_SpinBox,
         PreviewRoom_Radio,      RoomSize_Radio,        RoomColumns_SpinBox,   RoomRows_SpinBox,
         Image_CheckBox,         Tsx_CheckBox,          Tmx_CheckBox,          Tmj_CheckBox,
         Rules_CheckBox,         Godot_CheckBox,        Ldtk_CheckBox,         Dungeon_CheckBox,
         DungeonColumns_SpinBox, DungeonRows_SpinBox,   DungeonImage_CheckBox, Buttons});
    Folder->Folder_Edit->setFocus();
}

TilesetExportChoice TilesetExportDialog::Choice() const {
    TilesetOptions o;
    o.Variants = Variants_SpinBox->value();
    o.Extrude = Extrude_SpinBox->value();
    if (RoomSize_Radio->isChecked()) {
        o.RoomColumns = RoomColumns_SpinBox->value();
        o.RoomRows = RoomRows_SpinBox->value();
    }
    o.Image = Image_CheckBox->isChecked();
    o.Tsx = Tsx_CheckBox->isChecked();
    o.Tmx = Tmx_CheckBox->isChecked();
    o.Tmj = Tmj_CheckBox->isChecked();
    o.Rules = Rules_CheckBox->isChecked();
    o.Godot = Godot_CheckBox->isChecked();
    o.Ldtk = Ldtk_CheckBox->isChecked();
    if (Dungeon_CheckBox->isChecked()) {
        o.DungeonColumns = DungeonColumns_SpinBox->value();
        o.DungeonRows = DungeonRows_SpinBox->value();
        o.DungeonImage = DungeonImage_CheckBox->isChecked();
    }
    return {Folder->Folder_Edit->text(), o};
}

}  // namespace tessarine
