#include "presets/preset_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/document_operations.h"
#include "model/range_error.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"

namespace tessarine {
namespace {

// What the user would do in the window, each with the window's reaction.
void ChooseTileSize(Document& s, int item) {
    s.TileSizeItem = item;
    // Items 0, 1 and 2 give 32, 48 and 64 pixels. The size must be set before ResetLayout, which
    // lays out the joints for the current parameters and drops earlier edits.
    s.Tile.Params.TileSize = 32 + 16 * item;
    ResetLayout(s.Tile);
}

void SetMortarUpDown(Document& s, int value) {
    // Position and parameter move together here, but they are separate fields: a value typed into
    // the edit changes the parameter and leaves the up-down where it was.
    s.MortarPosition = s.Tile.Params.MortarSize = value;
    ResetLayout(s.Tile);
}

void SetSeamUpDown(Document& s, int value) {
    s.SeamPosition = s.Tile.Params.SeamSize = value;
    ResetLayout(s.Tile);
}

void ChoosePlates(Document& s, int item) {
    // Indexed by the list item without a check, so item must be 0, 1 or 2; item 2 means four
    // plates.
    static constexpr int kPlates[] = {0, 1, 4};
    s.PlatesItem = item;
    s.Tile.Params.Plates = kPlates[item];
    ResetLayout(s.Tile);
}

// Moves a joint with the mouse and rebuilds, as a click on the wall view does.
void NarrowBrick(Document& s, int course, int brick, int times = 1) {
    // Each step moves the joint at the right of the brick by one pixel: at 48 pixels, four steps
    // on brick 2 of course 1 take its joint from 34 to 30. A refused step ends this helper through
    // ASSERT_TRUE, before BuildRects, but not the test that called it.
    for (int i = 0; i < times; ++i)
        ASSERT_TRUE(DecreaseBrickWidth(s.Tile.Bricks, course, brick));
    BuildRects(s.Tile);
}

void AddJoint(Document& s, int course) {
    // The rectangles are derived from the joints, so they are stale until BuildRects has run.
    ASSERT_TRUE(IncreaseBrickCount(s.Tile.Params, s.Tile.Bricks, course));
    BuildRects(s.Tile);
}

std::vector<int> JointsOf(const Document& s, int course) {
    // BrickCount is the number of joints, numbered from 1, and not of bricks: a course with three
    // joints can have four rectangles.
    std::vector<int> v;
    for (int k = 1; k <= s.Tile.Bricks.BrickCount(course); ++k)
        v.push_back(s.Tile.Bricks.Grid(course, k));
    return v;
}

// Everything the tiles are drawn from: the parameters, and the layout of the courses and
// plates in use. Table slots beyond those keep stale values by design and are not compared.
void ExpectSameTileSet(const Document& actual, const Document& expected) {
    const TileState& a = actual.Tile;
    const TileState& e = expected.Tile;
    // The control positions, such as TileSizeItem and PlatesItem, are left out, because a load can
    // rightly give the same tiles under a different selector item.
    EXPECT_EQ(a.Params, e.Params);
    // With no courses nothing reads the course height, and BuildRects leaves it alone.
    if (e.Params.Layers > 0) {
        EXPECT_EQ(a.Bricks.CourseHeight, e.Bricks.CourseHeight);
    }
    // A zero or negative layer count skips this loop, so such documents compare by their
    // parameters and plates.
    for (int c = 1; c <= e.Params.Layers; ++c) {
        SCOPED_TRACE("course " + std::to_string(c));
        EXPECT_EQ(JointsOf(actual, c), JointsOf(expected, c));
        // ASSERT_EQ leaves the function on a mismatch, which keeps the loop below from asking for
        // a rectangle that one of the two documents lacks.
        ASSERT_EQ(a.Bricks.RectCount(c), e.Bricks.RectCount(c));
        for (int b = 1; b <= e.Bricks.RectCount(c); ++b)
            EXPECT_EQ(a.Bricks.BrickRect(c, b), e.Bricks.BrickRect(c, b)) << "brick " << b;
    }
    // Likewise a floor without plates leaves the plate size alone.
    if (DrawnPlateCount(e.Params.Plates) > 0) {
        EXPECT_EQ(a.PlateRects.PlateSize, e.PlateRects.PlateSize);
    }
    for (int p = 1; p <= DrawnPlateCount(e.Params.Plates); ++p)
        EXPECT_EQ(a.PlateRects.PlateRect(p), e.PlateRects.PlateRect(p)) << "plate " << p;
}

// A state far from the defaults, to load into: 64 pixels, four plates, no mortar, an
// edited layout, other colours and factors.
Document Elsewhere() {
    Document s = DefaultDocument();
    ChooseTileSize(s, 2);
    SetMortarUpDown(s, 0);
    SetSeamUpDown(s, 2);
    ChoosePlates(s, 2);
    // The layout edits come after the calls above because each of those resets the joints.
    AddJoint(s, 2);
    NarrowBrick(s, 1, 1, 3);
    s.Tile.Params.BrickColor = MakeColor(200, 10, 0);
    s.Tile.Params.SeamColor = MakeColor(0, 0, 255);
    s.Tile.Params.NoiseChance = 0;
    s.Tile.Params.PlateLightEdgeFactor = 200;
    return s;
}

Document EditedAt32() {
    // Moves a joint in course 2 and adds one in course 3, so a test can tell a reset, which undoes
    // both, from a load that keeps the layout.
    Document s = DefaultDocument();
    NarrowBrick(s, 2, 1, 2);
    AddJoint(s, 3);
    return s;
}

TEST(LoadPresetText, PresetSavedAt48KeepsItsStoredLayoutWhenLoadedAt32) {
    Document saved = DefaultDocument();
    ChooseTileSize(saved, 1);
    NarrowBrick(saved, 1, 2, 4);
    AddJoint(saved, 4);

    // The target is at 32 pixels, so the load changes the size and resets the joints before the
    // stored ones are read. The reset alone would leave course 1 at 10 and 34; the four steps made
    // before saving give 10 and 30.
    const Document loaded = LoadPresetText(BuildPresetText(saved), DefaultDocument());
    EXPECT_EQ(loaded.TileSizeItem, 1);
    EXPECT_EQ(loaded.Tile.Params.TileSize, 48);
    EXPECT_EQ(JointsOf(loaded, 1), (std::vector<int>{10, 30}));
    EXPECT_EQ(JointsOf(loaded, 4), (std::vector<int>{15, 31, 47}));
    ExpectSameTileSet(loaded, saved);
}

TEST(LoadPresetText, SizeAloneGivesTheDefaultLayoutForThatSize) {
    const Document before = EditedAt32();
    const Document loaded = LoadPresetText("<size>64</size>", before);

    Document expected = before;
    // This drops the edits of EditedAt32 from the expected document. Course 3 goes from three
    // joints back to two, so the reset covers the counts as well as the positions.
    ChooseTileSize(expected, 2);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(JointsOf(loaded, 1), (std::vector<int>{14, 46}));
    EXPECT_EQ(JointsOf(loaded, 3), (std::vector<int>{14, 46}));
}

TEST(LoadPresetText, MortarAloneResetsTheLayoutForTheCurrentSize) {
    const Document before = EditedAt32();
    const Document loaded = LoadPresetText("<mortar>2</mortar>", before);

    Document expected = before;
    SetMortarUpDown(expected, 2);
    EXPECT_EQ(loaded, expected);
    // The moved joint of course 2 is back in place. The last joint starts at 30, so two pixels of
    // mortar fill columns 30 and 31.
    EXPECT_EQ(JointsOf(loaded, 2), (std::vector<int>{14, 30}));
}

TEST(LoadPresetText, SeamAloneResetsTheBrickLayoutToo) {
    // The seam belongs to the floor, yet changing it also undoes the edits of courses 2 and 3.
    // With a seam of 0 a single plate covers 0 to 31, since a Rect includes its last column and
    // row.
    const Document loaded = LoadPresetText("<seam>0</seam>", EditedAt32());
    Document expected = EditedAt32();
    SetSeamUpDown(expected, 0);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.Tile.PlateRects.PlateRect(1), (Rect{0, 0, 31, 31}));
}

TEST(LoadPresetText, ControlValuesAreLimitedToTheirControlsRanges) {
    using Getter = std::function<int(const Document&)>;
    struct Case {
        std::string text;
        Getter get;
        int expected;
    };
    // A pointer to member lets one lambda serve every colour field, and the next one every factor;
    // std::function gives the different lambdas one type for the table.
    const auto red = [](TColor TileParameters::*c) {
        return [c](const Document& s) { return GetRed(s.Tile.Params.*c); };
    };
    const auto factor = [](int16_t TileParameters::*f) {
        return [f](const Document& s) { return int{s.Tile.Params.*f}; };
    };
    // These values fit in 16 bits and are pulled to the nearer end of the control's range: 300
    // becomes 255, and a wall_light of 50 becomes 100. $FF is hexadecimal for 255 and needs no
    // limiting. A control value beyond 16 bits stops the load instead.
    const Case cases[] = {
        {"<brick_r>300</brick_r>", red(&TileParameters::BrickColor), 255},
        {"<seam_r>-5</seam_r>", red(&TileParameters::SeamColor), 0},
        {"<brick_g>$FF</brick_g>",
         [](const Document& s) { return GetGreen(s.Tile.Params.BrickColor); }, 255},
        {"<wall_light>50</wall_light>", factor(&TileParameters::LightEdgeFactor), 100},
        {"<floor_light>32767</floor_light>", factor(&TileParameters::PlateLightEdgeFactor), 200},
        {"<wall_dark>0</wall_dark>", factor(&TileParameters::DarkEdgeFactor), 10},
        {"<wall_darken_y>99</wall_darken_y>", factor(&TileParameters::TopWallShadowStart), 31},
        {"<floor_noise>-32768</floor_noise>", factor(&TileParameters::FloorNoiseChance), 0},
        {"<mortar>5</mortar>", [](const Document& s) { return s.Tile.Params.MortarSize; }, 2},
        {"<seam>-1</seam>", [](const Document& s) { return s.Tile.Params.SeamSize; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.get(LoadPresetText(c.text, DefaultDocument())), c.expected);
    }
    // The limited size is also what the up-down shows, so the next save writes it.
    const Document mortar = LoadPresetText("<mortar>5</mortar>", DefaultDocument());
    EXPECT_EQ(mortar.MortarPosition, 2);
}

TEST(LoadPresetText, AColourChangesOnlyInTheChannelThatWasRead) {
    const Document loaded =
        LoadPresetText("<mortar_g>200</mortar_g><plate_b>7</plate_b>", DefaultDocument());
    // Red 45 and blue 32 come from the document in use, since each channel has its own key.
    EXPECT_EQ(loaded.Tile.Params.MortarColor, MakeColor(45, 200, 32));
    EXPECT_EQ(loaded.Tile.Params.PlateColor, MakeColor(56, 48, 7));
    EXPECT_EQ(loaded.Tile.Params.BrickColor, kDefaultBrickColor);
}

TEST(LoadPresetText, OutOfRangeValuesStopTheLoadWithNothingApplied) {
    // These keys are valid and ask for real changes, so each text below fails with work already
    // requested.
    const std::string good = "<size>48</size><mortar>2</mortar><brick_g>5</brick_g>";
    // The first three values lie outside -32768 to 32767; $8000 is 32768. A fifth layer is
    // refused, and a joint count must be from 0 to 5.
    const std::string cases[] = {
        good + "<brick_r>40000</brick_r>",
        good + "<floor_corner>-32769</floor_corner>",
        good + "<wall_noise>$8000</wall_noise>",
        good + "<layers>5</layers>",
        good + "<count_2>6</count_2>",
        good + "<count_1>-1</count_1>",
        // Five joints leaving columns over: the sixth brick has no room in the table.
        good + "<count_1>5</count_1>",
    };
    const Document before = EditedAt32();
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Document after = before;
        try {
            // A throw leaves the assignment undone, so after still equals before. An exception of
            // an unrelated type would escape and fail the test.
            after = LoadPresetText(text, before);
            ADD_FAILURE() << "the load was accepted";
        } catch (const RangeError& e) {
            EXPECT_STREQ(e.what(), "Range check error");
        }
        EXPECT_EQ(after, before);
    }
}

TEST(LoadPresetText, ValuesAtTheEdgeOfWhatAPositionHoldsAreAccepted) {
    // 32767 and -32768 are the last values to pass the range check; they are then limited to 255
    // and 0. Green 96 and blue 80 keep their defaults.
    EXPECT_EQ(LoadPresetText("<brick_r>32767</brick_r>", DefaultDocument()).Tile.Params.BrickColor,
              MakeColor(255, 96, 80));
    EXPECT_EQ(LoadPresetText("<brick_r>-32768</brick_r>", DefaultDocument()).Tile.Params.BrickColor,
              MakeColor(0, 96, 80));
}

TEST(LoadPresetText, UnsupportedTileSizesAreRefusedWithTheirValue) {
    const Document before = EditedAt32();
    // A bad size is reported with its value. 100000 does not fit in 16 bits either, yet it gets
    // this message and not the range check's.
    for (int size : {0, -32, 1025, 100000}) {
        SCOPED_TRACE(size);
        const std::string text = FormatTag("size", 0, size) + "<brick_r>1</brick_r>";
        try {
            (void)LoadPresetText(text, before);
            ADD_FAILURE() << "the load was accepted";
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Tile size " + std::to_string(size) + " is not supported (1 to 1024)");
        }
    }
    EXPECT_EQ(LoadPresetText("<size>1</size>", before).Tile.Params.TileSize, 1);
    EXPECT_EQ(LoadPresetText("<size>1024</size>", before).Tile.Params.TileSize, 1024);
}

// A size without a layout once kept the joints of the size before, past the edge of a
// smaller tile; it now brings its own default layout, whether or not the selector offers it.
TEST(LoadPresetText, SizeOutsideTheSelectorKeepsItsItemAndBringsItsDefaultLayout) {
    const Document before = EditedAt32();
    const Document at40 = LoadPresetText("<size>40</size>", before);
    EXPECT_EQ(at40.Tile.Params.TileSize, 40);
    EXPECT_EQ(at40.TileSizeItem, 0);
    EXPECT_EQ(JointsOf(at40, 1), (std::vector<int>{7, 23}));
    EXPECT_EQ(JointsOf(at40, 2), (std::vector<int>{19, 39}));
    EXPECT_EQ(at40.Tile.Bricks.CourseHeight, 9);  // the rectangles follow the new size

    // Back to 32: the size changed, so the layout is 32's default, not the edited one.
    const Document back = LoadPresetText("<size>32</size>", at40);
    EXPECT_EQ(back.TileSizeItem, 0);
    ExpectSameTileSet(back, DefaultDocument());

    // From 40 at item 0 to 48 the item changes, and the layout resets.
    const Document at48 = LoadPresetText("<size>48</size>", at40);
    EXPECT_EQ(at48.TileSizeItem, 1);
    EXPECT_EQ(JointsOf(at48, 1), (std::vector<int>{10, 34}));

    // The size in use changes nothing: the edited layout stays.
    ExpectSameTileSet(LoadPresetText("<size>32</size>", before), before);
}

// A preset holding only its size gets the layout the window's menu gives that size, no joint
// past the tile's edge, from the default state and from another size alike.
TEST(LoadPresetText, SizeWithoutLayoutGetsThatSizesDefaultLayout) {
    for (const int size : {16, 24, 48}) {
        SCOPED_TRACE(size);
        const std::string text = "<size>" + std::to_string(size) + "</size>";
        Document chosen = DefaultDocument();
        SelectTileSize(chosen, size);
        for (const Document& from : {DefaultDocument(), EditedAt32(), Elsewhere()}) {
            const Document loaded = LoadPresetText(text, from);
            EXPECT_EQ(loaded.Tile.Params.TileSize, size);
            for (int c = 1; c <= loaded.Tile.Params.Layers; ++c) {
                SCOPED_TRACE(c);
                if (from.Tile.Params.MortarSize == chosen.Tile.Params.MortarSize) {
                    EXPECT_EQ(JointsOf(loaded, c), JointsOf(chosen, c));
                }
                for (const int joint : JointsOf(loaded, c))
                    EXPECT_LE(joint, size);
            }
        }
    }
}

TEST(LoadPresetText, AValueEqualToWhatTheControlShowsSetsNothingOff) {
    // The user typed 5 into the mortar edit: MortarSize is 5, the up-down stays at 1.
    Document typed = EditedAt32();
    typed.Tile.Params.MortarSize = 5;
    BuildRects(typed.Tile);

    // The value read is compared with the control's position, not with the parameter: 1 is what
    // the up-down shows, so MortarSize stays 5 and the edited joints survive.
    EXPECT_EQ(LoadPresetText("<mortar>1</mortar>", typed), typed);
    EXPECT_EQ(LoadPresetText("<brick_r>112</brick_r><wall_light>115</wall_light>", typed), typed);

    // A different position does reach the parameter, with its reset.
    const Document two = LoadPresetText("<mortar>2</mortar>", typed);
    EXPECT_EQ(two.Tile.Params.MortarSize, 2);
    EXPECT_EQ(JointsOf(two, 2), (std::vector<int>{14, 30}));

    // A value that the up-down limits to what it already shows changes nothing either.
    Document at2 = DefaultDocument();
    SetMortarUpDown(at2, 2);
    // A reset would undo this moved joint, so the comparison below fails if the 9, limited to 2,
    // sets one off.
    NarrowBrick(at2, 1, 1);
    EXPECT_EQ(LoadPresetText("<mortar>9</mortar>", at2), at2);
}

TEST(LoadPresetText, PlatesAreTakenAsReadAndTheListFollowsWithoutAReset) {
    const Document before = EditedAt32();
    const Document four = LoadPresetText("<plates>4</plates>", before);
    EXPECT_EQ(four.Tile.Params.Plates, 4);
    EXPECT_EQ(four.PlatesItem, 2);
    // Unlike ChoosePlates, the load leaves the joints alone, and the edits of EditedAt32 are still
    // there.
    EXPECT_EQ(four.Tile.Bricks, before.Tile.Bricks);
    EXPECT_EQ(four.Tile.PlateRects.PlateRect(4), (Rect{17, 17, 31, 31}));

    const Document three = LoadPresetText("<plates>3</plates>", before);
    // 3 is none of the list's 0, 1 and 4. The parameter takes it as read, while the list shows
    // item 1.
    EXPECT_EQ(three.Tile.Params.Plates, 3);
    EXPECT_EQ(three.PlatesItem, 1);
}

TEST(LoadPresetText, MissingOrUnreadableKeysKeepTheirValues) {
    // This state differs from the defaults in size, colours and layout, so falling back to
    // defaults instead of the current values would show.
    const Document before = Elsewhere();
    EXPECT_EQ(LoadPresetText("", before), before);
    // A key counts as missing when its case differs, as with Layers, or when it is never closed,
    // as with grid_11. The others are found but hold no number.
    EXPECT_EQ(LoadPresetText("<size>big</size><mortar></mortar><brick_r>1 2</brick_r>"
                             "<Layers>2</Layers><count_1>x</count_1><grid_11>",
                             before),
              before);
}

TEST(LoadPresetText, LayoutDefaultsAreTakenWhenEachKeyIsRead) {
    // The size change resets course 1 to 10, 34 before the layout keys are read, so the
    // missing second joint keeps 34, not the 23 it had before the load.
    const Document loaded =
        LoadPresetText("<grid_11>5</grid_11><size>48</size>", DefaultDocument());
    // In the text grid_11 stands before size, but the size takes effect first, so reading does not
    // follow the order of the text. The 5 then replaces the reset's 10.
    EXPECT_EQ(JointsOf(loaded, 1), (std::vector<int>{5, 34}));
    EXPECT_EQ(loaded.Tile.Bricks.BrickRect(1, 1), (Rect{0, 0, 4, 10}));

    // A count read first decides how many joints are read after it.
    const Document three = LoadPresetText(
        "<count_2>3</count_2><grid_21>4</grid_21><grid_22>9</grid_22><grid_23>20</grid_23>",
        DefaultDocument());
    EXPECT_EQ(JointsOf(three, 2), (std::vector<int>{4, 9, 20}));
    // Three joints make four bricks here, because columns are left over after the joint at 20.
    EXPECT_EQ(three.Tile.Bricks.RectCount(2), 4);
}

TEST(LoadPresetText, StoredLayoutReplacesTheResetAChangedMortarSetsOff) {
    Document saved = DefaultDocument();
    SetMortarUpDown(saved, 0);
    NarrowBrick(saved, 3, 2, 5);
    // The mortar goes from 1 to 0, so the load resets the joints. The stored ones must be read
    // after that, or the five steps that took joint 2 of course 3 from 23 to 18 would be lost.
    const Document loaded = LoadPresetText(BuildPresetText(saved), EditedAt32());
    EXPECT_EQ(JointsOf(loaded, 3), (std::vector<int>{7, 18}));
    ExpectSameTileSet(loaded, saved);
}

TEST(LoadPresetText, LayerAndCountValuesTheModelCanDrawAreAccepted) {
    const Document before = DefaultDocument();

    const Document none = LoadPresetText("<layers>0</layers>", before);
    EXPECT_EQ(none.Tile.Params.Layers, 0);
    // A negative layer count is kept as read and, like 0, means no courses.
    const Document negative = LoadPresetText("<layers>-3</layers>", before);
    EXPECT_EQ(negative.Tile.Params.Layers, -3);

    // Without joints a single brick spans the tile, columns 0 to 31.
    const Document one_brick = LoadPresetText("<count_1>0</count_1>", before);
    EXPECT_EQ(one_brick.Tile.Bricks.RectCount(1), 1);
    EXPECT_EQ(one_brick.Tile.Bricks.BrickRect(1, 1), (Rect{0, 0, 31, 6}));

    // Five joints whose last one closes the course: five bricks, no sixth.
    const Document five = LoadPresetText(
        "<count_2>5</count_2><grid_21>3</grid_21><grid_22>9</grid_22><grid_23>15</grid_23>"
        "<grid_24>21</grid_24><grid_25>31</grid_25>",
        before);
    EXPECT_EQ(five.Tile.Bricks.RectCount(2), 5);
    // The fifth brick runs from 22, just after the joint at 21, to 30, just before the joint at
    // 31, the last column.
    EXPECT_EQ(five.Tile.Bricks.BrickRect(2, 5), (Rect{22, 8, 30, 14}));
}

TEST(LoadPresetText, SavedStatesComeBackWhateverTheWindowShowed) {
    // Collects ten named states and loads each into three targets, thirty round trips in all. The
    // name goes into the trace of a failure.
    std::vector<std::pair<std::string, Document>> saved;
    for (int item = 0; item < 3; ++item) {
        Document s = DefaultDocument();
        ChooseTileSize(s, item);
        NarrowBrick(s, 1, 1, 2);  // a joint moved with the mouse
        AddJoint(s, 2);           // three joints
        AddJoint(s, 4);
        AddJoint(s, 4);  // four joints
        // Brick 3 has a joint of its own to move because course 4 has grown to four joints.
        NarrowBrick(s, 4, 3);
        saved.push_back({"edited layout at item " + std::to_string(item), s});

        Document other = s;
        // This call and the next two reset the joints copied from s, so the edits after them start
        // from a fresh layout. Item 1 gets no plates, the others four.
        SetMortarUpDown(other, 2);
        SetSeamUpDown(other, 0);
        ChoosePlates(other, item == 1 ? 0 : 2);
        AddJoint(other, 1);
        NarrowBrick(other, 3, 2, 7);
        other.Tile.Params.BrickColor = MakeColor(255, 0, 17);
        other.Tile.Params.MortarColor = MakeColor(1, 2, 3);
        other.Tile.Params.PlateColor = MakeColor(0, 128, 255);
        other.Tile.Params.SeamColor = MakeColor(9, 9, 9);
        // Puts each listed factor at the top of its range, through the member pointer in the
        // table.
        for (const FactorInfo& f : kFactors)
            other.Tile.Params.*f.Field = f.Range.Max;
        saved.push_back({"other parameters at item " + std::to_string(item), other});
    }
    // Sizes only the menu offers, which leave the selector without an item.
    for (int size : {16, 24}) {
        Document s = DefaultDocument();
        SelectTileSize(s, size);
        SetMortarUpDown(s, 2);
        SetSeamUpDown(s, 0);
        ChoosePlates(s, 2);
        NarrowBrick(s, 1, 1, 2);
        AddJoint(s, 2);
        saved.push_back({std::to_string(size) + " px from the menu, edited", s});
    }
    // States only a preset produces.
    saved.push_back({"size 40, three layers, odd plates",
                     LoadPresetText("<size>40</size><layers>3</layers><plates>3</plates>"
                                    "<count_2>0</count_2>",
                                    DefaultDocument())});
    saved.push_back({"no layers", LoadPresetText("<layers>0</layers>", DefaultDocument())});

    // Built after the last push_back, so back() is the state without layers.
    const Document targets[] = {DefaultDocument(), Elsewhere(), saved.back().second};
    for (const auto& [what, s] : saved) {
        for (const Document& target : targets) {
            SCOPED_TRACE(what);
            const Document loaded = LoadPresetText(BuildPresetText(s), target);
            ExpectSameTileSet(loaded, s);
            EXPECT_EQ(loaded.MortarPosition, s.MortarPosition);
            EXPECT_EQ(loaded.SeamPosition, s.SeamPosition);
            // A size without an item, such as 16 or 40, leaves the target's own item showing, so
            // there is nothing to compare.
            if (TileSizeItemFor(s.Tile.Params.TileSize) >= 0) {
                EXPECT_EQ(loaded.TileSizeItem, s.TileSizeItem);
            }
            if (PlatesItemFor(s.Tile.Params.Plates) >= 0) {
                EXPECT_EQ(loaded.PlatesItem, s.PlatesItem);
            }
            // Saving the loaded document must reproduce the text, so a second round trip changes
            // nothing.
            EXPECT_EQ(BuildPresetText(loaded), BuildPresetText(s));
        }
    }
}

}  // namespace
}  // namespace tessarine
