// Editing the brick layout with the mouse on the enlarged wall view.

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using MouseTest = WindowTest;

TEST_F(MouseTest, ButtonsEditTheBrickUnderThePointer) {
    // The view is 192 pixels wide, so a tile pixel covers 192 / size of them: 6 at size 32, where
    // (170, 8) is tile pixel (28, 1). Courses count from 1, joint columns from 0.
    struct Case {
        const char* name;
        int size;
        QPoint at;  // view pixel
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int course;
        const char* joints;  // of that course afterwards
        // False means the click must be ignored: no rendering and the same wall as before.
        bool renders;
    };
    // At size 32, course 1 starts with joints at 7 and 23, course 2 at 15 and 31. x = 41 is column
    // 6, the last before the joint, and x = 44 is column 7, the joint itself; y = 43 is row 7, the
    // bed line. A third joint spaces them evenly: 32 / 3 = 10 gives 9, 19 and 29.
    const Case cases[] = {
        // (100, 10) is tile pixel (16, 1) at 32: brick 2 of course 1.
        {"left narrows", 32, {100, 10}, Qt::LeftButton, {}, 1, "7 22", true},
        {"right widens", 32, {100, 10}, Qt::RightButton, {}, 1, "7 24", true},
        {"shift does not matter",
         32,
         {100, 10},
         Qt::LeftButton,
         Qt::ShiftModifier,
         1,
         "7 22",
         true},
        {"last pixel of brick 1", 32, {41, 41}, Qt::LeftButton, {}, 1, "6 23", true},
        {"left at 48", 48, {100, 10}, Qt::LeftButton, {}, 1, "10 33", true},
        {"right at 64", 64, {100, 10}, Qt::RightButton, {}, 1, "14 47", true},
        // Tile pixel (8, 0) at 16, (12, 1) at 24: brick 2 of course 1 both.
        {"left at 16", 16, {100, 10}, Qt::LeftButton, {}, 1, "4 11", true},
        {"right at 24", 24, {100, 10}, Qt::RightButton, {}, 1, "5 18", true},
        {"joint mortar at 16", 16, {50, 10}, Qt::LeftButton, {}, 1, "4 12", false},
        // The remainder brick has no joint of its own: the last joint moves right.
        {"left on the remainder", 32, {170, 8}, Qt::LeftButton, {}, 1, "7 24", true},
        {"right on the remainder", 32, {170, 8}, Qt::RightButton, {}, 1, "7 22", true},
        {"ctrl right adds a joint",
         32,
         {100, 60},
         Qt::RightButton,
         Qt::ControlModifier,
         2,
         "9 19 29",
         true},
        {"ctrl left on two joints",
         32,
         {100, 10},
         Qt::LeftButton,
         Qt::ControlModifier,
         1,
         "7 23",
         false},
        {"middle", 32, {100, 10}, Qt::MiddleButton, {}, 1, "7 23", false},
        {"ctrl middle", 32, {100, 60}, Qt::MiddleButton, Qt::ControlModifier, 2, "15 31", false},
        {"joint mortar", 32, {44, 10}, Qt::LeftButton, {}, 1, "7 23", false},
        {"bed line", 32, {100, 43}, Qt::RightButton, {}, 1, "7 23", false},
        {"bed line under the last course", 32, {100, 190}, Qt::LeftButton, {}, 4, "15 31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that edits do not add up from one to the next.
        MainWindow& form = Start();
        ChooseTileSize(c.size);
        // Copied after the size is chosen, because the joints depend on it; the count is also
        // taken here so that it leaves out whatever the choice rendered.
        const BrickLayout layout = Ui(form).Doc().Tile.Bricks;
        const int before = Regenerations();
        const Bitmap wall = Ui(form).Tiles().Wall;
        ClickView(c.at, c.button, c.modifiers);
        EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, c.course), c.joints);
        EXPECT_EQ(Regenerations(), before + (c.renders ? 1 : 0));
        for (int course = 1; course <= 4; ++course) {
            if (course == c.course) continue;
            EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, course), Joints(layout, course)) << course;
        }
        // Each rendering draws new noise, so an equal wall confirms what the count says.
        if (!c.renders) {
            EXPECT_EQ(Ui(form).Tiles().Wall, wall);
        }
    }
}

