// Tile size, mortar and seam sizes, plates, shading factors and "Reset to defaults".

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMenu>

#include "support/default_tile_state.h"
#include "ui/controls/look.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class SizeControlsTest : public WindowTest {
  protected:
    // A mouse edit of course 1, so a later layout reset can be seen.
    void EditLayout() {
        const int32_t joint = Ui(Form()).Doc().Tile.Bricks.Grid(1, 2);
        ClickView({100, 10});
        ASSERT_EQ(Ui(Form()).Doc().Tile.Bricks.Grid(1, 2), joint - 1)
            << "the layout edit did not take";
    }

    // The layout is the default one for the parameters as they are now.
    void ExpectDefaultLayout() {
        EXPECT_EQ(LayoutText(Ui(Form()).Doc().Tile), DefaultLayoutText(Ui(Form()).Doc().Tile));
    }
};

TEST_F(SizeControlsTest, TileSizeItemSetsTheSizeAndTheDefaultLayoutForIt) {
    struct Case {
        int size;
        const char* odd;   // joints of courses 1 and 3
        const char* even;  // joints of courses 2 and 4
    };
    const Case cases[] = {{48, "10 34", "23 47"}, {64, "14 46", "31 63"}, {32, "7 23", "15 31"}};
    MainWindow& form = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EditLayout();
        const int before = Regenerations();
        ChooseTileSize(c.size);
        EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, c.size);
        EXPECT_EQ(Regenerations(), before + 1);
        EXPECT_EQ(Ui(form).Tiles().Wall.Width(), c.size);
        EXPECT_EQ(Ui(form).PreviewBitmap().Width(), 384);
        for (int course = 1; course <= 4; ++course)
            EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, course), course % 2 ? c.odd : c.even)
                << course;
    }
    // The item already selected: nothing happens, and the edit stays.
    EditLayout();
    const int before = Regenerations();
    ChooseTileSize(32);
    EXPECT_EQ(Regenerations(), before);
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 22");
}

TEST_F(SizeControlsTest, TheTileSizeMenuOffersEverySizeAndChecksTheOneInUse) {
    MainWindow& form = Start();
    QAction* entry = Ui(form).Action(CommandId::TileSize);
    ASSERT_NE(entry->menu(), nullptr) << "a submenu";
    QStringList texts;
    for (QAction* choice : Ui(form).Choices(CommandId::TileSize)) {
        texts.append(choice->text());
        EXPECT_TRUE(choice->isCheckable());
        EXPECT_EQ(choice->actionGroup()->exclusionPolicy(),
                  QActionGroup::ExclusionPolicy::Exclusive);
    }
    EXPECT_EQ(texts, (QStringList{"16 x 16", "24 x 24", "32 x 32", "48 x 48", "64 x 64"}));
    EXPECT_EQ(entry->menu()->actions(), Ui(form).Choices(CommandId::TileSize));
    EXPECT_EQ(CheckedMenuSizes(), "32");
    // The selector keeps its three items.
    EXPECT_EQ(Ui(form).TileSizeChoice()->Items(), (QStringList{"32 x 32", "48 x 48", "64 x 64"}));
}

