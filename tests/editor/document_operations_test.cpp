// The operations on a document and the reactions of their controls: what each one changes,
// what it throws away, and what it leaves alone.

#include "editor/document_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/range_error.h"
#include "presets/preset_loader.h"

namespace tessarine {
namespace {

// The joints of a course, "7 23".
std::string Joints(const Document& d, int course) {
    // Courses and joints both count from 1, and each number printed is the joint's x in pixels, so
    // "7 23" on a 32 pixel course puts mortar at 7 and 23.
    std::string joints;
    for (int k = 1; k <= d.Tile.Bricks.BrickCount(course); ++k) {
        if (k > 1) joints += " ";
        joints += std::to_string(d.Tile.Bricks.Grid(course, k));
    }
    return joints;
}

// The default document with course 1 edited (joint 2 moved one pixel left) and a seed, so a
// layout reset shows and the seed can be seen to survive.
Document Edited() {
    Document d = DefaultDocument();
    d.Seed = 42;
    // The point (16, 1) lies in course 1 between the joints at 7 and 23. Narrowing that brick
    // pulls the joint on its right back one pixel, from 23 to 22.
    EditBrickLayout(d, LayoutEdit::NarrowBrick, 16, 1);
    // Later checks read "7 22" as a layout that was kept and "7 23" as one that was reset, so the
    // edit itself is checked here first.
    EXPECT_EQ(Joints(d, 1), "7 22");
    return d;
}

TEST(DocumentOperations, EachOperationHasTheReactionsOfItsControl) {
    // The operation and its check are kept apart so that the loop below can run the checks common
    // to all cases after each one's own.
    struct Case {
        const char* name;
        std::function<void(Document&)> operation;
        std::function<void(const Document&)> expect;
    };
    const Case cases[] = {
        {"a channel keeps the other two and the other groups",
         [](Document& d) { SetChannel(d, ColorGroup::Mortar, Channel::Green, 200); },
         [](const Document& d) {
             // Red 45 and blue 32 are the default mortar's own channels; only green may move, and
             // a colour change must not reset the brick layout.
             EXPECT_EQ(d.Tile.Params.MortarColor, MakeColor(45, 200, 32));
             EXPECT_EQ(d.Tile.Params.BrickColor, MakeColor(112, 96, 80));
             EXPECT_EQ(Joints(d, 1), "7 22");
         }},
        {"a channel above 255 is 255",
         [](Document& d) { SetChannel(d, ColorGroup::Seam, Channel::Blue, 300); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.SeamColor, MakeColor(42, 36, 255)); }},
        {"a channel below 0 is 0",
         [](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Red, -7); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.BrickColor, MakeColor(0, 96, 80)); }},
        {"brighten stops each channel at 255",
         [](Document& d) {
             // With a step of 5, red just reaches 255 (250 + 5), while green would be 257 and blue
             // 260. Each channel stops by itself and does not wrap or carry into its neighbour.
             SetGroupColor(d, ColorGroup::Brick, MakeColor(250, 252, 255));
             StepColorGroup(d, ColorGroup::Brick, 5);
         },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.BrickColor, MakeColor(255, 255, 255)); }},
        {"darken stops each channel at 0",
         [](Document& d) {
             // Red and green would fall to -2 and -1 and stop at 0; blue lands on 0 exactly, which
             // makes the whole colour 0.
             SetGroupColor(d, ColorGroup::Plate, MakeColor(3, 4, 5));
             StepColorGroup(d, ColorGroup::Plate, -5);
         },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.PlateColor, 0u);
             EXPECT_EQ(d.Tile.Params.SeamColor, MakeColor(42, 36, 30)) << "the seam stays";
         }},
        {"a step too large for int still stops at the ends",
         [](Document& d) { StepColorGroup(d, ColorGroup::Mortar, INT32_MAX); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.MortarColor, MakeColor(255, 255, 255)); }},
        {"copy from brick into mortar",
         [](Document& d) { CopyColorGroup(d, ColorGroup::Brick, ColorGroup::Mortar); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.MortarColor, MakeColor(112, 96, 80)); }},
        {"copy from plate into seam",
         [](Document& d) { CopyColorGroup(d, ColorGroup::Plate, ColorGroup::Seam); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.SeamColor, MakeColor(56, 48, 40)); }},
        {"a dialog colour drops the bits above blue",
         [](Document& d) { SetGroupColor(d, ColorGroup::Seam, 0xFF010203u); },
         [](const Document& d) { EXPECT_EQ(d.Tile.Params.SeamColor, 0x010203u); }},
        {"another tile-size item sets its size and its default layout",
         [](Document& d) { SelectTileSizeItem(d, 1); },
         [](const Document& d) {
             // The size, the item shown and the layout have to move together. In each default
             // layout checked here the two joints of a course lie half a tile apart: 34 - 10 is 24
             // for 48 pixels.
             EXPECT_EQ(d.Tile.Params.TileSize, 48);
             EXPECT_EQ(d.TileSizeItem, 1);
             EXPECT_EQ(Joints(d, 1), "10 34");
             EXPECT_EQ(Joints(d, 2), "23 47");
         }},
        {"the item already shown keeps the edited layout",
         [](Document& d) { SelectTileSizeItem(d, 0); },
         [](const Document& d) { EXPECT_EQ(Joints(d, 1), "7 22"); }},
        {"a menu size no item offers leaves no item", [](Document& d) { SelectTileSize(d, 16); },
         [](const Document& d) {
             // The menu offers sizes that the selector has no item for. The size is taken all the
             // same, and -1 records that no item stands for it.
             EXPECT_EQ(d.Tile.Params.TileSize, 16);
             EXPECT_EQ(d.TileSizeItem, -1);
             EXPECT_EQ(Joints(d, 1), "4 12");
             EXPECT_EQ(Joints(d, 2), "7 15");
         }},
        {"24 from the menu", [](Document& d) { SelectTileSize(d, 24); },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.TileSize, 24);
             EXPECT_EQ(d.TileSizeItem, -1);
             EXPECT_EQ(Joints(d, 1), "5 17");
             EXPECT_EQ(Joints(d, 2), "11 23");
         }},
        {"a menu size an item offers selects that item", [](Document& d) { SelectTileSize(d, 64); },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.TileSize, 64);
             EXPECT_EQ(d.TileSizeItem, 2);
             EXPECT_EQ(Joints(d, 1), "14 46");
         }},
        {"the menu's size in use keeps the edited layout",
         [](Document& d) { SelectTileSize(d, 32); },
         [](const Document& d) {
             EXPECT_EQ(d.TileSizeItem, 0);
             EXPECT_EQ(Joints(d, 1), "7 22");
         }},
        {"after a size no item offers, the item that was shown is a change again",
         [](Document& d) {
             // Going to 24 sets the item to -1. If it stayed at 0, choosing item 0 next would look
             // like no change and the tile would stay at 24 pixels.
             SelectTileSize(d, 24);
             SelectTileSizeItem(d, 0);
         },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.TileSize, 32);
             EXPECT_EQ(d.TileSizeItem, 0);
             // The edit is gone, since the layout was built anew for 24 and again for 32. Coming
             // back to a size does not bring back its old joints.
             EXPECT_EQ(Joints(d, 1), "7 23");
         }},
        {"mortar 2 resets the layout for it", [](Document& d) { SetMortarSize(d, 2); },
         [](const Document& d) {
             // The value in use and the position of the control are two fields, and both have to
             // hold the size after limiting.
             EXPECT_EQ(d.Tile.Params.MortarSize, 2);
             EXPECT_EQ(d.MortarPosition, 2);
             // Course 1 has the same joints as with mortar 1, so course 2 is the one that shows
             // the new size: its joints go from "15 31" to "14 30", which leaves two pixels for
             // the last joint at the tile's edge.
             EXPECT_EQ(Joints(d, 1), "7 23");
             EXPECT_EQ(Joints(d, 2), "14 30");
         }},
        {"mortar 5 is limited to 2", [](Document& d) { SetMortarSize(d, 5); },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.MortarSize, 2);
             EXPECT_EQ(d.MortarPosition, 2);
         }},
        {"the same mortar size still throws the layout away",
         [](Document& d) { SetMortarSize(d, 1); },
         [](const Document& d) { EXPECT_EQ(Joints(d, 1), "7 23"); }},
        {"seam -3 is limited to 0 and resets the brick layout too",
         [](Document& d) { SetSeamSize(d, -3); },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.SeamSize, 0);
             EXPECT_EQ(d.SeamPosition, 0);
             EXPECT_EQ(Joints(d, 1), "7 23");
         }},
        {"choosing four plates resets the brick layout",
         [](Document& d) { SelectPlatesItem(d, 2); },
         [](const Document& d) {
             // The item is an index and not the count: item 2 stands for four plates. Choosing it
             // resets the bricks, unlike SetPlateCount in the next two cases.
             EXPECT_EQ(d.Tile.Params.Plates, 4);
             EXPECT_EQ(d.PlatesItem, 2);
             EXPECT_EQ(Joints(d, 1), "7 23");
             EXPECT_EQ(d.Tile.PlateRects.PlateSize, 15);  // (32 - 2 x 1) div 2
         }},
        {"a preset's plate count keeps the layout", [](Document& d) { SetPlateCount(d, 0); },
         [](const Document& d) {
             EXPECT_EQ(d.Tile.Params.Plates, 0);
             EXPECT_EQ(d.PlatesItem, 0);
             EXPECT_EQ(Joints(d, 1), "7 22");
         }},
        {"a plate count no item offers leaves the item", [](Document& d) { SetPlateCount(d, 3); },
         [](const Document& d) {
             // The count is stored even when no item has it, and the control keeps showing the
             // default's item 1. Here the item and the count may differ, whereas an unlisted tile
             // size sets its item to -1.
             EXPECT_EQ(d.Tile.Params.Plates, 3);
             EXPECT_EQ(d.PlatesItem, 1);
         }},
        {"a factor is limited to its range",
         [](Document& d) {
             // The factors are picked by their position in kFactors, so a change in the order of
             // that table has to be followed here and in the preset cases below.
             SetFactor(d, kFactors[2], 50);  // wall_light, 100..200
             SetFactor(d, kFactors[5], 99);  // wall_darken_y, 0..31
             SetFactor(d, kFactors[0], 0);   // wall_noise
         },
         [](const Document& d) {
             // Too low a value goes to the lower end (50 to 100), too high a value to the upper
             // one (99 to 31). Factors are limited, while the kit's values and the variation are
             // refused outside their ranges.
             EXPECT_EQ(d.Tile.Params.LightEdgeFactor, 100);
             EXPECT_EQ(d.Tile.Params.TopWallShadowStart, 31);
             EXPECT_EQ(d.Tile.Params.NoiseChance, 0);
             EXPECT_EQ(Joints(d, 1), "7 22");
         }},
        {"a right click widens the brick",
         [](Document& d) { EditBrickLayout(d, LayoutEdit::WidenBrick, 16, 1); },
         [](const Document& d) { EXPECT_EQ(Joints(d, 1), "7 23"); }},
        {"a click on mortar changes nothing",
         [](Document& d) { EditBrickLayout(d, LayoutEdit::NarrowBrick, 7, 1); },
         [](const Document& d) { EXPECT_EQ(Joints(d, 1), "7 22"); }},
        {"ctrl + right click adds a joint and splits the course evenly",
         [](Document& d) { EditBrickLayout(d, LayoutEdit::AddJoint, 16, 9); },
         [](const Document& d) {
             // The point (16, 9) lies in course 2, which goes from two joints to three. Course 1
             // keeps its edit, so a split touches only the course clicked on.
             EXPECT_EQ(d.Tile.Bricks.BrickCount(2), 3);
             EXPECT_EQ(Joints(d, 1), "7 22");
         }},
        {"ctrl + left click on a course of two joints changes nothing",
         [](Document& d) { EditBrickLayout(d, LayoutEdit::RemoveJoint, 16, 9); },
         [](const Document& d) { EXPECT_EQ(Joints(d, 2), "15 31"); }},
        {"the default brick layout keeps everything else",
         [](Document& d) {
             SetChannel(d, ColorGroup::Brick, Channel::Red, 9);
             ResetBrickLayout(d);
         },
         [](const Document& d) {
             // The joints go back to the default while the red channel set just before stays 9;
             // this is the narrow reset, against ResetToDefaults in the next case.
             EXPECT_EQ(Joints(d, 1), "7 23");
             EXPECT_EQ(GetRed(d.Tile.Params.BrickColor), 9);
         }},
        {"reset to defaults keeps the seed",
         [](Document& d) {
             // Size, item, seam and layout are all moved away from the default first, so that a
             // reset which missed one of them would show in the comparison.
             SelectTileSizeItem(d, 2);
             SetSeamSize(d, 0);
             ResetToDefaults(d);
         },
         [](const Document& d) {
             EXPECT_TRUE(SameContent(d, DefaultDocument()));
             EXPECT_EQ(d.Seed, 42u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh edited document, so the cases do not depend on their
        // order.
        Document d = Edited();
        c.operation(d);
        c.expect(d);
        // Every operation leaves rectangles that belong to its layout.
        Document rebuilt = d;
        // The rebuild works on a copy, and the whole tile is compared. An operation that changed
        // the size, mortar, seam or joints without building the rectangles again would leave
        // d.Tile different from its copy.
        BuildRects(rebuilt.Tile);
        EXPECT_EQ(rebuilt.Tile, d.Tile) << "the rectangles are out of date";
        // The case is recognised by its text, so renaming it in the table means renaming it here
        // as well; it checks the seed in its own expectations.
        if (std::string(c.name) != "reset to defaults keeps the seed") {
            EXPECT_EQ(d.Seed, 42u) << "only the seed operation changes the seed";
        }
    }
}

TEST(DocumentOperations, NumbersThatAreNoGroupOrItemStopWithARangeError) {
    Document d = DefaultDocument();
    const Document before = d;
    EXPECT_THROW(SetChannel(d, static_cast<ColorGroup>(5), Channel::Red, 1), RangeError);
    // 0 is no colour group, so a group left at zero is refused and not taken for the first one.
    EXPECT_THROW(StepColorGroup(d, static_cast<ColorGroup>(0), 5), RangeError);
    EXPECT_THROW(SelectTileSizeItem(d, 3), RangeError);
    // -1 can be the state of the tile-size selector when no item fits, but as an item to select it
    // is out of range.
    EXPECT_THROW(SelectPlatesItem(d, -1), RangeError);
    // Sizes are not rounded or limited: 40 lies between the offered 32 and 48 and is still
    // refused.
    for (int32_t size : {0, 40, 128, -16})
        EXPECT_THROW(SelectTileSize(d, size), RangeError);
    // All the refused calls worked on the same document, so each has to check its argument before
    // it writes anything.
    EXPECT_EQ(d, before);
}

TEST(DocumentOperations, TheVariationTakesItsRangeAndRefusesTheRestWithNothingChanged) {
    Document d = DefaultDocument();
    SetVariation(d, kVariation.Range.Max);
    EXPECT_EQ(d.Variation, kVariation.Range.Max);
    EXPECT_FALSE(SameContent(d, DefaultDocument())) << "a preset must keep it";
    // Taken with the variation at its maximum, so a refused value that fell back to the default
    // would be noticed too.
    const Document before = d;
    for (const int32_t value : {kVariation.Range.Min - 1, kVariation.Range.Max + 1})
        EXPECT_THROW(SetVariation(d, value), RangeError);
    EXPECT_EQ(d, before);
    // The variation goes back to its default here, unlike the seed, which a reset keeps.
    ResetToDefaults(d);
    EXPECT_EQ(d.Variation, kVariation.Default);
}

// The menu and the selector are two ways to one choice: a size an item offers, chosen from
// the menu, is exactly that item chosen, whatever size was in use.
TEST(DocumentOperations, AMenuSizeAnItemOffersIsThatItem) {
    // The starting sizes include some without an item, such as 24, where the selector stands at -1
    // before the choice.
    for (int32_t from : kOfferedTileSizes) {
        for (int32_t item = 0; item < 3; ++item) {
            const int32_t size = kTileSizeOfItem[item];
            // Choosing the size in use is no change and keeps the layout; the table of operations
            // above covers that for both ways.
            if (size == from) continue;
            SCOPED_TRACE(::testing::Message() << from << " to " << size);
            Document start = Edited();
            // From 32 this changes nothing and the edited joints stay, so there both ways must
            // also throw the edit away.
            SelectTileSize(start, from);
            Document by_menu = start, by_item = start;
            SelectTileSize(by_menu, size);
            SelectTileSizeItem(by_item, item);
            EXPECT_EQ(by_menu, by_item);
        }
    }
}

// Every size the menu offers, with every mortar, seam and plates item the controls offer,
// lays out whole courses and plates inside the tile, and odd courses stagger by half a brick:
// the brick cut by the tile's edge is as wide as the others once both halves meet.
TEST(DocumentOperations, EveryOfferedSizeLaysOutInsideTheTile) {
    for (int32_t size : kOfferedTileSizes) {
        for (int32_t mortar = 0; mortar <= 2; ++mortar) {
            for (int32_t seam = 0; seam <= 2; ++seam) {
                for (int32_t plates = 0; plates < 3; ++plates) {
                    SCOPED_TRACE(::testing::Message()
                                 << size << " px, mortar " << mortar << ", seam " << seam
                                 << ", plates item " << plates);
                    Document d = DefaultDocument();
                    // The size comes first, as the layouts and plates that the next three
                    // operations build depend on it.
                    SelectTileSize(d, size);
                    SetMortarSize(d, mortar);
                    SetSeamSize(d, seam);
                    SelectPlatesItem(d, plates);
                    ASSERT_EQ(d.Tile.Params.TileSize, size);
                    const BrickLayout& bricks = d.Tile.Bricks;
                    const auto width = [&](int course, int brick) {
                        // Both edges belong to the rectangle, hence the + 1: a brick from 0 to 14
                        // is 15 pixels wide.
                        const Rect& r = bricks.BrickRect(course, brick);
                        return r.Right - r.Left + 1;
                    };
                    for (int c = 1; c <= 4; ++c) {
                        SCOPED_TRACE(::testing::Message() << "course " << c);
                        for (int b = 1; b <= bricks.RectCount(c); ++b) {
                            const Rect& r = bricks.BrickRect(c, b);
                            // The right and bottom edges are inclusive, so they must stay below
                            // the size and not reach it. Left may equal Right: a brick one pixel
                            // wide is allowed.
                            EXPECT_TRUE(0 <= r.Left && r.Left <= r.Right && r.Right < size &&
                                        0 <= r.Top && r.Top <= r.Bottom && r.Bottom < size)
                                << "brick " << b;
                        }
                        // The first brick of course 2 is whole and serves as the measure for the
                        // other courses.
                        const int even = width(2, 1);
                        if (c % 2 == 0) {
                            ASSERT_EQ(bricks.RectCount(c), 2);
                            EXPECT_EQ(width(c, 2), even);
                        } else {
                            // The count is asserted before the third rectangle is read. A failure
                            // here ends the whole test, not just this combination.
                            ASSERT_EQ(bricks.RectCount(c), 3);
                            EXPECT_EQ(width(c, 2), even);
                            // At 32 pixels with mortar 1 the even bricks are 0 to 14 and 16 to 30,
                            // each 15 wide. The joints at 7 and 23 cut an odd course into 0 to 6,
                            // 8 to 22 and 24 to 31, and the outer two make 7 + 8 = 15 where tiles
                            // meet.
                            EXPECT_EQ(width(c, 1) + width(c, 3), even);
                        }
                    }
                    // With no plates the loop has nothing to check.
                    for (int p = 1; p <= d.Tile.Params.Plates; ++p) {
                        const Rect& r = d.Tile.PlateRects.PlateRect(p);
                        // Stricter than for bricks: a plate must be at least two pixels wide and
                        // high.
                        EXPECT_TRUE(0 <= r.Left && r.Left < r.Right && r.Right < size &&
                                    0 <= r.Top && r.Top < r.Bottom && r.Bottom < size)
                            << "plate " << p;
                    }
                }
            }
        }
    }
}

// The preset loader sets each control through the same operation the window uses for it,
// so a one-key preset and the operation give the same document.
TEST(DocumentOperations, AOneKeyPresetGivesWhatItsOperationGives) {
    struct Case {
        const char* preset;
        std::function<void(Document&)> operation;
    };
    // The loader cannot simply call the operation for each key: SetMortarSize(d, 1) resets the
    // layout even when the mortar is 1 already, while the key with that value must leave the edit
    // alone. It has to compare with the value in use first.
    const Case cases[] = {
        {"<brick_g>300</brick_g>",
         [](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Green, 300); }},
        {"<seam_r>0</seam_r>",
         [](Document& d) { SetChannel(d, ColorGroup::Seam, Channel::Red, 0); }},
        {"<mortar>5</mortar>", [](Document& d) { SetMortarSize(d, 5); }},
        {"<seam>2</seam>", [](Document& d) { SetSeamSize(d, 2); }},
        {"<wall_light>50</wall_light>", [](Document& d) { SetFactor(d, kFactors[2], 50); }},
        {"<floor_corner>7</floor_corner>", [](Document& d) { SetFactor(d, kFactors[12], 7); }},
        {"<plates>4</plates>", [](Document& d) { SetPlateCount(d, 4); }},
        {"<size>48</size>", [](Document& d) { SelectTileSizeItem(d, 1); }},
        // A value the control shows already sets nothing off, not even a layout reset.
        {"<mortar>1</mortar>", [](Document&) {}},
        {"<size>32</size>", [](Document&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const Document start = Edited();
        Document operated = start;
        c.operation(operated);
        // The whole documents are compared, so the control positions, the rectangles, the seed and
        // the joints that the key does not touch have to agree as well.
        EXPECT_EQ(LoadPresetText(c.preset, start), operated);
    }
}

// The kit's operations: each sets its one value and nothing else, takes every value of its
// range, and refuses anything outside it with nothing changed.
TEST(DocumentOperations, TheKitsValuesAreSetWithinTheirRangesAndRefusedOutsideThem) {
    for (const KitValueInfo& value : kKitValues) {
        SCOPED_TRACE(value.PresetKey);
        for (int32_t v :
             {value.Range.Min, value.Range.Max, (value.Range.Min + value.Range.Max) / 2}) {
            Document d = Edited();
            Document expected = d;
            // The field is written directly through its member pointer, so SetKitValue must do no
            // more than this one write. The fields hold 16 bits, which is why the ranges have to
            // fit in them.
            expected.Kit.*value.Field = static_cast<int16_t>(v);
            SetKitValue(d, value, v);
            EXPECT_EQ(d, expected) << v;
        }
        // The two extremes show that the range is checked before the value is narrowed to 16 bits:
        // the low 16 bits of INT32_MIN are 0, a value that kit_lip accepts.
        for (int32_t v : {value.Range.Min - 1, value.Range.Max + 1, INT32_MIN, INT32_MAX}) {
            Document d = Edited();
            const Document before = d;
            EXPECT_THROW(SetKitValue(d, value, v), RangeError) << v;
            EXPECT_EQ(d, before);
        }
    }
    for (const LookInfo& look : kLooks) {
        Document d = Edited();
        Document expected = d;
        expected.Kit.WallLook = look.Value;
        SetLook(d, look.Value);
        EXPECT_EQ(d, expected) << look.Name;
    }
    Document d = Edited();
    const Document before = d;
    // The looks are numbered 0 to 2, so 3 and -1 are the nearest numbers outside them.
    EXPECT_THROW(SetLook(d, static_cast<Look>(3)), RangeError);
    EXPECT_THROW(SetLook(d, static_cast<Look>(-1)), RangeError);
    EXPECT_EQ(d, before);

    // A chosen top colour keeps its channels; 0 derives it from the bricks again.
    SetTopColor(d, 0xFF102030u);
    // The bits above the three channels are dropped, as for a dialog colour; left in, they would
    // make the same colour compare as different.
    EXPECT_EQ(d.Kit.TopColor, 0x102030u);
    EXPECT_EQ(TopColorOf(d.Kit, d.Tile.Params), 0x102030u);
    // 0 marks that no top colour is chosen, so it cannot stand for a chosen black. It is also the
    // starting value, which is why the document equals the earlier copy again.
    SetTopColor(d, 0);
    EXPECT_EQ(d, before);
}

// A kit key of a preset gives what the operation gives.
TEST(DocumentOperations, AKitKeyOfAPresetGivesWhatItsOperationGives) {
    struct Case {
        const char* preset;
        std::function<void(Document&)> operation;
    };
    // The three channel keys of the top colour are expected to come together as one colour,
    // because the operation takes only a whole one. The kit values are picked by position: 0 is
    // kit_rim and 5 is kit_lip.
    const Case cases[] = {
        {"<look>top-down</look>", [](Document& d) { SetLook(d, Look::TopDown); }},
        {"<kit_rim>8</kit_rim>", [](Document& d) { SetKitValue(d, kKitValues[0], 8); }},
        {"<kit_lip>0</kit_lip>", [](Document& d) { SetKitValue(d, kKitValues[5], 0); }},
        {"<kit_top_r>5</kit_top_r><kit_top_g>6</kit_top_g><kit_top_b>7</kit_top_b>",
         [](Document& d) { SetTopColor(d, MakeColor(5, 6, 7)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const Document start = Edited();
        Document operated = start;
        c.operation(operated);
        EXPECT_EQ(LoadPresetText(c.preset, start), operated);
    }
}

// The bevels' steepness: every value of its range set and nothing else, anything outside it
// refused with nothing changed; a different steepness is different content.
TEST(DocumentOperations, TheBevelSteepnessIsSetWithinItsRangeAndRefusedOutsideIt) {
    const IntRange range = kBevelSteepness.Range;
    for (const int32_t v : {range.Min, range.Max, kBevelSteepness.Default, 250}) {
        Document d = Edited();
        Document expected = d;
        // Setting the field by hand gives the expected document, so the operation must leave the
        // brick layout and the rectangles alone.
        expected.BevelSteepness = v;
        SetBevelSteepness(d, v);
        EXPECT_EQ(d, expected) << v;
    }
    for (const int32_t v : {range.Min - 1, range.Max + 1, INT32_MIN, INT32_MAX}) {
        Document d = Edited();
        const Document before = d;
        EXPECT_THROW(SetBevelSteepness(d, v), RangeError) << v;
        EXPECT_EQ(d, before);
    }
    Document steep = Edited();
    SetBevelSteepness(steep, 300);
    // Both documents come from Edited with the same seed and joints, so the steepness alone makes
    // them differ.
    EXPECT_FALSE(SameContent(steep, Edited()));
}

}  // namespace
}  // namespace tessarine
