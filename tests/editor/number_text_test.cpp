// The number and blank rules that presets, "Colors.txt", the numeric edits and the seed share.

#include "model/number_text.h"
#include "editor/typed_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace tessarine {
namespace {

// Text is taken whole or refused whole: a blank, a point or a letter gives nullopt, never the
// digits read so far.
TEST(ParseDecimal32, TakesASignAndDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // The limits are uneven: -2147483648 fits while 2147483648 does not, so a magnitude held in 32
    // signed bits before negating would fail. The run of twenty nines exceeds even 64 bits, which
    // catches a wider accumulator that wraps.
    const Case cases[] = {
        {"0", 0},
        {"128", 128},
        {"007", 7},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"1,000", std::nullopt},
        {"\u0663", std::nullopt},  // ARABIC-INDIC DIGIT THREE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both overloads must agree. The non-ASCII digit is one UTF-16 unit here and two UTF-8
        // bytes in the next call, and a Unicode-aware digit test would wrongly accept it here.
        EXPECT_EQ(ParseDecimal32(QString::fromUtf8(c.text)), c.value);
        EXPECT_EQ(ParseDecimal32(std::string_view(c.text)), c.value);
    }
}

// Unlike ParseDecimal32, even a plus sign is refused. One past 2^64 - 1 must give nullopt, not
// wrap round to seed 0.
TEST(ParseSeed, TakesDigitsOnlyUpToTheLargest64BitNumber) {
    struct Case {
        const char* text;
        std::optional<uint64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"\uFF11", std::nullopt},  // FULLWIDTH DIGIT ONE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSeed(QString::fromUtf8(c.text)), c.value);
        EXPECT_EQ(ParseSeed(std::string_view(c.text)), c.value);
    }
}

// The limit is on significant bits, not on length: thirteen characters with leading zeros still
// give 255, while 100000000 needs a 33rd bit and is refused. FFFFFFFF sets all 32 bits, hence -1.
TEST(ParseHex32, ReadsUpTo32SignificantBitsAsTwosComplement) {
    EXPECT_EQ(ParseHex32("0"), 0);
    EXPECT_EQ(ParseHex32("00000000000FF"), 255);
    EXPECT_EQ(ParseHex32("7fffffff"), 0x7FFFFFFF);
    EXPECT_EQ(ParseHex32("FFFFFFFF"), -1);
    EXPECT_EQ(ParseHex32("100000000"), std::nullopt);
    EXPECT_EQ(ParseHex32(""), std::nullopt);
    EXPECT_EQ(ParseHex32("12G"), std::nullopt);
}

// The palette files and the preset's palette key read and write colours through these.
TEST(RgbHex, ReadsSixDigitsOfEitherCaseAndWritesThemLowercase) {
    struct Case {
        const char* text;
        std::optional<TColor> color;
    };
    // "#12345", "+12345" and "12 456" are six characters long, so a length check alone would let
    // them through; each character has to be a hex digit.
    const Case cases[] = {
        {"000000", MakeColor(0, 0, 0)},
        {"ffffff", MakeColor(255, 255, 255)},
        {"1A2b3C", MakeColor(0x1a, 0x2b, 0x3c)},
        {"0f380f", MakeColor(15, 56, 15)},
        {"fffff", std::nullopt},
        {"1234567", std::nullopt},
        {"#12345", std::nullopt},
        {"+12345", std::nullopt},
        {"12 456", std::nullopt},
        {"12345g", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRgbHex(c.text), c.color);
    }
    EXPECT_EQ(RgbHex(MakeColor(0x1a, 0x2b, 0x3c)), "1a2b3c");
    // Each channel is padded to two digits. Without that, 0, 5, 255 would come out as "05ff",
    // which ParseRgbHex refuses.
    EXPECT_EQ(RgbHex(MakeColor(0, 5, 255)), "0005ff");
    // The last two colours have unequal red and blue, so swapping those channels in just one
    // direction shows up; black would hide it.
    for (const TColor color : {MakeColor(0, 0, 0), MakeColor(200, 100, 7), MakeColor(255, 0, 128)})
        EXPECT_EQ(ParseRgbHex(RgbHex(color)), color);
}

TEST(TrimBlanks, DropsCodesUpTo32AtBothEndsOnly) {
    // Code 1 goes too, though isspace would not count it as a blank.
    EXPECT_EQ(TrimBlanks(std::string_view("\t\r\n stone \x01")), "stone");
    EXPECT_EQ(TrimBlanks(std::string_view(" a b ")), "a b");
    EXPECT_EQ(TrimBlanks(std::string_view("\x7F")), "\x7F");
    // The no-break space is code 160, above 32, so it stays and only the trailing space goes.
    EXPECT_EQ(TrimBlanks(QStringLiteral("\u00A0x ")), QStringLiteral("\u00A0x"));
    // Qt compares null and empty strings as equal, so either result passes.
    EXPECT_EQ(TrimBlanks(QStringLiteral("  ")), QString());
}

}  // namespace
}  // namespace tessarine
