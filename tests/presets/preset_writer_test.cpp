/*
 * Checks the text BuildPresetText makes from a Document: one tagged key and value per line, each
 * line ended by CR LF, in a fixed order. Several tests change a few fields of DefaultDocument,
 * make the matching change in a copy of kDefaultLines and compare the whole text. Those edits go
 * by position, so they depend on the list's layout: size, layers, four courses of one count and
 * two joints each, then 28 parameters.
 */
#include "presets/preset_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/document_operations.h"
#include "model/range_error.h"
#include "presets/preset_keys.h"
#include "support/default_preset.h"

namespace tessarine {
namespace {

using testing::kDefaultLines;
using testing::KeyValue;
using testing::Lines;

// The state after the user picks another tile size: the size and the default layout for it.
Document AtTileSize(int item) {
    // TileSize must be set before ResetLayout, which lays the tile out for the size it finds. Item
    // 0 gives 32, item 1 gives 32 + 16 = 48 and item 2 gives 64.
    Document s = DefaultDocument();
    s.TileSizeItem = item;
    s.Tile.Params.TileSize = 32 + 16 * item;
    ResetLayout(s.Tile);
    return s;
}

TEST(BuildPresetText, DefaultStateGivesTheDocumentedTextByteForByte) {
    const std::string text = BuildPresetText(DefaultDocument());
    EXPECT_EQ(text, Lines(kDefaultLines));
    // The length is a plain number, so a mistake shared by the writer and the Lines helper would
    // still show.
    EXPECT_EQ(text.size(), 1087u);
    EXPECT_EQ(text.rfind("<size>32</size>\r\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("<floor_corner>75</floor_corner>\r\n"));
}

TEST(BuildPresetText, OtherTileSizesChangeOnlyTheSizeAndTheJoints) {
    struct Case {
        int item, size, odd1, odd2, even1, even2;  // item -1: a size from the menu
    };
    for (const Case& c : {Case{1, 48, 10, 34, 23, 47}, Case{2, 64, 14, 46, 31, 63},
                          Case{-1, 16, 4, 12, 7, 15}, Case{-1, 24, 5, 17, 11, 23}}) {
        SCOPED_TRACE(c.size);
        std::vector<KeyValue> expected = kDefaultLines;
        expected[0].second = c.size;
        // A course takes three entries, its count at 3 * course - 1 and its joints in the next
        // two, so course 3 has its joints at 9 and 10.
        for (int course : {1, 3}) {
            expected[3 * course].second = c.odd1;
            expected[3 * course + 1].second = c.odd2;
        }
        for (int course : {2, 4}) {
            expected[3 * course].second = c.even1;
            expected[3 * course + 1].second = c.even2;
        }
        Document s = DefaultDocument();
        if (c.item >= 0) {
            s = AtTileSize(c.item);
        } else {
            SelectTileSize(s, c.size);
        }
        EXPECT_EQ(BuildPresetText(s), Lines(expected));
    }
}

TEST(BuildPresetText, ACourseWithThreeJointsWritesThreeJointLines) {
    Document s = DefaultDocument();
    ASSERT_TRUE(IncreaseBrickCount(s.Tile.Params, s.Tile.Bricks, 1));
    BuildRects(s.Tile);

    std::vector<KeyValue> expected = kDefaultLines;
    expected[2] = {"count_1", 3};
    expected[3] = {"grid_11", 9};
    expected[4] = {"grid_12", 19};
    // Inserted after the entries above are changed, because it moves everything from count_2 on by
    // one place. The 42 default lines become 43.
    expected.insert(expected.begin() + 5, {"grid_13", 29});
    const std::string text = BuildPresetText(s);
    EXPECT_EQ(text, Lines(expected));
    EXPECT_EQ(expected.size(), 43u);
}

TEST(BuildPresetText, SizeKeysComeFromTheUpDownsAndTheRestFromTheParameters) {
    // A number typed beyond 0..2 reaches MortarSize and SeamSize, while the up-downs keep
    // their last valid positions; the preset stores the positions.
    Document s = DefaultDocument();
    s.Tile.Params.MortarSize = 5;
    s.MortarPosition = 2;
    s.Tile.Params.SeamSize = -3;
    s.SeamPosition = 0;
    s.Tile.Params.BrickColor = MakeColor(1, 2, 3);
    s.Tile.Params.PlateCornerFactor = 9;
    s.Tile.Params.Plates = 4;
    const std::string text = BuildPresetText(s);
    // The CR LF in front ties the match to the start of a line. Text written from the parameters
    // would hold 5 and -3 here.
    EXPECT_NE(text.find("\r\n<mortar>2</mortar>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n<seam>0</seam>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<brick_r>1</brick_r>\r\n<brick_g>2</brick_g>\r\n<brick_b>3</brick_b>"),
              std::string::npos);
    EXPECT_NE(text.find("<plates>4</plates>"), std::string::npos);
    EXPECT_TRUE(text.ends_with("<floor_corner>9</floor_corner>\r\n"));
}

TEST(BuildPresetText, WritesOnlyCoursesUpToLayersAndJointsUpToTheirCount) {
    Document s = DefaultDocument();
    s.Tile.Params.Layers = 2;
    // Layers = 2 hides courses 3 and 4 although their counts stay set, while a count of 0 still
    // gets its count line, without joints.
    s.Tile.Bricks.BrickCount(2) = 0;
    std::vector<KeyValue> expected = kDefaultLines;
    expected.erase(expected.begin() + 5, expected.begin() + 14);  // count_2 .. grid_42
    expected.insert(expected.begin() + 5, {"count_2", 0});
    // Index 1 lies before the erased range, so it still addresses the layers line.
    expected[1].second = 2;
    EXPECT_EQ(BuildPresetText(s), Lines(expected));

    s.Tile.Params.Layers = 0;
    const std::string none = BuildPresetText(s);
    EXPECT_EQ(none.find("count_"), std::string::npos);
    EXPECT_EQ(none.find("grid_"), std::string::npos);
    EXPECT_EQ(none.rfind("<size>32</size>\r\n<layers>0</layers>\r\n<brick_r>", 0), 0u);
}

TEST(BuildPresetText, StateBeyondTheTablesThrowsRangeError) {
    // Each document breaks one limit only: a fifth course, or a sixth joint in course 3, which the
    // default four layers include.
    Document layers = DefaultDocument();
    layers.Tile.Params.Layers = 5;
    EXPECT_THROW(BuildPresetText(layers), RangeError);

    Document count = DefaultDocument();
    count.Tile.Bricks.BrickCount(3) = 6;
    EXPECT_THROW(BuildPresetText(count), RangeError);

    // Five joints is the capacity and is written.
    Document five = DefaultDocument();
    five.Tile.Bricks.BrickCount(4) = 5;
    EXPECT_NE(BuildPresetText(five).find("<grid_45>"), std::string::npos);
}

TEST(ParameterKeys, ListTheTwentyEightKeysInPresetOrder) {
    std::vector<std::string> keys;
    for (const ParameterKey& key : ParameterKeys())
        keys.push_back(key.Key);
    std::vector<std::string> expected;
    // The parameters start at 14: size and layers, then 4 * 3 course lines.
    for (size_t i = 14; i < kDefaultLines.size(); ++i)
        expected.push_back(kDefaultLines[i].first);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace tessarine