// 16 and 24 px from the menu: tiles of that size, enlarged by 12 and 8 into whole blocks, the
// room at 1:1, and the selector with no item.
TEST_F(SizeControlsTest, SizesOnlyTheMenuOffersRenderAndShowNoSelectorItem) {
    struct Case {
        int size;
        int room;  // tiles a side of the preview's room
    };
    for (const Case c : {Case{16, 20}, Case{24, 13}}) {
        SCOPED_TRACE(c.size);
        MainWindow& form = Start();
        // The classic room's cells show the three tiles; a kit's room has a test of its own.
        Ui(form).Perform(QStringLiteral("Look"), [](Document& d) { SetLook(d, Look::Classic); });
        EditLayout();
        const int before = Regenerations();
        ChooseTileSizeFromMenu(c.size);
        EXPECT_EQ(Regenerations(), before + 1);
        EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, c.size);
        ExpectDefaultLayout();
        EXPECT_EQ(Ui(form).Doc().TileSizeItem, -1);
        EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), -1);
        for (QRadioButton* item : RadioItems(Ui(form).TileSizeChoice()))
            EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
        EXPECT_EQ(CheckedMenuSizes(), QString::number(c.size));
        EXPECT_EQ(Ui(form).TileSizeLabel()->text(), QString("Tile size %1 x %1").arg(c.size));
        const TileImages& tiles = Ui(form).Tiles();
        for (const Bitmap* tile : {&tiles.Wall, &tiles.WallTop, &tiles.Floor}) {
            EXPECT_EQ(tile->Width(), c.size);
            EXPECT_EQ(tile->Height(), c.size);
        }

        // The room, centred in the preview: its first row starts with a wall, a wall-top and
        // ends with a wall; below the wall-top lies the floor. Each pixel as the tile has it.
        const QImage room = Ui(form).RoomView()->grab().toImage();
        const int side = c.room * c.size;
        const int left = (384 - side) / 2;
        auto shows = [&](const Bitmap& tile, int column, int row) {
            int wrong = 0;
            for (int y = 0; y < c.size; ++y) {
                for (int x = 0; x < c.size; ++x) {
                    const QPoint at(left + column * c.size + x, left + row * c.size + y);
                    if (FromQColor(room.pixelColor(at)) != tile.Pixel(x, y)) ++wrong;
                }
            }
            return wrong;
        };
        EXPECT_EQ(shows(tiles.Wall, 0, 0), 0);
        EXPECT_EQ(shows(tiles.WallTop, 1, 0), 0);
        EXPECT_EQ(shows(tiles.Wall, c.room - 1, 0), 0);
        EXPECT_EQ(shows(tiles.Floor, 1, 1), 0);
        EXPECT_EQ(shows(tiles.WallTop, c.room - 1, c.room - 1), 0);
        EXPECT_EQ(FromQColor(room.pixelColor(left + side, left)), 0u) << "background after it";
        EXPECT_EQ(FromQColor(room.pixelColor(left - 1, left)), 0u) << "background before it";
    }
}

// A size from the menu is one step like an item's; the selector and the menu show every
// state undo and redo bring back, and the selector's items work again after a menu size.
TEST_F(SizeControlsTest, MenuSizesAreStepsAndTheSelectorAndTheMenuFollowEachOther) {
    MainWindow& form = Start();
    ChooseTileSize(48);
    EXPECT_EQ(CheckedMenuSizes(), "48");
    ChooseTileSizeFromMenu(24);
    EXPECT_EQ(Ui(form).Action(CommandId::Undo)->text(), "Undo Tile size");

    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 1);
    EXPECT_EQ(CheckedMenuSizes(), "48");
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 48);
    Ui(form).Action(CommandId::Redo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 24);
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), -1);
    EXPECT_EQ(CheckedMenuSizes(), "24");
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 24);

    // The item that was shown before 24 is a change again.
    EditLayout();
    ChooseTileSize(48);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(Ui(form).Doc().TileSizeItem, 1);
    ExpectDefaultLayout();
    EXPECT_EQ(CheckedMenuSizes(), "48");
    ChooseTileSizeFromMenu(64);
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 2);
    EXPECT_EQ(CheckedMenuSizes(), "64");
    ChooseTileSize(32);
    EXPECT_EQ(CheckedMenuSizes(), "32");

    // The size in use, chosen again from the menu: no step, no rendering, still checked.
    EditLayout();
    const int before = Regenerations();
    const int count = Ui(form).History().Stack().count();
    ChooseTileSizeFromMenu(32);
    EXPECT_EQ(Regenerations(), before);
    EXPECT_EQ(Ui(form).History().Stack().count(), count);
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 22");
    EXPECT_EQ(CheckedMenuSizes(), "32");
}

// A preset sets the size the menu checks; a size the selector has no item for leaves the
// selector's item as it was, as it always has, and one the menu does not offer checks none.
TEST_F(SizeControlsTest, TheMenuFollowsAPresetLoad) {
    MainWindow& form = Start();
    ChooseTileSizeFromMenu(16);
    const Document small = Ui(form).Doc();
    dialogs_.inputAnswers.push_back("small");
    Click(Ui(form).SaveButton());
    EXPECT_EQ(ReadFile(PresetFile("small")).substr(0, 17), "<size>16</size>\r\n");
    WriteFile(PresetFile("odd"), "<size>40</size>\r\n");
    form.RefreshPresetList();
    Click(Ui(form).ResetButton());
    ASSERT_EQ(CheckedMenuSizes(), "32");

    ClickPreset("small");
    Click(Ui(form).LoadButton());
    EXPECT_TRUE(Ui(form).Doc().Tile.Params == small.Tile.Params) << "parameters differ";
    EXPECT_EQ(LayoutText(Ui(form).Doc().Tile), LayoutText(small.Tile));
    EXPECT_EQ(CheckedMenuSizes(), "16");
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 16);
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 0);

    ChooseTileSize(48);
    ClickPreset("odd");
    Click(Ui(form).LoadButton());
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 40);
    EXPECT_EQ(CheckedMenuSizes(), "");
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 1);

    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(CheckedMenuSizes(), "48");
    Ui(form).Action(CommandId::Redo)->trigger();
    EXPECT_EQ(CheckedMenuSizes(), "");
    ChooseTileSizeFromMenu(24);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 24);
    EXPECT_EQ(CheckedMenuSizes(), "24");
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), -1);
}

