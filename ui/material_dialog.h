#pragma once

// Edit > "Material…": what the wall and the floor are made of and the numbers of the chosen
// materials, each control's tooltip its row of the field help. It holds nothing of the
// document: every change the user makes is handed on as an operation (Edited), which the main
// window performs as a step of its session, and Show writes the document back into the
// controls. The rows of a material not chosen are hidden.

#include <QDialog>
#include <QString>
#include <array>

#include "editor/document.h"
#include "editor/session.h"
#include "render/materials/material_table.h"

class QComboBox;
class QFormLayout;
class QSpinBox;

namespace tessarine {

class MaterialDialog : public QDialog {
    Q_OBJECT

  public:
    explicit MaterialDialog(QWidget* parent = nullptr);

    // The document's materials in the controls; none of them reports it as an edit.
    void Show(const Document& document);

    QComboBox* Wall_Combo = nullptr;   // in the order of WallMaterials()
    QComboBox* Floor_Combo = nullptr;  // in the order of FloorMaterials()
    // In the order of kMaterialValues.
    std::array<QSpinBox*, kMaterialValues.size()> Values{};

  signals:
    // A change of the user's: perform `operation` as a step named `name`. Steps of one
    // `source` (a box typed into) merge, as the session's do.
    void Edited(const QString& name, const tessarine::Session::Operation& operation,
                const void* source);

  private:
    void ShowRows(const MaterialParameters& materials);

    QFormLayout* wallForm_ = nullptr;
    QFormLayout* floorForm_ = nullptr;
    // Whether Show is writing the controls: their signals are not the user's then.
    bool showing_ = false;
};

}  // namespace tessarine
