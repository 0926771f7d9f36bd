// Edit > "Material…": the wall's and the floor's material and their numbers, each change a step
// of the session that undo takes back, the rows of the materials not chosen hidden, and every
// control's tooltip its row of Help > "Fields".

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSpinBox>

#include "ui/field_help.h"
#include "ui/material_dialog.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Drives the material dialog of a real main window and checks the document behind it after each
// change. Each test starts a window, opens the dialog through its menu action, sets combo boxes or
// spin boxes, and then reads the document's material parameters, the rendered tiles or the undo
// result. The spin boxes in the dialog's Values run parallel to kMaterialValues, so one index
// names both a box and its table row. The dialog stays open during undo and redo, which lets the
// tests see it refresh from the document.
class MaterialTest : public WindowTest {
  protected:
    MaterialDialog& Open(MainWindow& form) {
        Ui(form).Action(CommandId::Material)->trigger();
        // EXPECT, because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_NE(Ui(form).Material(), nullptr);
        EXPECT_TRUE(Ui(form).Material()->isVisible());
        return *Ui(form).Material();
    }

    static int IndexOf(const char* name) {
        for (std::size_t i = 0; i < kMaterialValues.size(); ++i) {
            // Wrapped in std::string so that the text is compared; == on two char pointers would
            // compare addresses.
            if (std::string(kMaterialValues[i].PresetKey) == name) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(MaterialTest, AChosenMaterialIsAStepThatUndoTakesBack) {
    MainWindow& form = Start();
    // Held by value, so the pictures from before the change are still there to compare with after
    // the tiles are rendered again.
    const Bitmap brick_wall = Ui(form).Tiles().Wall;
    const Bitmap plate_floor = Ui(form).Tiles().Floor;
    MaterialDialog& dialog = Open(form);
    EXPECT_EQ(dialog.Wall_Combo->currentText(), "Brick");
    EXPECT_EQ(dialog.Floor_Combo->currentText(), "Plates");

    dialog.Wall_Combo->setCurrentIndex(2);  // Rock
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.Wall, WallMaterial::Rock);
    EXPECT_NE(Ui(form).Tiles().Wall, brick_wall);
    dialog.Floor_Combo->setCurrentIndex(3);  // Dirt
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.Floor, FloorMaterial::Dirt);
    EXPECT_NE(Ui(form).Tiles().Floor, plate_floor);

    // Steps come back in reverse order: this undo restores only the floor, the next one the wall,
    // and the redo then brings back Rock alone.
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.Floor, FloorMaterial::Plates);
    EXPECT_EQ(dialog.Floor_Combo->currentText(), "Plates");  // the dialog follows the document
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials, MaterialParameters{});
    EXPECT_EQ(dialog.Wall_Combo->currentText(), "Brick");
    Ui(form).Action(CommandId::Redo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.Wall, WallMaterial::Rock);
}

TEST_F(MaterialTest, OnlyTheChosenMaterialsNumbersShowAndEachIsAStep) {
    MainWindow& form = Start();
    MaterialDialog& dialog = Open(form);
    dialog.Wall_Combo->setCurrentIndex(3);   // Timber
    dialog.Floor_Combo->setCurrentIndex(1);  // Cobble
    for (std::size_t i = 0; i < kMaterialValues.size(); ++i) {
        SCOPED_TRACE(kMaterialValues[i].PresetKey);
        // Visibility is asked relative to the dialog, so only the hiding of the row itself counts,
        // not whether the dialog is on screen.
        EXPECT_EQ(dialog.Values[i]->isVisibleTo(&dialog),
                  ValueInUse(kMaterialValues[i], Ui(form).Doc().Tile.Params.Materials));
    }
    QSpinBox* beam = dialog.Values[static_cast<std::size_t>(IndexOf("timber_beam"))];
    ASSERT_TRUE(beam->isVisibleTo(&dialog));
    beam->setValue(0);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.TimberBeam, 0);
    // A number out of its box's range is never offered.
    beam->setValue(99);
    // QSpinBox::setValue limits 99 to the box's maximum, so 12 reaches the document.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.TimberBeam, 12);
    // Changes of one box merge into one step, as typing into an edit does.
    Ui(form).Action(CommandId::Undo)->trigger();
    // The box went 6, 0, 12; a single undo lands on 6, not on 0.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.TimberBeam, 6);
    EXPECT_EQ(beam->value(), 6);
    // The undo stopped at the beam's step, so the earlier choice of Timber stands.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Materials.Wall, WallMaterial::Timber);
}

TEST_F(MaterialTest, EveryControlShowsItsRowOfTheFieldHelp) {
    MainWindow& form = Start();
    MaterialDialog& dialog = Open(form);
    EXPECT_EQ(dialog.Wall_Combo->toolTip(), MaterialHelpOf("WallMaterial").Text());
    EXPECT_EQ(dialog.Floor_Combo->toolTip(), MaterialHelpOf("FloorMaterial").Text());
    for (std::size_t i = 0; i < kMaterialValues.size(); ++i) {
        const MaterialValueInfo& value = kMaterialValues[i];
        SCOPED_TRACE(value.PresetKey);
        const QString tooltip = dialog.Values[i]->toolTip();
        EXPECT_EQ(tooltip, MaterialHelpOf(QString::fromLatin1(value.Stem)).Text());
        // The single unit argument fills both %3 markers: 1 to 9 with default 4 and unit u reads
        // "Range 1 to 9u, default 4u."
        EXPECT_TRUE(tooltip.endsWith(QStringLiteral("\nRange %1 to %2%3, default %4%3.")
                                         .arg(value.Range.Min)
                                         .arg(value.Range.Max)
                                         .arg(QString::fromLatin1(value.Unit))
                                         .arg(value.Default())));
        EXPECT_EQ(dialog.Values[i]->minimum(), value.Range.Min);
        EXPECT_EQ(dialog.Values[i]->maximum(), value.Range.Max);
    }
    Ui(form).Action(CommandId::FieldHelp)->trigger();
    // ASSERT, because the loop below reads element 0.
    ASSERT_EQ(dialogs_.information.size(), 1u);
    for (const FieldHelp& row : MaterialHelpTable())
        EXPECT_TRUE(dialogs_.information[0].contains(row.Title + "\n" + row.Text()))
            << row.Key.toStdString();
}

}  // namespace
}  // namespace tessarine::testing