TEST_F(SizeControlsTest, ChoosingPlatesResetsTheBrickLayoutToo) {
    MainWindow& form = Start();
    EditLayout();
    int before = Regenerations();
    ChoosePlates(2);
    EXPECT_EQ(Ui(form).PlatesList()->Text(), "4");
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Plates, 4);
    EXPECT_EQ(Regenerations(), before + 1);
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 23");
    ExpectDefaultLayout();
    EXPECT_NE(Ui(form).Doc().Tile.PlateRects, DefaultTileState().PlateRects);

    before = Regenerations();
    ChoosePlates(0);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.Plates, 0);
    EXPECT_EQ(Regenerations(), before + 2);  // through "1" on the way
}

TEST_F(SizeControlsTest, SizeEditsTakeOnlySizesWithinTheRangeAndAlwaysResetTheLayout) {
    struct Case {
        const char* name;
        NumericControl& (WindowProbe::*control)() const;
        int32_t TileParameters::*size;
    };
    const Case cases[] = {
        {"mortar", &WindowProbe::MortarSize, &TileParameters::MortarSize},
        {"seam", &WindowProbe::SeamSize, &TileParameters::SeamSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& form = Start();
        const NumericControl& control = (Ui(form).*c.control)();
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
            EXPECT_EQ(Ui(form).Doc().Tile.Params.*c.size, s.size);
            EXPECT_EQ(control.upDown->Position(), s.position);
            EXPECT_GT(Regenerations(), before);
            ExpectDefaultLayout();
        }
    }
}

TEST_F(SizeControlsTest, MortarSizeShapesTheDefaultLayout) {
    MainWindow& form = Start();
    TypeOver(Ui(form).MortarSize().edit, "2");
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), "14 30");
    TypeOver(Ui(form).MortarSize().edit, "5");  // not taken: the layout for mortar 2 again
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), "14 30");
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 23");
    QTest::mouseClick(Ui(form).MortarSize().upDown->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(Ui(form).MortarSize().edit->Text(), "1");  // from the last valid position, 2
    EXPECT_EQ(Ui(form).Doc().Tile.Params.MortarSize, 1);
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), "15 31");
}

