/*
 * Pins down how single keys of a preset are written and read. FormatTag writes a key with its
 * number, ExtractTag finds the content between a key's tags, and ParsePresetInt turns content into
 * a number or gives the caller's fallback; ReadTagInt must give the same as extracting and parsing
 * in turn. A missing key, an unclosed one and an unreadable number all end in the fallback, with
 * no error raised. The inputs range from single number forms to texts of several megabytes.
 */
#include "presets/preset_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/default_preset.h"

namespace tessarine {
namespace {

using testing::kDefaultLines;
using testing::KeyValue;
using testing::Lines;

TEST(FormatTag, FillsTheIndexIntoThePatternAndWritesPlainDecimal) {
    // A pattern without %d has no place for the index, which is then passed as 0. With %d the same
    // index goes into both tags.
    EXPECT_EQ(FormatTag("size", 0, 48), "<size>48</size>");
    EXPECT_EQ(FormatTag("count_%d", 3, 2), "<count_3>2</count_3>");
    EXPECT_EQ(FormatTag("grid_%d", 45, -7), "<grid_45>-7</grid_45>");
    // INT_MIN has no positive counterpart in an int, so code that negates the value before writing
    // its digits would overflow here.
    EXPECT_EQ(FormatTag("grid_%d", 11, INT_MIN), "<grid_11>-2147483648</grid_11>");
    EXPECT_EQ(FormatTag("mortar", 0, 0), "<mortar>0</mortar>");
}

TEST(ReadTagInt, ReadsEveryNumberFormAndRefusesEverythingElse) {
    // No case has 777 as its number, so getting it back means the content was refused.
    constexpr int kFallback = 777;
    struct Case {
        std::string content;
        int expected;
    };
    // Bytes up to 32 count as blanks around a number, but not inside it. Decimal takes a sign and
    // hexadecimal does not; leading zeros do not count towards the size. Hexadecimal may fill 32
    // bits, so $FFFFFFFF is -1, while $1FFFFFFFF needs 33 and is refused. The literal \xA0 is
    // split from 48 because a hex escape would otherwise take in the digits after it.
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
        // The same content goes through the tag search and straight to the parser, and both must
        // agree.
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
    // A missing key, an unclosed one and an empty one all give an empty string. Tags are matched
    // with their closing bracket, which is why mortar does not match mortar_r. In the overlapping
    // case a match fails on the very bracket that begins the real tag, so the search must take
    // that character up again.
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
    // Builds the same keys in reverse order, and on one line with a space before and a tab after
    // each number for the parser to skip.
    for (auto it = kDefaultLines.rbegin(); it != kDefaultLines.rend(); ++it) {
        reversed += Lines({*it});
        one_line += "<" + it->first + "> " + std::to_string(it->second) + "\t</" + it->first + "> ";
    }
    for (const auto& [key, value] : kDefaultLines) {
        SCOPED_TRACE(key);
        // The names in the list are complete, so they serve as patterns with index 0. A key that
        // was not found would come back as -999.
        EXPECT_EQ(ReadTagInt(key, 0, listed, -999), value);
        EXPECT_EQ(ReadTagInt(key, 0, reversed, -999), value);
        EXPECT_EQ(ReadTagInt(key, 0, one_line, -999), value);
    }
}

TEST(ReadTagInt, FindsTagsAmongMegabytesOfNearMatches) {
    // Every position of these fillers starts a partial match of the tags searched for, which
    // is where a careless restart in the search goes wrong.
    std::string before;
    // Each piece ends in an opening tag without its last bracket, so the real tag follows directly
    // on a failed match after 4.8 million characters.
    for (int i = 0; i < 200000; ++i)
        before += "<grid_1</grid_11<grid_11";
    std::string after;
    // Holds complete opening tags but no complete closing tag, so the content must run on through
    // 5.2 million characters to the one at the end.
    for (int i = 0; i < 200000; ++i)
        after += "</grid_1<grid_11></grid_11";

    EXPECT_EQ(ReadTagInt("grid_%d", 11, before + "<grid_11> 42 </grid_11>", 0), 42);
    EXPECT_EQ(ExtractTag("grid_%d", 11, before + "<grid_11>42" + after + "</grid_11>"),
              "42" + after);

    // Each bracket starts a match that fails on the next character, the last time on the bracket
    // that opens the real tag.
    std::string brackets(3'000'000, '<');
    EXPECT_EQ(ReadTagInt("size", 0, brackets + "<size>48</size>", 0), 48);
}

}  // namespace
}  // namespace tessarine
