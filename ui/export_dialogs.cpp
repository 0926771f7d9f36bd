/*
 * Builds the two export forms from an initial choice and reads the controls back into a choice of
 * the same kind. The constructors make the widgets, set them from the choice and lay them out; the
 * Choice methods read the widgets as they stand, so no copy of the values has to be kept in step.
 * In the tileset dialog the format boxes are made before the dungeon's size, because the dungeon
 * section lays out and switches the boxes that step leaves behind. The widgets belong to their Qt
 * parents, so the members are plain pointers that live as long as the dialog.
 */
#include "ui/export_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "export/tileset_image.h"
#include "map/dungeon.h"
#include "settings/export_folder.h"

namespace tessarine {

namespace {

// The dungeon size the dialog offers first: a map a little larger than a screen at 32 px.
constexpr int32_t kDialogDungeonColumns = 48;
// Like the columns, used only when the initial options ask for no dungeon; otherwise the boxes
// start from the options' own size.
constexpr int32_t kDialogDungeonRows = 32;

// The items of the look box, in the order of kLooks.
constexpr const char* kLookItems[] = {
    "Classic: wall, wall-top and floor",
    "Three-quarter: 47 shapes, walls above floor show their face",
    "Top-down: 47 shapes, every wall its top",
};
// A look added to kLooks without a text here stops the build. Only the number is compared, so the
// order has to be kept by hand: the box's index is used as an index into kLooks.
static_assert(std::size(kLookItems) == kLooks.size());

// Labels on the left, each control as wide as it needs: a number box of two digits does not
// stretch over the dialog.
QFormLayout* Form() {
    // Made without a parent: it gets its owner when the caller adds it to the dialog's layout.
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

// The button row of both dialogs. OK and Cancel only end the dialog with accepted or rejected; the
// values stay in the controls, where Choice reads them afterwards.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Enter in the folder's text field then presses OK.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The text is shown letter for letter, never taken for markup.
    label->setTextFormat(Qt::PlainText);
    // Long sentences break into lines instead of widening the dialog.
    label->setWordWrap(true);
    return label;
}

// A label whose mnemonic moves the focus to `buddy`.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without a buddy the "&" in the text would give no shortcut, as a label cannot take the focus
    // itself.
    label->setBuddy(buddy);
    return label;
}

// Tab moves through the widgets in the order given.
void ChainTabOrder(const std::vector<QWidget*>& widgets) {
    // Qt takes the order in pairs, each call placing the second widget after the first: {A, B, C}
    // becomes A to B, then B to C. The first widget has nothing before it, hence the null test.
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QSpinBox* SpinBox(int minimum, int maximum, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range is set before the value, since a new box ends at 99 and would cut a larger value
    // down to that.
    box->setRange(minimum, maximum);
    // A value outside the range shows as the nearest bound: 0 variants in a box from 1 shows 1.
    // Choice then returns the shown value, not the one passed in.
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
    // The row sits inside a form that has margins already; its own would push it out of line with
    // the other fields.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Folder_Edit, 1);
    layout->addWidget(Browse_Button);
    connect(Browse_Button, &QPushButton::clicked, this, &FolderRow::Browse);
}

// Lets the user pick a folder and writes it into the text field. The text is the only place the
// folder is kept, so typing and browsing end in the same value.
void FolderRow::Browse() {
    // Starts where the text points, or at its nearest folder that exists.
    const QString start = NearestFolder(Folder_Edit->text());
    // The export dialog is the parent, so the folder dialog stays in front of it. When no folder
    // of the typed path is found, it starts in the home folder.
    QFileDialog dialog(window(), QStringLiteral("Choose the export folder"),
                       start.isEmpty() ? QDir::homePath() : start);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in the Directory mode set just before.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling leaves the typed text as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Qt returns paths with "/"; on Windows the field shows them with "\" as users write them
    // there.
    Folder_Edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

// ---------------------------------------------------------------------------------------

TilesExportDialog::TilesExportDialog(const TilesExportChoice& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export tiles as"));
    Folder = new FolderRow(initial.Folder, this);
    QLabel* folderLabel = BuddyLabel(QStringLiteral("&Folder:"), Folder->Folder_Edit, this);

    // Radio buttons with the same parent exclude each other, so a widget of their own makes these
    // two a group.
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

    // Set last, when all the widgets exist. The order follows the form from top to bottom.
    ChainTabOrder({Folder->Folder_Edit, Folder->Browse_Button, Bmp_Radio, Png_Radio, Buttons});
    Folder->Folder_Edit->setFocus();
}

// The folder is passed on as it is typed; nothing here looks whether it exists. The two radio
// buttons exclude each other, so BMP not being checked means PNG.
TilesExportChoice TilesExportDialog::Choice() const {
    return {Folder->Folder_Edit->text(),
            Bmp_Radio->isChecked() ? ImageFormat::Bmp : ImageFormat::Png};
}

// ---------------------------------------------------------------------------------------

TilesetExportDialog::TilesetExportDialog(const TilesetExportChoice& initial, int32_t previewRoom,
                                         QWidget* parent, Look documentLook, const QString& level)
    : QDialog(parent), initialLook_(initial.Options.TileLook), documentLook_(documentLook) {
    // The initial look and the document's are kept as members because Choice needs both to tell a
    // look the user chose from one that was merely shown.
    setWindowTitle(QStringLiteral("Export tileset"));
    const TilesetOptions& o = initial.Options;

    Folder = new FolderRow(initial.Folder, this);
    QLabel* folderLabel = BuddyLabel(QStringLiteral("&Folder:"), Folder->Folder_Edit, this);

    Variants_SpinBox = SpinBox(1, kMaxVariants, o.Variants, this);
    QLabel* variantsLabel = BuddyLabel(QStringLiteral("&Variants:"), Variants_SpinBox, this);
    Extrude_SpinBox = SpinBox(0, kMaxExtrude, o.Extrude, this);
    Extrude_SpinBox->setSuffix(QStringLiteral(" px"));
    QLabel* extrudeLabel = BuddyLabel(QStringLiteral("E&xtrusion:"), Extrude_SpinBox, this);
    Look_ComboBox = new QComboBox(this);
    for (const char* item : kLookItems)
        Look_ComboBox->addItem(QString::fromUtf8(item));
    // With no look in the options the box shows the document's, so the user sees what an export
    // would use.
    const Look shownLook = o.TileLook.value_or(documentLook);
    // The box's items stand in the order of kLooks, so the place of the look's record there is
    // also the index of its item.
    Look_ComboBox->setCurrentIndex(
        static_cast<int>(std::ranges::find(kLooks, shownLook, &LookInfo::Value) - kLooks.begin()));
    QLabel* lookLabel = BuddyLabel(QStringLiteral("Loo&k:"), Look_ComboBox, this);

    QWidget* room = CreateRoom(o, previewRoom);
    // Has to run before CreateDungeonSize: it makes dungeon_, the parent of the size controls, and
    // fills dungeonBoxes_, which the dungeon's check box switches on and off.
    CreateFormatBoxes(o);
    CreateDungeonSize(o, level);

    Buttons = OkCancel(this);
    auto* form = Form();
    form->addRow(folderLabel, Folder);
    form->addRow(variantsLabel, Variants_SpinBox);
    form->addRow(extrudeLabel, Extrude_SpinBox);
    form->addRow(lookLabel, Look_ComboBox);
    form->addRow(QStringLiteral("Room:"), room);
    form->addRow(QStringLiteral("Files:"), files_);
    form->addRow(QStringLiteral("Sample map:"), dungeon_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The layout of the look chosen, as it changes.
    Layout_Label = Note(QString(), this);
    // Shared by the first display and the signal. at() throws for an index outside kLooks,
    // including Qt's -1 for no selection.
    auto showLayout = [this](int index) {
        Layout_Label->setText(QString::fromUtf8(
            TilesetLayoutSentence(kLooks.at(static_cast<std::size_t>(index)).Value)));
    };
    // Called by hand once, because the box got its index before the signal was connected and will
    // not report it again.
    showLayout(Look_ComboBox->currentIndex());
    connect(Look_ComboBox, &QComboBox::currentIndexChanged, this, showLayout);
    layout->addWidget(Layout_Label);
    layout->addWidget(Note(QStringLiteral("Variant 1 is the tiles on screen; the others get "
                                          "noise of their own from the same seed. Extrusion "
                                          "surrounds each tile with copies of its edge pixels."),
                           this));
    layout->addWidget(Buttons);

    // The fixed controls are listed by name; the format boxes are inserted from their lists, since
    // their number depends on the format records. The dungeon's check box and size come before the
    // formats that need it, as they do on the form.
    std::vector<QWidget*> tabOrder = {Folder->Folder_Edit, Folder->Browse_Button, Variants_SpinBox,
                                      Extrude_SpinBox,     Look_ComboBox,         PreviewRoom_Radio,
                                      RoomSize_Radio,      RoomColumns_SpinBox,   RoomRows_SpinBox};
    tabOrder.insert(tabOrder.end(), fileBoxes_.begin(), fileBoxes_.end());
    tabOrder.insert(tabOrder.end(),
                    {Dungeon_CheckBox, DungeonColumns_SpinBox, DungeonRows_SpinBox});
    tabOrder.insert(tabOrder.end(), dungeonBoxes_.begin(), dungeonBoxes_.end());
    tabOrder.push_back(Buttons);
    ChainTabOrder(tabOrder);
    Folder->Folder_Edit->setFocus();
}

QWidget* TilesetExportDialog::CreateRoom(const TilesetOptions& o, int32_t previewRoom) {
    // The room: the preview's, or a size of its own. The size boxes start from the preview's
    // room, the nearest a map editor can use when that one is too small for walls.
    auto* room = new QWidget(this);
    // Both %1 are filled by the one arg() call: a side of 9 reads "9 x 9 tiles".
    PreviewRoom_Radio =
        new QRadioButton(QStringLiteral("As the &preview (%1 x %1 tiles)").arg(previewRoom), room);
    // Shares the parent `room` with the button above, which is what makes the two exclusive,
    // although this one goes into a nested layout.
    RoomSize_Radio = new QRadioButton(QStringLiteral("Si&ze:"), room);
    // Only 0 x 0 means the preview's room. With 0 x 20 the size button is checked instead, and the
    // columns box raises the 0 to kMinRoomSide.
    const bool asPreview = o.RoomColumns == 0 && o.RoomRows == 0;
    const int32_t side = std::clamp(previewRoom, kMinRoomSide, kMaxRoomSide);
    RoomColumns_SpinBox =
        SpinBox(kMinRoomSide, kMaxRoomSide, asPreview ? side : o.RoomColumns, room);
    RoomRows_SpinBox = SpinBox(kMinRoomSide, kMaxRoomSide, asPreview ? side : o.RoomRows, room);
    // The boxes have no label of their own, so a screen reader needs the names to tell them apart.
    RoomColumns_SpinBox->setAccessibleName(QStringLiteral("Columns"));
    RoomRows_SpinBox->setAccessibleName(QStringLiteral("Rows"));
    (asPreview ? PreviewRoom_Radio : RoomSize_Radio)->setChecked(true);
    auto enableSize = [this](bool on) {
        RoomColumns_SpinBox->setEnabled(on);
        RoomRows_SpinBox->setEnabled(on);
    };
    // The buttons were checked before the signal was connected, so the first state is set
    // directly.
    enableSize(!asPreview);
    // One connection is enough: checking the other button unchecks this one, which also emits
    // toggled.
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
    return room;
}

void TilesetExportDialog::CreateFormatBoxes(const TilesetOptions& o) {
    // A check box per format asked for by a switch: under "Files:", or below the dungeon's
    // size for the formats that need the dungeon.
    files_ = new QWidget(this);
    dungeon_ = new QWidget(this);
    // Both sides must be above 0; 48 x 0 counts as no dungeon.
    const bool wantsDungeon = o.DungeonColumns > 0 && o.DungeonRows > 0;
    for (const ExportFormatInfo& format : ExportFormats()) {
        // Formats not asked for by a switch get no box, and their entries in formatBoxes_ stay
        // null, which CheckBoxOf passes on and Choice skips.
        if (format.Asked != AskedBy::Switch) continue;
        const bool needsDungeon = format.Map == MapNeed::Dungeon;
        auto* box =
            new QCheckBox(QString::fromUtf8(format.DialogLabel), needsDungeon ? dungeon_ : files_);
        // A format that needs the dungeon starts unchecked when the options have no dungeon, even
        // if their format set holds it.
        box->setChecked(o.Formats.Has(format.Format) && (wantsDungeon || !needsDungeon));
        // Indexed by the format's enum value for lookup; the two lists beside it keep the order of
        // the records for layout and tab order.
        formatBoxes_[static_cast<std::size_t>(format.Format)] = box;
        (needsDungeon ? dungeonBoxes_ : fileBoxes_).push_back(box);
    }
    // Only files_ gets its layout here. That of dungeon_ is left to CreateDungeonSize, whose row
    // of size controls has to stand above the boxes.
    auto* filesLayout = new QVBoxLayout(files_);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : fileBoxes_)
        filesLayout->addWidget(box);
}

void TilesetExportDialog::CreateDungeonSize(const TilesetOptions& o, const QString& level) {
    const bool wantsDungeon = o.DungeonColumns > 0 && o.DungeonRows > 0;
    // The sample dungeon: off unless asked for; its size boxes start at a map that fills a
    // screen at the usual tile sizes. Its maps bring the Automapping files along.
    Dungeon_CheckBox =
        new QCheckBox(QString::fromUtf8(InfoOf(ExportFormat::Dungeon).DialogLabel), dungeon_);
    DungeonColumns_SpinBox =
        SpinBox(kMinDungeonSide, kMaxDungeonSide,
                wantsDungeon ? o.DungeonColumns : kDialogDungeonColumns, dungeon_);
    DungeonRows_SpinBox = SpinBox(kMinDungeonSide, kMaxDungeonSide,
                                  wantsDungeon ? o.DungeonRows : kDialogDungeonRows, dungeon_);
    DungeonColumns_SpinBox->setAccessibleName(QStringLiteral("Dungeon columns"));
    DungeonRows_SpinBox->setAccessibleName(QStringLiteral("Dungeon rows"));
    Dungeon_CheckBox->setChecked(wantsDungeon);
    // Greys out the size and the dependent formats but leaves their values and checks alone, so
    // switching the dungeon off and on again brings back what was set.
    auto enableDungeon = [this](bool on) {
        DungeonColumns_SpinBox->setEnabled(on);
        DungeonRows_SpinBox->setEnabled(on);
        for (QCheckBox* box : dungeonBoxes_)
            box->setEnabled(on);
    };
    // As with the room, the first state is applied by hand, the check box having been set before
    // the connection.
    enableDungeon(wantsDungeon);
    connect(Dungeon_CheckBox, &QCheckBox::toggled, this, enableDungeon);
    auto* dungeonSizeLayout = new QHBoxLayout;
    dungeonSizeLayout->addWidget(Dungeon_CheckBox);
    dungeonSizeLayout->addWidget(DungeonColumns_SpinBox);
    auto* times = new QLabel(QStringLiteral("x"), dungeon_);
    dungeonSizeLayout->addWidget(times);
    dungeonSizeLayout->addWidget(DungeonRows_SpinBox);
    auto* dungeonFiles =
        new QLabel(QStringLiteral("tiles: Dungeon.tmx, Dungeon.tmj (with the rules)"), dungeon_);
    dungeonSizeLayout->addWidget(dungeonFiles);
    if (!level.isEmpty()) {
        // The map window's painting in the dungeon's place: its size is its own.
        Dungeon_CheckBox->setText(QStringLiteral("&Level %1, in place of the dungeon (with the "
                                                 "rules)")
                                      .arg(level));
        // The hidden boxes keep their values, and Choice still reads them: a checked level returns
        // 48 x 32 unless the options gave a size, and sides above 0 are what marks the dungeon as
        // wanted. The casts give the list's elements one common type.
        for (QWidget* size :
             {static_cast<QWidget*>(DungeonColumns_SpinBox), static_cast<QWidget*>(times),
              static_cast<QWidget*>(DungeonRows_SpinBox), static_cast<QWidget*>(dungeonFiles)})
            size->hide();
    }
    dungeonSizeLayout->addStretch(1);
    // Made after the size row and the boxes, so the row can go in first and the formats below it
    // in the order of their records.
    auto* dungeonLayout = new QVBoxLayout(dungeon_);
    dungeonLayout->setContentsMargins(0, 0, 0, 0);
    dungeonLayout->addLayout(dungeonSizeLayout);
    for (QCheckBox* box : dungeonBoxes_)
        dungeonLayout->addWidget(box);
}

// Starts from fresh options and fills in only what the controls say, so a part that is switched
// off keeps its initial value instead of the number in a greyed-out box.
TilesetExportChoice TilesetExportDialog::Choice() const {
    TilesetOptions o;
    o.Variants = Variants_SpinBox->value();
    o.Extrude = Extrude_SpinBox->value();
    // For example, with no look held at first and a Classic document, Classic returns none and
    // Top-down returns Top-down. If the options held a look at first, the one shown is always
    // returned, even when it equals the document's.
    const Look look = kLooks.at(static_cast<std::size_t>(Look_ComboBox->currentIndex())).Value;
    // None stands for the document's look (TilesetOptions::TileLook), which the box shows
    // until another is chosen.
    if (initialLook_ || look != documentLook_) o.TileLook = look;
    if (RoomSize_Radio->isChecked()) {
        o.RoomColumns = RoomColumns_SpinBox->value();
        o.RoomRows = RoomRows_SpinBox->value();
    }
    // Without the dungeon, the formats that need it are off whatever their boxes show.
    const bool dungeon = Dungeon_CheckBox->isChecked();
    if (dungeon) {
        o.DungeonColumns = DungeonColumns_SpinBox->value();
        o.DungeonRows = DungeonRows_SpinBox->value();
    }
    // Replaces the set new options come with, so that the formats set below come from the check
    // boxes.
    o.Formats = {};
    for (const ExportFormatInfo& format : ExportFormats()) {
        const QCheckBox* box = CheckBoxOf(format.Format);
        // A null box marks a format the user cannot switch here; it is left out of the set, as are
        // the dungeon's formats while the dungeon is off.
        if (box == nullptr || (format.Map == MapNeed::Dungeon && !dungeon)) continue;
        o.Formats.Set(format.Format, box->isChecked());
    }
    return {Folder->Folder_Edit->text(), o};
}

// The enum value is the index, so each value has to be below kExportFormatCount.
QCheckBox* TilesetExportDialog::CheckBoxOf(ExportFormat format) const {
    return formatBoxes_[static_cast<std::size_t>(format)];
}

}  // namespace tessarine