TEST_F(SizeControlsTest, TypedFactorOutsideItsRangeKeepsTheLastValidValue) {
    struct Case {
        int16_t TileParameters::*factor;
        const char* typed;
        int16_t expected;
    };
    const Case cases[] = {
        {&TileParameters::NoiseChance, "250", 25},
        {&TileParameters::LightEdgeFactor, "99", 115},
        {&TileParameters::LightEdgeFactor, "150", 150},
        {&TileParameters::DarkEdgeFactor, "5", 75},
        {&TileParameters::TopWallShadowStart, "32", 3},
        {&TileParameters::PlateCornerFactor, "-1", 75},
        {&TileParameters::FloorNoiseFactor, "1x", 1},
        {&TileParameters::ShadowStartFactor, "", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MainWindow& form = Start();
        const NumericControl& control = Ui(form).Factor(c.factor);
        TypeOver(control.edit, c.typed);
        EXPECT_EQ(control.edit->Text(), c.typed);
        EXPECT_EQ(Ui(form).Doc().Tile.Params.*c.factor, c.expected);
        EXPECT_EQ(Ui(form).Doc().Tile.Params.*c.factor, c.expected);
    }
}

TEST_F(SizeControlsTest, RenderingReadsTheFactorsFromTheirControls) {
    MainWindow& form = Start();
    TypeOver(Ui(form).Factor(&TileParameters::NoiseChance).edit, "0");
    TypeOver(Ui(form).Factor(&TileParameters::FloorNoiseChance).edit, "0");
    const Bitmap wall = Ui(form).Tiles().Wall;
    const Bitmap floor = Ui(form).Tiles().Floor;
    Click(Ui(form).CreateTilesButton());
    // No noise left: the same parameters now give the same tiles.
    EXPECT_EQ(Ui(form).Tiles().Wall, wall);
    EXPECT_EQ(Ui(form).Tiles().Floor, floor);

    const int before = Regenerations();
    QTest::mouseClick(Ui(form).Factor(&TileParameters::DarkEdgeFactor).upDown->UpArrow(),
                      Qt::LeftButton);
    EXPECT_GT(Regenerations(), before);
    EXPECT_NE(Ui(form).Tiles().Wall, wall);
}

TEST_F(SizeControlsTest, ResetAfterALoadRestoresEveryDefaultAndRendersOnce) {
    MainWindow& form = Start();
    ChooseTileSize(48);
    ChoosePlates(2);
    TypeOver(Ui(form).SeamSize().edit, "0");
    TypeOver(Ui(form).BrickRed().edit, "9");
    TypeOver(Ui(form).Factor(&TileParameters::NoiseFactor).edit, "77");
    ClickView({100, 10}, Qt::RightButton, Qt::ControlModifier);
    dialogs_.inputAnswers.push_back("mine");
    Click(Ui(form).SaveButton());
    ASSERT_EQ(Ui(form).PresetList()->SelectedText(), "mine");
    Click(Ui(form).LoadButton());
    ASSERT_EQ(Ui(form).PresetList()->SelectedText(), "mine");
    ASSERT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);

    const int before = Regenerations();
    Click(Ui(form).ResetButton());
    EXPECT_EQ(Regenerations(), before + 1);
    EXPECT_EQ(Ui(form).PresetList()->ItemIndex(), -1);
    EXPECT_EQ(Ui(form).PresetList()->Count(), 1);
    ExpectSameState(Ui(form).Doc(), DefaultDocument());
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 0);
    EXPECT_EQ(Ui(form).MortarSize().edit->Text(), "1");
    EXPECT_EQ(Ui(form).PlatesList()->Text(), "1");
    EXPECT_EQ(Ui(form).SeamSize().edit->Text(), "1");
    EXPECT_EQ(ChannelTexts(Ui(form).BrickRed(), Ui(form).BrickGreen(), Ui(form).BrickBlue()),
              "112 96 80");
    EXPECT_EQ(Ui(form).BrickPanel()->Color(), MakeColor(112, 96, 80));
    EXPECT_EQ(Ui(form).Factor(&TileParameters::NoiseFactor).edit->Text(), "10");
    EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 32);
}

TEST_F(SizeControlsTest, ResetShowsTheDefaultsEvenOverTextTheControlsRefused) {
    MainWindow& form = Start();
    // Typed over the start values: each up-down still holds its start value behind the text.
    TypeOver(Ui(form).MortarSize().edit, "5");
    TypeOver(Ui(form).SeamSize().edit, "x");
    TypeOver(Ui(form).Factor(&TileParameters::NoiseChance).edit, "");
    TypeOver(Ui(form).Factor(&TileParameters::LightEdgeFactor).edit, "99");
    TypeOver(Ui(form).BrickGreen().edit, "");
    ASSERT_LE(Ui(form).Doc().Tile.Params.MortarSize, 2);  // a typed 5 is never used

    Click(Ui(form).ResetButton());
    EXPECT_EQ(Ui(form).Doc().Tile.Params.MortarSize, 1);
    EXPECT_EQ(Ui(form).MortarSize().edit->Text(), "1");
    EXPECT_EQ(Ui(form).SeamSize().edit->Text(), "1");
    EXPECT_EQ(Ui(form).Factor(&TileParameters::NoiseChance).edit->Text(), "40");
    EXPECT_EQ(Ui(form).Factor(&TileParameters::LightEdgeFactor).edit->Text(), "115");
    EXPECT_EQ(ChannelTexts(Ui(form).BrickRed(), Ui(form).BrickGreen(), Ui(form).BrickBlue()),
              "112 96 80");
    ExpectSameState(Ui(form).Doc(), DefaultDocument());
}

}  // namespace
}  // namespace tessarine::testing
