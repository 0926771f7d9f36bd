/*
 * Builds the dialog's rows from the material tables and turns each change of a control into an
 * operation handed on through Edited, without touching a document itself. One index links the
 * tables and the controls: a combo's row is its entry's place in the material table, and Values[i]
 * belongs to kMaterialValues[i]. Data comes back through Show, which writes a document into every
 * control while showing_ silences their signals, then sets which rows are visible.
 */
#include "ui/material_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/document_operations.h"
#include "ui/field_help.h"

namespace tessarine {

namespace {

// The Material number means a wall or a floor material depending on Surface, so it must be cast to
// the matching enum before its label is looked up. Only the value's label is lowered: "Brick" and
// "Joint width" would give "Brick: joint width".
QString StepName(const MaterialValueInfo& value) {
    const char* material = value.Surface == MaterialSurface::Wall
                               ? InfoOf(static_cast<WallMaterial>(value.Material)).Label
                               : InfoOf(static_cast<FloorMaterial>(value.Material)).Label;
    return QString::fromLatin1(material) + QStringLiteral(": ") +
           QString::fromLatin1(value.Label).toLower();
}

}  // namespace

MaterialDialog::MaterialDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Material"));
    auto* wall_box = new QGroupBox(QStringLiteral("Wall"), this);
    auto* floor_box = new QGroupBox(QStringLiteral("Floor"), this);
    wallForm_ = new QFormLayout(wall_box);
    floorForm_ = new QFormLayout(floor_box);
    for (QFormLayout* form : {wallForm_, floorForm_})
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    Wall_Combo = new QComboBox(wall_box);
    for (const WallMaterialInfo& info : WallMaterials())
        Wall_Combo->addItem(QString::fromLatin1(info.Label));
    Wall_Combo->setToolTip(MaterialHelpOf(QStringLiteral("WallMaterial")).Text());
    Wall_Combo->setAccessibleName(QStringLiteral("Wall material"));
    wallForm_->addRow(QStringLiteral("&Material:"), Wall_Combo);
    // Connected after the combo is filled, because adding the first item already moves the index
    // from -1 to 0 and would report an edit nobody made. The index can later be -1 when nothing is
    // selected, which must not reach the table.
    connect(Wall_Combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_ || index < 0) return;
        const WallMaterial material = WallMaterials()[static_cast<std::size_t>(index)].Value;
        emit Edited(
            QStringLiteral("Wall material"),
            [material](Document& d) { SetWallMaterial(d, material); }, nullptr);
    });

    Floor_Combo = new QComboBox(floor_box);
    for (const FloorMaterialInfo& info : FloorMaterials())
        Floor_Combo->addItem(QString::fromLatin1(info.Label));
    Floor_Combo->setToolTip(MaterialHelpOf(QStringLiteral("FloorMaterial")).Text());
    Floor_Combo->setAccessibleName(QStringLiteral("Floor material"));
    // The mnemonic is the second letter here, since Alt+M already belongs to the wall's row.
    floorForm_->addRow(QStringLiteral("M&aterial:"), Floor_Combo);
    connect(Floor_Combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_ || index < 0) return;
        const FloorMaterial material = FloorMaterials()[static_cast<std::size_t>(index)].Value;
        emit Edited(
            QStringLiteral("Floor material"),
            [material](Document& d) { SetFloorMaterial(d, material); }, nullptr);
    });

    for (std::size_t i = 0; i < kMaterialValues.size(); ++i) {
        const MaterialValueInfo& info = kMaterialValues[i];
        QFormLayout* form = info.Surface == MaterialSurface::Wall ? wallForm_ : floorForm_;
        auto* box = new QSpinBox(form->parentWidget());
        box->setRange(info.Range.Min, info.Range.Max);
        box->setSuffix(QString::fromLatin1(info.Unit));
        box->setAccessibleName(StepName(info));
        const QString help = MaterialHelpOf(QString::fromLatin1(info.Stem)).Text();
        box->setToolTip(help);
        auto* label =
            new QLabel(QString::fromLatin1(info.Label) + QLatin1Char(':'), form->parentWidget());
        label->setBuddy(box);
        label->setToolTip(help);
        form->addRow(label, box);
        Values[i] = box;
        // The operation may run after this slot has returned, so it copies the number and refers
        // only to the table's entry, which outlives the dialog. The box is the merging source:
        // typing 12 can signal 1 and then 12, and both belong to one step.
        connect(box, &QSpinBox::valueChanged, this,
                [this, &info, box, name = StepName(info)](int value) {
                    if (showing_) return;
                    emit Edited(
                        name, [&info, value](Document& d) { SetMaterialValue(d, info, value); },
                        box);
                });
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wall_box);
    layout->addWidget(floor_box);
    auto* note = new QLabel(QStringLiteral("Every material is drawn with the colours and factors "
                                           "of the form. Lengths are in pixels of a 32 px tile; "
                                           "the other sizes keep the same share of the tile."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Until the first Show, the visible rows are those of default parameters.
    ShowRows(MaterialParameters{});
}

// Rows are hidden with their labels, never removed, so Values keeps its order. Choosing another
// material in a combo does not call this; the rows follow once the changed document comes back
// through Show.
void MaterialDialog::ShowRows(const MaterialParameters& materials) {
    for (std::size_t i = 0; i < kMaterialValues.size(); ++i) {
        const MaterialValueInfo& info = kMaterialValues[i];
        QFormLayout* form = info.Surface == MaterialSurface::Wall ? wallForm_ : floorForm_;
        form->setRowVisible(Values[i], ValueInUse(info, materials));
    }
}

void MaterialDialog::Show(const Document& document) {
    // Must be set before the first control is written and cleared after the last, or loading a
    // document would emit edits of it.
    showing_ = true;
    const MaterialParameters& m = document.Tile.Params.Materials;
    for (std::size_t i = 0; i < WallMaterials().size(); ++i) {
        if (WallMaterials()[i].Value == m.Wall) Wall_Combo->setCurrentIndex(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < FloorMaterials().size(); ++i) {
        if (FloorMaterials()[i].Value == m.Floor) Floor_Combo->setCurrentIndex(static_cast<int>(i));
    }
    // Each entry's Field is a pointer to the member of the parameters that the box shows. A spin
    // box clamps what it is given to its range, and a clamped number is not written back to the
    // document.
    for (std::size_t i = 0; i < kMaterialValues.size(); ++i)
        Values[i]->setValue(m.*kMaterialValues[i].Field);
    ShowRows(m);
    showing_ = false;
}

}  // namespace tessarine
