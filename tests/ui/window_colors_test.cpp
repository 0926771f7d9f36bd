// The four colour groups: panels and the colour dialog, channel edits, brighten, darken and
// copy buttons, and how colour and controls stay in step.

#include <gtest/gtest.h>

#include <array>

#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Ties one colour group's widgets to the pointer to member that picks its colour out of
// TileParameters, so the same checks can run on any of the four groups. The channels must stay in
// the order red, green, blue, because TypeColor and ExpectGroupShows pick them by index.
struct GroupControls {
    const char* name;
    ColorPanel* panel;
    std::array<NumericControl*, 3> channels;
    Button* brighten;
    Button* darken;
    TColor TileParameters::*color;
};

class ColorGroupTest : public WindowTest {
  protected:
    // Asks Form() for the widgets at every call and stores nothing. Tests that call Start() in a
    // loop therefore call Group() again after each Start() instead of keeping an earlier result.
    GroupControls Group(int group) {
        MainWindow& f = Form();
        switch (group) {
            case 1:
                return {"brick",
                        Ui(f).BrickPanel(),
                        {&Ui(f).BrickRed(), &Ui(f).BrickGreen(), &Ui(f).BrickBlue()},
                        Ui(f).BrightenBrick(),
                        Ui(f).DarkenBrick(),
                        &TileParameters::BrickColor};
            case 2:
                return {"mortar",
                        Ui(f).MortarPanel(),
                        {&Ui(f).MortarRed(), &Ui(f).MortarGreen(), &Ui(f).MortarBlue()},
                        Ui(f).BrightenMortar(),
                        Ui(f).DarkenMortar(),
                        &TileParameters::MortarColor};
            case 3:
                return {"plate",
                        Ui(f).PlatePanel(),
                        {&Ui(f).PlateRed(), &Ui(f).PlateGreen(), &Ui(f).PlateBlue()},
                        Ui(f).BrightenPlate(),
                        Ui(f).DarkenPlate(),
                        &TileParameters::PlateColor};
            // The loops pass 4 to get here, but any number outside 1 to 3 also yields the seam
            // group, so a mistyped group number does not fail by itself.
            default:
                return {"seam",
                        Ui(f).SeamPanel(),
                        {&Ui(f).SeamRed(), &Ui(f).SeamGreen(), &Ui(f).SeamBlue()},
                        Ui(f).BrightenSeam(),
                        Ui(f).DarkenSeam(),
                        &TileParameters::SeamColor};
        }
    }

    // Applies the group's pointer to member to the current document and returns the colour by
    // value, so a saved result still holds the old colour after a later edit.
    TColor ColorOf(int group) { return Ui(Form()).Doc().Tile.Params.*Group(group).color; }

    // The user types the three channels.
    void TypeColor(int group, int r, int g, int b) {
        const GroupControls c = Group(group);
        TypeOver(*c.channels[0], r);
        TypeOver(*c.channels[1], g);
        TypeOver(*c.channels[2], b);
        // Confirms the starting colour before a test builds on it. ASSERT_EQ needs a function
        // returning void, and on failure it leaves only this helper, not the calling test.
        ASSERT_EQ(ColorOf(group), MakeColor(r, g, b));
    }

    // Panel, channel edits and the colour itself all show `color`.
    void ExpectGroupShows(int group, TColor color) {
        const GroupControls c = Group(group);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorOf(group), color);
        EXPECT_EQ(c.panel->Color(), color);
        // The edits must hold plain decimal numbers without padding: for MakeColor(112, 31, 80)
        // the expected text is "112 31 80".
        EXPECT_EQ(ChannelTexts(*c.channels[0], *c.channels[1], *c.channels[2]),
                  QString("%1 %2 %3").arg(GetRed(color)).arg(GetGreen(color)).arg(GetBlue(color)));
    }
};

