#pragma once

// The map window's "Kit" panel: the terrain kit's parameters (model/kit_parameters.h) that the
// form has no room for: the rim's width and its light and dark factors, the top's colour and
// speckle, and the face's lip. It holds nothing of the document: every change the user makes
// is handed on as an operation (Edited), which the main window performs as a step of its
// session, and Show writes the document back into the controls.

#include <QDialog>
#include <QString>
#include <array>

#include "editor/document.h"
#include "editor/session.h"
#include "model/kit_parameters.h"

class QCheckBox;
class QSpinBox;

namespace tessarine {

// One row per number of kKitValues, in its order: the label left of its box, its unit and
// the name of its undo steps.
struct KitValueRow {
    int16_t KitParameters::*Field;  // the value, as kKitValues names it
    const char* Label;
    const char* Suffix;  // after the number in its box
};

inline constexpr std::array<KitValueRow, kKitValues.size()> kKitValueRows{{
    {&KitParameters::RimWidth, "&Rim width", " px"},
    {&KitParameters::RimLightFactor, "Rim &light factor", " %"},
    {&KitParameters::RimDarkFactor, "Rim &dark factor", " %"},
    {&KitParameters::TopNoiseChance, "Top &noise chance", " %"},
    {&KitParameters::TopNoiseFactor, "Top noise &factor", " %"},
    {&KitParameters::LipHeight, "Li&p height", " px"},
    {&KitParameters::CapHeight, "&Cap height", " px"},
    {&KitParameters::LightDirection, "Lig&ht from", " \u00b0"},
    {&KitParameters::ShadowStrength, "&Shadow strength", " %"},
    {&KitParameters::ShadowLength, "Shadow len&gth", " px"},
}};

constexpr bool KitRowsFollowTheValues() {
    for (std::size_t i = 0; i < kKitValues.size(); ++i) {
        if (kKitValueRows[i].Field != kKitValues[i].Field) return false;
    }
    return true;
}
static_assert(KitRowsFollowTheValues(), "kKitValueRows is in the order of kKitValues");

class KitPanel : public QDialog {
    Q_OBJECT

  public:
    explicit KitPanel(QWidget* parent = nullptr);

    // The document's kit in the controls; none of them reports it as an edit.
    void Show(const Document& document);

    // In the order of kKitValues.
    std::array<QSpinBox*, kKitValues.size()> Values{};
    // Checked: the top's colour is derived from the bricks, and its channels show that colour
    // without taking edits.
    QCheckBox* DerivedTop_CheckBox = nullptr;
    std::array<QSpinBox*, 3> TopChannels{};  // red, green, blue

  signals:
    // A change of the user's: perform `operation` as a step named `name`. Steps of one
    // `source` (a box typed into) merge, as the session's do.
    void Edited(const QString& name, const tessarine::Session::Operation& operation,
                const void* source);

  private:
    // Whether Show is writing the controls: their signals are not the user's then.
    bool showing_ = false;
};

}  // namespace tessarine
