// Tile size, mortar and seam sizes, plates, shading factors and "Reset to defaults".

#include <gtest/gtest.h>

#include "support/default_tile_state.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class SizeControlsTest : public WindowTest {
  protected:
    // A mouse edit of course 1, so a later layout reset can be seen.
    void EditLayout() {
        const int32_t joint = Form().Doc().Tile.Bricks.Grid(1, 2);
        ClickView({100, 10});
        ASSERT_EQ(Form().Doc().Tile.Bricks.Grid(1, 2), joint - 1) << "the layout edit did not take";
    }

    // The layout is the default one for the parameters as they are now.
    void ExpectDefaultLayout() {
        EXPECT_EQ(LayoutText(Form().Doc().Tile), DefaultLayoutText(Form().Doc().Tile));
    }
};

TEST_F(SizeControlsTest, TileSizeItemSetsTheSizeAndTheDefaultLayoutForIt) {
    struct Case {
        int size;
        const char* odd;   // joints of courses 1 and 3
        const char* even;  // joints of courses 2 and 4
    };
    const Case cases[] = {{48, "10 34", "23 47"}, {64, "14 46", "31 63"}, {32, "7 23", "15 31"}};
    TForm1& form = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EditLayout();
        const int before = Regenerations();
        ChooseTileSize(c.size);
        EXPECT_EQ(form.Doc().Tile.Params.TileSize, c.size);
        EXPECT_EQ(Regenerations(), before + 1);
        EXPECT_EQ(form.Tiles.Wall.Width(), c.size);
        EXPECT_EQ(form.PreviewBitmap().Width(), 384);
        for (int course = 1; course <= 4; ++course)
            EXPECT_EQ(Joints(form.Doc().Tile.Bricks, course), course % 2 ? c.odd : c.even)
                << course;
    }
    // The item already selected: nothing happens, and the edit stays.
    EditLayout();
    const int before = Regenerations();
    ChooseTileSize(32);
    EXPECT_EQ(Regenerations(), before);
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 1), "7 22");
}

TEST_F(SizeControlsTest, ChoosingPlatesResetsTheBrickLayoutToo) {
    TForm1& form = Start();
    EditLayout();
    int before = Regenerations();
    ChoosePlates(2);
    EXPECT_EQ(form.Plates_ComboBox->Text(), "4");
    EXPECT_EQ(form.Doc().Tile.Params.Plates, 4);
    EXPECT_EQ(Regenerations(), before + 1);
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 1), "7 23");
    ExpectDefaultLayout();
    EXPECT_NE(form.Doc().Tile.PlateRects, DefaultTileState().PlateRects);

    before = Regenerations();
    ChoosePlates(0);
    EXPECT_EQ(form.Doc().Tile.Params.Plates, 0);
    EXPECT_EQ(Regenerations(), before + 2);  // through "1" on the way
}

TEST_F(SizeControlsTest, SizeEditsTakeOnlySizesWithinTheRangeAndAlwaysResetTheLayout) {
    struct Case {
        const char* name;
        NumericControl TForm1::*control;
        int32_t TileParameters::*size;
    };
    const Case cases[] = {
        {"mortar", &TForm1::MortarSize, &TileParameters::MortarSize},
        {"seam", &TForm1::SeamSize, &TileParameters::SeamSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& form = Start();
        const NumericControl& control = form.*c.control;
        struct Step {
            const char* typed;
            int size;
            int position;
        };
        // A size outside 0..2 is not taken while typing, and clearing the edit keeps the
        // size; each still throws the layout away.
        const Step steps[] = {{"2", 2, 2}, {"5", 2, 2}, {"", 2, 2}, {"-1", 2, 2}, {"0", 0, 0}};
        for (const Step& s : steps) {
            SCOPED_TRACE(::testing::Message() << "typed '" << s.typed << "'");
            EditLayout();
            const int before = Regenerations();
            TypeOver(control.edit, s.typed);
            EXPECT_EQ(control.edit->Text(), s.typed);
            EXPECT_EQ(form.Doc().Tile.Params.*c.size, s.size);
            EXPECT_EQ(control.upDown->Position(), s.position);
            EXPECT_GT(Regenerations(), before);
            ExpectDefaultLayout();
        }
    }
}

TEST_F(SizeControlsTest, MortarSizeShapesTheDefaultLayout) {
    TForm1& form = Start();
    TypeOver(form.MortarSize.edit, "2");
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 2), "14 30");
    TypeOver(form.MortarSize.edit, "5");  // not taken: the layout for mortar 2 again
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 2), "14 30");
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 1), "7 23");
    QTest::mouseClick(form.MortarSize.upDown->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(form.MortarSize.edit->Text(), "1");  // from the last valid position, 2
    EXPECT_EQ(form.Doc().Tile.Params.MortarSize, 1);
    EXPECT_EQ(Joints(form.Doc().Tile.Bricks, 2), "15 31");
}