TEST_F(ColorGroupTest, BrightenAndDarkenStepEveryChannelAndStopAtTheEnds) {
    struct Case {
        int group;
        bool brighten;
        int r, g, b;
        TColor expected;
    };
    // The step is 5 per channel, and each channel is limited to 0 to 255 on its own. From
    // 250/252/255, brightening gives 255, then 257 and 260 cut to 255. From 7/200/0, darkening
    // gives 2, 195 and a blue that stays at 0.
    const Case cases[] = {
        {1, true, 250, 252, 255, MakeColor(255, 255, 255)},
        {1, false, 255, 255, 255, MakeColor(250, 250, 250)},
        {1, false, 3, 4, 5, MakeColor(0, 0, 0)},
        {2, true, 100, 0, 251, MakeColor(105, 5, 255)},
        {2, false, 3, 4, 5, MakeColor(0, 0, 0)},
        {3, true, 250, 252, 255, MakeColor(255, 255, 255)},
        {3, false, 7, 200, 0, MakeColor(2, 195, 0)},
        {4, true, 250, 252, 255, MakeColor(255, 255, 255)},
        {4, false, 3, 4, 5, MakeColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << c.group << (c.brighten ? " +" : " -")
                                          << " from " << c.r << "/" << c.g << "/" << c.b);
        Start();
        TypeColor(c.group, c.r, c.g, c.b);
        std::array<TColor, 4> others{};
        for (int g = 1; g <= 4; ++g)
            others[g - 1] = ColorOf(g);
        // Taken after TypeColor, because typing into the channels regenerates too. The difference
        // then counts the button click alone.
        const int before = Regenerations();
        const GroupControls group = Group(c.group);
        Click(c.brighten ? group.brighten : group.darken);
        // One click rewrites up to three channel edits, yet it must cost a single regeneration,
        // not one for each edit that changes.
        EXPECT_EQ(Regenerations(), before + 1);
        ExpectGroupShows(c.group, c.expected);
        for (int g = 1; g <= 4; ++g) {
            if (g != c.group) {
                EXPECT_EQ(ColorOf(g), others[g - 1]) << "group " << g;
            }
        }
    }
}

TEST_F(ColorGroupTest, TypingAChannelRecoloursAtEveryKeystroke) {
    MainWindow& form = Start();
    QLineEdit* green = Ui(form).BrickGreen().edit;
    // Empty text is no channel value, so the colour stays at 112/96/80 while the edit stays blank
    // instead of getting its old number back.
    TypeOver(green, "");
    EXPECT_EQ(green->text(), "");
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));  // clearing keeps it
    EXPECT_EQ(Ui(form).BrickPanel()->Color(), MakeColor(112, 96, 80));

    struct Step {
        Qt::Key key;
        int green;
        const char* shown;
    };
    // The keys add to the same text, so green passes through 1 and 12 before it reaches 128, and
    // each of these values is applied at once.
    const Step steps[] = {{Qt::Key_1, 1, "1"}, {Qt::Key_2, 12, "12"}, {Qt::Key_8, 128, "128"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        const int before = Regenerations();
        QTest::keyClick(green, s.key);
        EXPECT_EQ(Regenerations(), before + 1);
        EXPECT_EQ(green->text(), s.shown);
        ExpectGroupShows(1, MakeColor(112, s.green, 80));
        // Recolouring must leave the size of the wall tile alone.
        EXPECT_EQ(Ui(form).Tiles().Wall.Width(), 32);
    }
}

TEST_F(ColorGroupTest, TextThatIsNoChannelValueKeepsTheColourAndStaysShown) {
    MainWindow& form = Start();
    QLineEdit* green = Ui(form).BrickGreen().edit;
    // Makes 30 the last valid green, distinct from the initial 96, so the checks below can tell
    // which value was kept.
    TypeOver(green, "30");
    // The added 0 makes 300, which is above 255. It is neither cut to 255 nor applied: green stays
    // 30 while the edit shows 300.
    QTest::keyClick(green, Qt::Key_0);
    EXPECT_EQ(green->text(), "300");
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 30, 80));
    EXPECT_EQ(Ui(form).BrickPanel()->Color(), MakeColor(112, 30, 80));

    TypeOver(green, "x");
    EXPECT_EQ(green->text(), "x");
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 30, 80));

    // The arrows step from the last valid value.
    QTest::mouseClick(Ui(form).BrickGreen().upDown->UpArrow(), Qt::LeftButton);
    // 30 + 1 = 31, and the new number also replaces the "x" in the edit.
    ExpectGroupShows(1, MakeColor(112, 31, 80));
}

