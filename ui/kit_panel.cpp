/*
 * Builds a dialog of spin boxes for the kit's numbers and the top's colour, and carries values
 * both ways between them and a document. A change by the user leaves as an Edited signal holding a
 * closure that alters the Document it is run on. Show goes the other way, copying a document's kit
 * into the controls while showing_ mutes their handlers. The constructor fills in no document
 * values, so Show has to run before the numbers mean anything.
 */
#include "ui/kit_panel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/document_operations.h"

namespace tessarine {

namespace {

// The channel `channel` (0 red, 1 green, 2 blue) of `color` replaced by `value`.
TColor WithChannel(TColor color, int channel, int32_t value) {
    // `channel` indexes the array unchecked, so it must be 0 to 2: channel 1 with value 200 turns
    // (10, 20, 30) into (10, 200, 30).
    int32_t channels[3] = {GetRed(color), GetGreen(color), GetBlue(color)};
    channels[channel] = value;
    return MakeColor(channels[0], channels[1], channels[2]);
}

// Drops the mnemonic's ampersand and lowers the case: "Li&p height" becomes "Kit: lip height".
QString StepName(const char* label) {
    return QStringLiteral("Kit: ") + QString::fromUtf8(label).remove(QLatin1Char('&')).toLower();
}

}  // namespace

KitPanel::KitPanel(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kit"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (std::size_t i = 0; i < kKitValues.size(); ++i) {
        const KitValueInfo& info = kKitValues[i];
        // One index serves both tables and Values; the header's static_assert keeps the rows
        // aligned.
        const KitValueRow& row = kKitValueRows[i];
        auto* box = new QSpinBox(this);
        box->setRange(info.Range.Min, info.Range.Max);
        box->setSuffix(QString::fromUtf8(row.Suffix));
        box->setAccessibleName(QString::fromUtf8(row.Label).remove(QLatin1Char('&')));
        auto* label = new QLabel(QString::fromUtf8(row.Label) + QLatin1Char(':'), this);
        label->setBuddy(box);
        form->addRow(label, box);
        Values[i] = box;
        // Connected after setRange, so a value moved into the range during setup reports nothing.
        // The closures may hold `info` by reference because kKitValues is a constant table that
        // outlives the panel.
        connect(box, &QSpinBox::valueChanged, this,
                [this, &info, box, name = StepName(row.Label)](int value) {
                    if (showing_) return;
                    emit Edited(
                        name, [&info, value](Document& d) { SetKitValue(d, info, value); }, box);
                });
    }

    // The top's colour: derived from the bricks until one is chosen.
    DerivedTop_CheckBox = new QCheckBox(QStringLiteral("From the &bricks"), this);
    auto* channels = new QHBoxLayout;
    channels->addWidget(DerivedTop_CheckBox);
    const char* names[3] = {"Red", "Green", "Blue"};
    for (int c = 0; c < 3; ++c) {
        auto* box = new QSpinBox(this);
        box->setRange(0, 255);
        box->setAccessibleName(QStringLiteral("Top colour ") + QString::fromLatin1(names[c]));
        channels->addWidget(box);
        TopChannels[static_cast<std::size_t>(c)] = box;
        connect(box, &QSpinBox::valueChanged, this, [this, c, box](int value) {
            if (showing_) return;
            emit Edited(
                QStringLiteral("Kit: top colour"),
                [c, value](Document& d) {
                    // The other two channels come from the document the operation runs on, not
                    // from the neighbouring boxes.
                    SetTopColor(d, WithChannel(TopColorOf(d.Kit, d.Tile.Params), c, value));
                },
                box);
        });
    }
    connect(DerivedTop_CheckBox, &QCheckBox::toggled, this, [this](bool derived) {
        if (showing_) return;
        // Leaving the bricks' colour starts the chosen one at it, so nothing jumps.
        emit Edited(
            QStringLiteral("Kit: top colour"),
            [derived](Document& d) {
                SetTopColor(d, derived ? 0 : TopColorOf(d.Kit, d.Tile.Params));
            },
            nullptr);
    });
    form->addRow(QStringLiteral("Top colour:"), channels);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role; hiding keeps the panel and its controls for the next opening.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* note = new QLabel(QStringLiteral("Lengths are in pixels of a 32 px tile; the other "
                                           "sizes keep the same share of the tile."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void KitPanel::Show(const Document& document) {
    // setValue and setChecked signal at once when they change something; without the flag each
    // such change would come back as a user's edit.
    showing_ = true;
    const KitParameters& kit = document.Kit;
    for (std::size_t i = 0; i < kKitValues.size(); ++i)
        Values[i]->setValue(kit.*kKitValues[i].Field);
    const bool derived = kit.TopColor == 0;
    DerivedTop_CheckBox->setChecked(derived);
    const TColor top = TopColorOf(kit, document.Tile.Params);
    const int32_t channels[3] = {GetRed(top), GetGreen(top), GetBlue(top)};
    for (int c = 0; c < 3; ++c) {
        QSpinBox* box = TopChannels[static_cast<std::size_t>(c)];
        box->setValue(channels[c]);
        box->setEnabled(!derived);
    }
    showing_ = false;
}

}  // namespace tessarine