TEST_F(SizeControlsTest, TypedFactorOutsideItsRangeKeepsTheLastValidValue) {
    struct Case {
        int16_t TileParameters::*factor;
        const char* typed;
        int16_t expected;
    };
    const Case cases[] = {
        {&TileParameters::NoiseChance, "250", 25},
        {&TileParameters::LIghtEdgeFactor, "99", 115},
        {&TileParameters::LIghtEdgeFactor, "150", 150},
        {&TileParameters::DarkEdgeFactor, "5", 75},
        {&TileParameters::TopWallShadowStart, "32", 3},
        {&TileParameters::PlateCornerFactor, "-1", 75},
        {&TileParameters::FloorNoiseFactor, "1x", 1},
        {&TileParameters::ShadowStartFactor, "", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TForm1& form = Start();
        const NumericControl& control = form.FactorControl(c.factor);
        TypeOver(control.edit, c.typed);
        EXPECT_EQ(control.edit->Text(), c.typed);
        EXPECT_EQ(form.Doc().Tile.Params.*c.factor, c.expected);
        EXPECT_EQ(form.Doc().Tile.Params.*c.factor, c.expected);
    }
}

TEST_F(SizeControlsTest, RenderingReadsTheFactorsFromTheirControls) {
    TForm1& form = Start();
    TypeOver(form.FactorControl(&TileParameters::NoiseChance).edit, "0");
    TypeOver(form.FactorControl(&TileParameters::FloorNoiseChance).edit, "0");
    const Bitmap wall = form.Tiles.Wall;
    const Bitmap floor = form.Tiles.Floor;
    Click(form.CreateTiles_Button);
    // No noise left: the same parameters now give the same tiles.
    EXPECT_EQ(form.Tiles.Wall, wall);
    EXPECT_EQ(form.Tiles.Floor, floor);

    const int before = Regenerations();
    QTest::mouseClick(form.FactorControl(&TileParameters::DarkEdgeFactor).upDown->UpArrow(),
                      Qt::LeftButton);
    EXPECT_GT(Regenerations(), before);
    EXPECT_NE(form.Tiles.Wall, wall);
}

TEST_F(SizeControlsTest, ResetAfterALoadRestoresEveryDefaultAndRendersOnce) {
    TForm1& form = Start();
    ChooseTileSize(48);
    ChoosePlates(2);
    TypeOver(form.SeamSize.edit, "0");
    TypeOver(form.BrickColorR.edit, "9");
    TypeOver(form.FactorControl(&TileParameters::NoiseFactor).edit, "77");
    ClickView({100, 10}, Qt::RightButton, Qt::ControlModifier);
    dialogs_.inputAnswers.push_back("mine");
    Click(form.Save_Button);
    ASSERT_EQ(form.Presets_ListBox->SelectedText(), "mine");
    Click(form.Load_Button);
    ASSERT_EQ(form.Presets_ListBox->SelectedText(), "mine");
    ASSERT_EQ(form.Doc().Tile.Params.TileSize, 48);

    const int before = Regenerations();
    Click(form.Reset_Button);
    EXPECT_EQ(Regenerations(), before + 1);
    EXPECT_EQ(form.Presets_ListBox->ItemIndex(), -1);
    EXPECT_EQ(form.Presets_ListBox->Count(), 1);
    ExpectSameState(form.Doc(), DefaultDocument());
    EXPECT_EQ(form.TileSize_RadioGroup->ItemIndex(), 0);
    EXPECT_EQ(form.MortarSize.edit->Text(), "1");
    EXPECT_EQ(form.Plates_ComboBox->Text(), "1");
    EXPECT_EQ(form.SeamSize.edit->Text(), "1");
    EXPECT_EQ(ChannelTexts(form.BrickColorR, form.BrickColorG, form.BrickColorB), "112 96 80");
    EXPECT_EQ(form.BrickColor_Panel->Color(), MakeColor(112, 96, 80));
    EXPECT_EQ(form.FactorControl(&TileParameters::NoiseFactor).edit->Text(), "10");
    EXPECT_EQ(form.Tiles.Wall.Width(), 32);
}

TEST_F(SizeControlsTest, ResetShowsTheDefaultsEvenOverTextTheControlsRefused) {
    TForm1& form = Start();
    // Typed over the start values: each up-down still holds its start value behind the text.
    TypeOver(form.MortarSize.edit, "5");
    TypeOver(form.SeamSize.edit, "x");
    TypeOver(form.FactorControl(&TileParameters::NoiseChance).edit, "");
    TypeOver(form.FactorControl(&TileParameters::LIghtEdgeFactor).edit, "99");
    TypeOver(form.BrickColorG.edit, "");
    ASSERT_LE(form.Doc().Tile.Params.MortarSize, 2);  // a typed 5 is never used

    Click(form.Reset_Button);
    EXPECT_EQ(form.Doc().Tile.Params.MortarSize, 1);
    EXPECT_EQ(form.MortarSize.edit->Text(), "1");
    EXPECT_EQ(form.SeamSize.edit->Text(), "1");
    EXPECT_EQ(form.FactorControl(&TileParameters::NoiseChance).edit->Text(), "40");
    EXPECT_EQ(form.FactorControl(&TileParameters::LIghtEdgeFactor).edit->Text(), "115");
    EXPECT_EQ(ChannelTexts(form.BrickColorR, form.BrickColorG, form.BrickColorB), "112 96 80");
    ExpectSameState(form.Doc(), DefaultDocument());
}

}  // namespace
}  // namespace tessarine::testing