TEST_F(ColorGroupTest, ChannelArrowsRecolourWithinTheRange) {
    MainWindow& form = Start();
    QTest::mouseClick(Ui(form).PlateBlue().upDown->UpArrow(), Qt::LeftButton);
    // Arrows step by 1, unlike the buttons' 5: blue goes from 40 to 41.
    ExpectGroupShows(3, MakeColor(56, 48, 41));
    TypeColor(3, 0, 0, 0);
    const int before = Regenerations();
    QTest::mouseClick(Ui(form).PlateRed().upDown->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(Regenerations(), before);  // nothing to step
    ExpectGroupShows(3, 0);
}

TEST_F(ColorGroupTest, CopyButtonsCopyTheGroupAboveAndAlwaysRegenerateOnce) {
    struct Case {
        const char* name;
        Button* (WindowProbe::*button)() const;
        int from, to;
    };
    const Case cases[] = {
        {"brick into mortar", &WindowProbe::CopyFromBrick, 1, 2},
        {"plate into seam", &WindowProbe::CopyFromPlate, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& form = Start();
        const TColor source = ColorOf(c.from);
        // The two colours must differ at first, or the copy would have no visible effect to check.
        ASSERT_NE(ColorOf(c.to), source);
        int before = Regenerations();
        Click((Ui(form).*c.button)());
        EXPECT_EQ(Regenerations(), before + 1);
        ExpectGroupShows(c.to, source);
        ExpectGroupShows(c.from, source);

        // Equal already: nothing changes, and it still renders once.
        before = Regenerations();
        Click((Ui(form).*c.button)());
        EXPECT_EQ(Regenerations(), before + 1);
        ExpectGroupShows(c.to, source);
    }
}

TEST_F(ColorGroupTest, CancelledColourDialogChangesNothing) {
    for (int group = 1; group <= 4; ++group) {
        SCOPED_TRACE(group);
        Start();
        // The answer is queued before the click that opens the dialog. It has no colour, which
        // stands for cancel, but it does carry an edited custom colour, so the test shows that
        // this edit is dropped as well.
        dialogs_.colorAnswers.push_back({std::nullopt, {{0, 0x123456}}});
        const TColor color = ColorOf(group);
        const int before = Regenerations();
        // A copy of the whole document, so that a change to anything beyond the colour is noticed
        // too.
        const Document state = Ui(Form()).Doc();
        QTest::mouseClick(Group(group).panel, Qt::LeftButton);
        // Stops here if no dialog was opened, since back() on an empty container is undefined.
        ASSERT_FALSE(dialogs_.colorCalls.empty());
        EXPECT_EQ(dialogs_.colorCalls.back().initial, color);
        EXPECT_EQ(Regenerations(), before);
        ExpectSameState(Ui(Form()).Doc(), state);
        ExpectGroupShows(group, color);
        EXPECT_TRUE(Ui(Form()).CustomColorList().Empty());
    }
}

TEST_F(ColorGroupTest, ConfirmedColourDialogSetsTheGroupAndKeepsTheCustomColours) {
    for (int group = 1; group <= 4; ++group) {
        SCOPED_TRACE(group);
        Start();
        std::array<TColor, 4> before{};
        for (int g = 1; g <= 4; ++g)
            before[g - 1] = ColorOf(g);
        const TColor chosen = MakeColor(1, 2, 250);
        // Fills only the first and last custom slots, so the checks cover both ends of the list
        // and an untouched slot between them.
        dialogs_.colorAnswers.push_back({chosen, {{0, 0x0000FF}, {15, 0x00FF00}}});
        const int regenerations = Regenerations();
        QTest::mouseClick(Group(group).panel, Qt::LeftButton);
        EXPECT_EQ(Regenerations(), regenerations + 1);
        ExpectGroupShows(group, chosen);
        for (int g = 1; g <= 4; ++g) {
            if (g != group) {
                EXPECT_EQ(ColorOf(g), before[g - 1]) << "group " << g;
            }
        }
        const std::vector<std::string>& lines = Ui(Form()).CustomColorList().Lines();
        // All 16 slots are written, ColorA to ColorP, even though the dialog set just two.
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[0], "ColorA=0000FF");
        // An unset slot is stored as FFFFFFFF, which is -1 in 32 bits, and the next dialog gets it
        // back as -1.
        EXPECT_EQ(lines[1], "ColorB=FFFFFFFF");
        EXPECT_EQ(lines[15], "ColorP=00FF00");

        // The next dialog offers what the last one kept.
        dialogs_.colorAnswers.push_back({std::nullopt, {}});
        QTest::mouseClick(Group(group).panel, Qt::LeftButton);
        EXPECT_EQ(dialogs_.colorCalls.back().initial, chosen);
        EXPECT_EQ(dialogs_.colorCalls.back().custom[0], 0x0000FF);
        EXPECT_EQ(dialogs_.colorCalls.back().custom[1], -1);
        EXPECT_EQ(dialogs_.colorCalls.back().custom[15], 0x00FF00);
    }
}

TEST_F(ColorGroupTest, ChangingOneColourDoesNotDeriveTheOthersAgain) {
    MainWindow& form = Start();
    TypeColor(1, 10, 20, 30);
    // These are the starting colours, in proportion to the starting brick 112/96/80: mortar about
    // 0.4 of it, plate half, seam 0.375. Had the plate followed the new brick 10/20/30 at one
    // half, it would be 5/10/15 instead of 56/48/40.
    EXPECT_EQ(Ui(form).Doc().Tile.Params.MortarColor, MakeColor(45, 38, 32));
    EXPECT_EQ(Ui(form).Doc().Tile.Params.PlateColor, MakeColor(56, 48, 40));
    EXPECT_EQ(Ui(form).Doc().Tile.Params.SeamColor, MakeColor(42, 36, 30));
}

}  // namespace
}  // namespace tessarine::testing
