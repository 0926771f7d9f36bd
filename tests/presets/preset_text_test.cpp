#include "presets/preset_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "model/range_error.h"
#include "presets/editor_state.h"

namespace tessarine {
namespace {

using KeyValue = std::pair<std::string, int>;

// Line by line as a preset lists them; each line is "<key>value</key>" and CR LF.
std::string Lines(const std::vector<KeyValue>& lines) {
    std::string text;
    for (const auto& [key, value] : lines)
        text += "<" + key + ">" + std::to_string(value) + "</" + key + ">\r\n";
    return text;
}

// The default preset, written out by hand from the 42-line table.
const std::vector<KeyValue> kDefaultLines = {
    {"size", 32},
    {"layers", 4},
    {"count_1", 2},
    {"grid_11", 7},
    {"grid_12", 23},
    {"count_2", 2},
    {"grid_21", 15},
    {"grid_22", 31},
    {"count_3", 2},
    {"grid_31", 7},
    {"grid_32", 23},
    {"count_4", 2},
    {"grid_41", 15},
    {"grid_42", 31},
    {"brick_r", 112},
    {"brick_g", 96},
    {"brick_b", 80},
    {"mortar", 1},
    {"mortar_r", 45},
    {"mortar_g", 38},
    {"mortar_b", 32},
    {"wall_noise", 40},
    {"wall_noise_factor", 10},
    {"wall_light", 115},
    {"wall_dark", 75},
    {"wall_corner", 75},
    {"wall_darken_y", 15},
    {"wall_darken_start", 50},
    {"wall_darken_end", 25},
    {"plates", 1},
    {"plate_r", 56},
    {"plate_g", 48},
    {"plate_b", 40},
    {"seam", 1},
    {"seam_r", 42},
    {"seam_g", 36},
    {"seam_b", 30},
    {"floor_noise", 40},
    {"floor_noise_factor", 10},
    {"floor_light", 115},
    {"floor_dark", 85},
    {"floor_corner", 75},
};

// The state after the user picks another tile size: the size and the default layout for it.
EditorState AtTileSize(int item) {
    EditorState s = DefaultEditorState();
    s.TileSizeItem = item;
    s.Tile.Params.TileSize = 32 + 16 * item;
    ResetLayout(s.Tile);
    return s;
}

TEST(BuildPresetText, DefaultStateGivesTheDocumentedTextByteForByte) {
    const std::string text = BuildPresetText(DefaultEditorState());
    EXPECT_EQ(text, Lines(kDefaultLines));
    EXPECT_EQ(text.size(), 1087u);
    EXPECT_EQ(text.rfind("<size>32</size>\r\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("<floor_corner>75</floor_corner>\r\n"));
}

TEST(BuildPresetText, OtherTileSizesChangeOnlyTheSizeAndTheJoints) {
    struct Case {
        int item, size, odd1, odd2, even1, even2;
    };
    for (const Case& c : {Case{1, 48, 10, 34, 23, 47}, Case{2, 64, 14, 46, 31, 63}}) {
        SCOPED_TRACE(c.size);
        std::vector<KeyValue> expected = kDefaultLines;
        expected[0].second = c.size;
        for (int course : {1, 3}) {
            expected[3 * course].second = c.odd1;
            expected[3 * course + 1].second = c.odd2;
        }
        for (int course : {2, 4}) {
            expected[3 * course].second = c.even1;
            expected[3 * course + 1].second = c.even2;
        }
        EXPECT_EQ(BuildPresetText(AtTileSize(c.item)), Lines(expected));
    }
}

TEST(BuildPresetText, ACourseWithThreeJointsWritesThreeJointLines) {
    EditorState s = DefaultEditorState();
    ASSERT_TRUE(IncreaseBrickCount(s.Tile.Params, s.Tile.Bricks, 1));
    BuildRects(s.Tile);

    std::vector<KeyValue> expected = kDefaultLines;
    expected[2] = {"count_1", 3};
    expected[3] = {"grid_11", 9};
    expected[4] = {"grid_12", 19};
    expected.insert(expected.begin() + 5, {"grid_13", 29});
    const std::string text = BuildPresetText(s);
    EXPECT_EQ(text, Lines(expected));
    EXPECT_EQ(expected.size(), 43u);
}

TEST(BuildPresetText, SizeKeysComeFromTheUpDownsAndTheRestFromTheParameters) {
    // A number typed beyond 0..2 reaches MortarSize and SeamSize, while the up-downs keep
    // their last valid positions; the preset stores the positions.
    EditorState s = DefaultEditorState();
    s.Tile.Params.MortarSize = 5;
    s.MortarPosition = 2;
    s.Tile.Params.SeamSize = -3;
    s.SeamPosition = 0;
    s.Tile.Params.BrickColor = MakeColor(1, 2, 3);
    s.Tile.Params.PlateCornerFactor = 9;
    s.Tile.Params.Plates = 4;
    const std::string text = BuildPresetText(s);
    EXPECT_NE(text.find("\r\n<mortar>2</mortar>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n<seam>0</seam>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<brick_r>1</brick_r>\r\n<brick_g>2</brick_g>\r\n<brick_b>3</brick_b>"),
              std::string::npos);
    EXPECT_NE(text.find("<plates>4</plates>"), std::string::npos);
    EXPECT_TRUE(text.ends_with("<floor_corner>9</floor_corner>\r\n"));
}

TEST(BuildPresetText, WritesOnlyCoursesUpToLayersAndJointsUpToTheirCount) {
    EditorState s = DefaultEditorState();
    s.Tile.Params.Layers = 2;
    s.Tile.Bricks.BrickCount(2) = 0;
    std::vector<KeyValue> expected = kDefaultLines;
    expected.erase(expected.begin() + 5, expected.begin() + 14);  // count_2 .. grid_42
    expected.insert(expected.begin() + 5, {"count_2", 0});
    expected[1].second = 2;
    EXPECT_EQ(BuildPresetText(s), Lines(expected));

    s.Tile.Params.Layers = 0;
    const std::string none = BuildPresetText(s);
    EXPECT_EQ(none.find("count_"), std::string::npos);
    EXPECT_EQ(none.find("grid_"), std::string::npos);
    EXPECT_EQ(none.rfind("<size>32</size>\r\n<layers>0</layers>\r\n<brick_r>", 0), 0u);
}

TEST(BuildPresetText, StateBeyondTheTablesThrowsRangeError) {
    EditorState layers = DefaultEditorState();
    layers.Tile.Params.Layers = 5;
    EXPECT_THROW(BuildPresetText(layers), RangeError);

    EditorState count = DefaultEditorState();
    count.Tile.Bricks.BrickCount(3) = 6;
    EXPECT_THROW(BuildPresetText(count), RangeError);

    // Five joints is the capacity and is written.
    EditorState five = DefaultEditorState();
    five.Tile.Bricks.BrickCount(4) = 5;
    EXPECT_NE(BuildPresetText(five).find("<grid_45>"), std::string::npos);
}

TEST(FormatTag, FillsTheIndexIntoThePatternAndWritesPlainDecimal) {
    EXPECT_EQ(FormatTag("size", 0, 48), "<size>48</size>");
    EXPECT_EQ(FormatTag("count_%d", 3, 2), "<count_3>2</count_3>");
    EXPECT_EQ(FormatTag("grid_%d", 45, -7), "<grid_45>-7</grid_45>");
    EXPECT_EQ(FormatTag("grid_%d", 11, INT_MIN), "<grid_11>-2147483648</grid_11>");
    EXPECT_EQ(FormatTag("mortar", 0, 0), "<mortar>0</mortar>");
}

TEST(ReadTagInt, ReadsEveryNumberFormAndRefusesEverythingElse) {
    constexpr int kFallback = 777;
    struct Case {
        std::string content;
        int expected;
    };
    const Case cases[] = {
        // Decimal.
        {"48", 48},
        {" 48 ", 48},
        {"\t\r\n48\r\n\t", 48},
        {std::string("\x01\x1f 48\x00", 5), 48},
        {"+48", 48},
        {"048", 48},
        {"0000000000000000000048", 48},
        {"-0", 0},
        {"-48", -48},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-00002147483648", INT_MIN},
        // Hexadecimal, two's complement.
        {"$30", 48},
        {"x30", 48},
        {"X30", 48},
        {"0x30", 48},
        {"0X30", 48},
        {"$aB", 171},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
        {"$7FFFFFFF", INT_MAX},
        {"$000000000000FFFFFFFF", -1},
        {"0x0", 0},
        // Not numbers.
        {"", kFallback},
        {"   ", kFallback},
        {"48px", kFallback},
        {"4 8", kFallback},
        {"2147483648", kFallback},
        {"-2147483649", kFallback},
        {"99999999999999999999", kFallback},
        {"+", kFallback},
        {"-", kFallback},
        {"+-4", kFallback},
        {"-$30", kFallback},
        {"+$30", kFallback},
        {"$-30", kFallback},
        {"$", kFallback},
        {"x", kFallback},
        {"0x", kFallback},
        {"00x30", kFallback},
        {"$1FFFFFFFF", kFallback},
        {"$30G", kFallback},
        {"1.5", kFallback},
        {"1e3", kFallback},
        {"\xA0"
         "48",
         kFallback},  // bytes above 32 are not blanks
        {"<x>48</x>", kFallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("content \"" + c.content + "\"");
        const std::string text = "<size>" + c.content + "</size>";
        EXPECT_EQ(ReadTagInt("size", 0, text, kFallback), c.expected);
        EXPECT_EQ(ParsePresetInt(c.content, kFallback), c.expected);
    }
}

TEST(ExtractTag, FollowsTheSearchRules) {
    struct Case {
        const char* what;
        std::string text;
        const char* pattern;
        int index;
        std::string content;
    };
    const Case cases[] = {
        {"plain", "<size>48</size>", "size", 0, "48"},
        {"indexed key", "<count_1>2</count_1><count_3>4</count_3>", "count_%d", 3, "4"},
        {"content unchanged", "x<size> 4\r\n8 </size>y", "size", 0, " 4\r\n8 "},
        {"empty content", "<size></size>", "size", 0, ""},
        {"names are case-sensitive", "<Size>48</Size>", "size", 0, ""},
        {"no closing tag", "<size>48", "size", 0, ""},
        {"no opening tag", "48</size>", "size", 0, ""},
        {"first opening tag counts", "<size>48</size><size>64</size>", "size", 0, "48"},
        {"closing tag before the opening tag is not used", "</size><size>48</size>", "size", 0,
         "48"},
        {"first closing tag after the opening tag", "<size>1</size>2</size>", "size", 0, "1"},
        {"a name does not match a longer name", "<mortar_r>45</mortar_r><mortar>2</mortar>",
         "mortar", 0, "2"},
        {"a longer name alone is not a match", "<mortar_r>45</mortar_r>", "mortar", 0, ""},
        {"a shorter closing tag does not close", "<grid_1>7</grid_1><grid_11>5</grid_11>",
         "grid_%d", 11, "5"},
        {"content spans other keys", "<size>48\r\n<layers>4</layers>\r\n</size>", "size", 0,
         "48\r\n<layers>4</layers>\r\n"},
        {"overlapping partial matches", "<<grid_1<grid_11<grid_11>3</grid_1</grid_11>", "grid_%d",
         11, "3</grid_1"},
        {"repeated prefix in the closing tag", "<size>7<</</s</size>", "size", 0, "7<</</s"},
        {"empty text", "", "size", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExtractTag(c.pattern, c.index, c.text), c.content);
    }
}

TEST(ReadTagInt, MissingOrUnclosedKeysGiveTheFallback) {
    EXPECT_EQ(ReadTagInt("size", 0, "<Size>48</Size>", 32), 32);
    EXPECT_EQ(ReadTagInt("size", 0, "<size>48", 32), 32);
    // The content runs to the closing tag on a later line and is not a number.
    EXPECT_EQ(ReadTagInt("size", 0, "<size>48\r\n<layers>4</layers>\r\n</size>\r\n", 32), 32);
}

TEST(ReadTagInt, KeysInAnyOrderOrOnOneLineReadTheSame) {
    const std::string listed = Lines(kDefaultLines);
    std::string reversed;
    std::string one_line = "garbage before ";
    for (auto it = kDefaultLines.rbegin(); it != kDefaultLines.rend(); ++it) {
        reversed += Lines({*it});
        one_line += "<" + it->first + "> " + std::to_string(it->second) + "\t</" + it->first + "> ";
    }
    for (const auto& [key, value] : kDefaultLines) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadTagInt(key, 0, listed, -999), value);
        EXPECT_EQ(ReadTagInt(key, 0, reversed, -999), value);
        EXPECT_EQ(ReadTagInt(key, 0, one_line, -999), value);
    }
}

TEST(ReadTagInt, FindsTagsAmongMegabytesOfNearMatches) {
    // Every position of these fillers starts a partial match of the tags searched for, which
    // is where a careless restart in the search goes wrong.
    std::string before;
    for (int i = 0; i < 200000; ++i)
        before += "<grid_1</grid_11<grid_11";
    std::string after;
    for (int i = 0; i < 200000; ++i)
        after += "</grid_1<grid_11></grid_11";

    EXPECT_EQ(ReadTagInt("grid_%d", 11, before + "<grid_11> 42 </grid_11>", 0), 42);
    EXPECT_EQ(ExtractTag("grid_%d", 11, before + "<grid_11>42" + after + "</grid_11>"),
              "42" + after);

    std::string brackets(3'000'000, '<');
    EXPECT_EQ(ReadTagInt("size", 0, brackets + "<size>48</size>", 0), 48);
}

TEST(ParameterKeys, ListTheTwentyEightKeysInPresetOrder) {
    std::vector<std::string> keys;
    for (const ParameterKey& key : ParameterKeys())
        keys.push_back(key.Key);
    std::vector<std::string> expected;
    for (size_t i = 14; i < kDefaultLines.size(); ++i)
        expected.push_back(kDefaultLines[i].first);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace tessarine