TEST_F(MouseTest, RectanglesFollowTheEditBeforeTheRendering) {
    MainWindow& form = Start();
    // Without noise, the mortar pixel read below has exactly the mortar colour.
    TypeOver(Ui(form).Factor(&TileParameters::NoiseChance).edit, "0");
    ClickView({170, 8});  // narrows the remainder brick of course 1
    EXPECT_EQ(Ui(form).Doc().Tile.Bricks.RectCount(1), 3);
    // x = 170 is column 28, in the remainder 24..31. The joint moves from 23 to 24, so the
    // remainder now starts at 25 and brick 2 ends at 23; both ends of a rectangle are inclusive.
    EXPECT_EQ(Ui(form).Doc().Tile.Bricks.BrickRect(1, 3).Left, 25);
    EXPECT_EQ(Ui(form).Doc().Tile.Bricks.BrickRect(1, 2).Right, 23);
    // Column 24 of course 1 is mortar now and is drawn so.
    EXPECT_EQ(Ui(form).Tiles().Wall.Pixel(24, 3), Ui(form).Doc().Tile.Params.MortarColor);

    ClickView({180, 60});  // course 2, last brick: its joint moves to 30
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), "15 30");
    // The last joint stood on column 31, the tile's last, and left no remainder. At 30 it frees
    // one column, so two joints now make three rectangles.
    EXPECT_EQ(Ui(form).Doc().Tile.Bricks.RectCount(2), 3);  // a remainder brick 31..31 appears
}

TEST_F(MouseTest, BrickCountStaysWithinTwoAndFour) {
    MainWindow& form = Start();
    // Tile pixel (16, 10). Column 16 is a joint in none of the layouts below, so a step that
    // changes nothing was stopped by the limit and not by hitting mortar.
    const QPoint course2(100, 60);
    struct Step {
        Qt::MouseButton button;
        const char* joints;
        bool renders;
    };
    // Each step starts from the layout the one before it left: up to four joints, one refused,
    // down to two, one refused.
    const Step steps[] = {
        {Qt::RightButton, "9 19 29", true},     {Qt::RightButton, "7 15 23 31", true},
        {Qt::RightButton, "7 15 23 31", false}, {Qt::LeftButton, "9 19 29", true},
        {Qt::LeftButton, "15 31", true},        {Qt::LeftButton, "15 31", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.joints);
        const int before = Regenerations();
        ClickView(course2, s.button, Qt::ControlModifier);
        EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), s.joints);
        EXPECT_EQ(Regenerations(), before + (s.renders ? 1 : 0));
    }
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 23");
}

TEST_F(MouseTest, ATileSizeOnlyAPresetGivesMapsThePointerToThePixelShownUnderIt) {
    // 40 pixels stretched over the 192 of the view: a tile pixel is 4.8 view pixels wide.
    WriteFile(PresetFile("forty"), "<size>40</size>");
    // The preset file is written before the window starts, so that it is there for ClickPreset to
    // choose.
    MainWindow& form = Start();
    ClickPreset("forty");
    Click(Ui(form).LoadButton());
    ASSERT_EQ(Ui(form).Doc().Tile.Params.TileSize, 40);
    // 100 / 4.8 gives column 20. A scale rounded down to 4 would give 25, which lies in the
    // remainder, and the joint would move to 24 instead of 22.
    ClickView({100, 10});  // tile pixel (20, 2): brick 2 of course 1
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 22");
    ClickView({191, 10});  // tile pixel (39, 2): the remainder brick, the last pixel shown
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "7 23");
}

TEST_F(MouseTest, FloorViewAndPreviewTakeNoMouseInput) {
    MainWindow& form = Start();
    const BrickLayout layout = Ui(form).Doc().Tile.Bricks;
    // The same point on the wall view would edit brick 2 of course 1. ClickView works on the wall
    // view, so these clicks are sent to the other views directly.
    QTest::mouseClick(Ui(form).FloorView(), Qt::LeftButton, {}, {100, 10});
    QTest::mouseClick(Ui(form).RoomView(), Qt::RightButton, {}, {100, 10});
    EXPECT_TRUE(Ui(form).Doc().Tile.Bricks == layout);
    EXPECT_EQ(Regenerations(), 1);
}

}  // namespace
}  // namespace tessarine::testing
