/*
 * Checks the list of custom colours that is kept as text lines and seen by callers as sixteen
 * slots. Lines are parsed into slots, slots are stored back into the lines, and the lines are
 * loaded from and saved to a file. The tests hold the class to keeping what it does not
 * understand: foreign lines, repeated names and text that is no colour survive a store or a save.
 * Parse problems are collected as messages, while file failures are thrown as FileError.
 */
#include "settings/custom_colors.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "render/color_math.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

// The 32-bit text FFFFFFFF reads as this value and an empty slot is written as that text, so an
// empty slot survives a round trip.
constexpr int32_t kNone = CustomColors::kNoColor;

CustomColors::SlotArray AllNone() {
    CustomColors::SlotArray values;
    values.fill(kNone);
    return values;
}

// A name is compared without regard to case but must fill everything before the first '='. A space
// before or after it makes it a different name.
TEST(CustomColors, SlotsComeFromTheFirstLineNamedAfterThemWhateverTheCase) {
    struct Case {
        const char* what;
        Lines lines;
        int slot;
        int32_t value;
    };
    const Case cases[] = {
        {"lowercase name, 0x00BBGGRR", {"colora=0000FF"}, 0, 0x0000FF},
        {"lowercase digits", {"ColorB=00ff00"}, 1, 0x00FF00},
        {"last slot", {"COLORP=ABCDEF"}, 15, 0xABCDEF},
        {"first of two lines wins", {"ColorC=1", "colorc=2"}, 2, 0x1},
        {"leading zeros do not count as bits", {"ColorA=0000000000FF"}, 0, 0xFF},
        {"32 bits that wrap to no colour", {"ColorA=FFFFFFFF"}, 0, kNone},
        {"top bit set", {"ColorA=80000000"}, 0, INT32_MIN},
        {"empty text is no colour", {"ColorA="}, 0, kNone},
        {"a line without '=' has no name", {"ColorA"}, 0, kNone},
        {"no line", {"[Custom]", "ColorQ=12"}, 0, kNone},
        {"the name must match whole", {"ColorA =12", "ColorAA=12", " ColorA=12"}, 0, kNone},
        {"unnamed line before a named one", {"ColorD", "ColorD=7"}, 3, 0x7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CustomColors::SlotArray values = CustomColors(c.lines).Slots();
        // All sixteen slots are compared, so a value that lands in the wrong slot or in a second
        // one fails too.
        for (int slot = 0; slot < CustomColors::kSlotCount; ++slot) {
            EXPECT_EQ(values[slot], slot == c.slot ? c.value : kNone) << "slot " << slot;
        }
    }
    // The low byte is red: the text 0000FF means full red, not blue as it would in RRGGBB order.
    const TColor red = static_cast<TColor>(CustomColors({"colora=0000FF"}).Slots()[0]);
    EXPECT_EQ(GetRed(red), 255);
    EXPECT_EQ(GetBlue(red), 0);
}

// A hand-edited slot that is no colour must not keep the dialog from opening: its slot is
// empty, the line is reported with the file and its number, and it is kept until a colour is
// stored in its slot.
TEST(CustomColors, TextThatIsNotHexadecimalLeavesItsSlotEmptyAndIsReportedWithItsLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"ColorA=xyz", "'$xyz' is not a valid integer value"},
        {"ColorA= FF", "'$ FF' is not a valid integer value"},
        {"ColorA=FF ", "'$FF ' is not a valid integer value"},
        {"ColorA=$FF", "'$$FF' is not a valid integer value"},
        {"ColorA=-1", "'$-1' is not a valid integer value"},
        {"ColorA=0x12", "'$0x12' is not a valid integer value"},
        {"ColorA=1=2", "'$1=2' is not a valid integer value"},
        {"ColorA=100000000", "'$100000000' is not a valid integer value"},
        {"ColorP=FFFFFFFFFFFFFFFFF", "'$FFFFFFFFFFFFFFFFF' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CustomColors colors({"ColorB=12", c.line});
        const CustomColors::SlotArray read = colors.Slots();
        // Index 5 is the letter right after "Color", so 'A' gives slot 0 and 'P' gives slot 15.
        const int slot = c.line[5] - 'A';
        EXPECT_EQ(read[slot], CustomColors::kNoColor);
        EXPECT_EQ(read[1], 0x12);
        const QStringList problems = colors.Problems("/p/Colors.txt");
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].startsWith("/p/Colors.txt, line 2: ")) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains(QString::fromStdString(c.message)))
            << problems[0].toStdString();

        // Stored back with the slot left empty, the line stays; a colour replaces it.
        CustomColors::SlotArray chosen = read;
        // An empty slot is normally written as FFFFFFFF, but here that would destroy text the user
        // may want to correct. The line is therefore left alone as long as its slot stays empty.
        colors.StoreSlots(chosen);
        EXPECT_EQ(colors.Lines()[1], c.line);
        chosen[slot] = 0x00FF00;
        colors.StoreSlots(chosen);
        EXPECT_EQ(colors.Lines()[1], std::string("Color") + c.line[5] + "=00FF00");
        EXPECT_TRUE(colors.Problems("/p/Colors.txt").isEmpty());
    }
    // Only the line that names the slot is read: a bad second line of the same name is not.
    EXPECT_EQ(CustomColors({"ColorA=12", "ColorA=xyz"}).Slots()[0], 0x12);
    // The first line of a name decides the slot, so later ones are neither parsed nor reported.
    EXPECT_TRUE(CustomColors({"ColorA=12", "ColorA=xyz"}).Problems("c").isEmpty());
}

// Values are written in upper-case hexadecimal with at least six digits: 0x12 becomes 000012,
// while 0x1234567 keeps its seven. Zero is black and a real colour, distinct from an empty slot.
TEST(CustomColors, StoringIntoAnEmptyListGivesSixteenLinesInOrder) {
    CustomColors::SlotArray values = AllNone();
    values[0] = 0xFFFFFF;
    values[2] = 0x12;
    values[3] = 0x1234567;
    values[4] = 0;
    values[15] = INT32_MIN;
    CustomColors colors;
    colors.StoreSlots(values);
    EXPECT_EQ(colors.Lines(),
              (Lines{"ColorA=FFFFFF", "ColorB=FFFFFFFF", "ColorC=000012", "ColorD=1234567",
                     "ColorE=000000", "ColorF=FFFFFFFF", "ColorG=FFFFFFFF", "ColorH=FFFFFFFF",
                     "ColorI=FFFFFFFF", "ColorJ=FFFFFFFF", "ColorK=FFFFFFFF", "ColorL=FFFFFFFF",
                     "ColorM=FFFFFFFF", "ColorN=FFFFFFFF", "ColorO=FFFFFFFF", "ColorP=80000000"}));
    EXPECT_EQ(colors.Slots(), values);
}

// The first line for a slot is rewritten where it stands, with its name and digits normalised.
// Slots that have no line are appended in slot order, and a repeated name such as "colorc=6" stays
// as it was.
TEST(CustomColors, StoringRewritesNamedLinesInPlaceAndKeepsTheRest) {
    CustomColors colors(
        {"[Custom colours]", "colora=0000FF", "no equals sign", "ColorC=5", "colorc=6", "Other=1"});
    colors.StoreSlots(colors.Slots());
    EXPECT_EQ(colors.Lines(),
              (Lines{"[Custom colours]", "ColorA=0000FF",   "no equals sign",  "ColorC=000005",
                     "colorc=6",         "Other=1",         "ColorB=FFFFFFFF", "ColorD=FFFFFFFF",
                     "ColorE=FFFFFFFF",  "ColorF=FFFFFFFF", "ColorG=FFFFFFFF", "ColorH=FFFFFFFF",
                     "ColorI=FFFFFFFF",  "ColorJ=FFFFFFFF", "ColorK=FFFFFFFF", "ColorL=FFFFFFFF",
                     "ColorM=FFFFFFFF",  "ColorN=FFFFFFFF", "ColorO=FFFFFFFF", "ColorP=FFFFFFFF"}));

    // A second store finds every line again and adds none.
    CustomColors::SlotArray values = colors.Slots();
    values[1] = 0x00FF00;
    colors.StoreSlots(values);
    // The six original lines already name ColorA and ColorC, so the first store appended the other
    // fourteen: 6 + 14 = 20. ColorB is the first of those, at index 6.
    EXPECT_EQ(colors.Lines().size(), 20u);
    EXPECT_EQ(colors.Lines()[6], "ColorB=00FF00");
}

// Each test gets its own folder. The folder must be declared before the path, because members are
// initialised in that order and the path is built from the folder.
class CustomColorsFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath("Colors.txt");
};

// Cut at every line end, but a NUL does not end the text: the next close writes every line
// back, and whatever stood after a NUL must not be lost with it.
TEST_F(CustomColorsFileTest, LoadCutsLinesAtEveryLineEndAndKeepsNulBytes) {
    // The s suffix makes a std::string of the full length; as a plain C string the text would stop
    // at the NUL. LF, a lone CR and CR LF each end one line, so the CR LF pair in a row yields one
    // empty line.
    WriteBytes(path_, "ColorA=FF\nfoo\rColorB=00FF00\r\n\r\nColorC=1\0ColorD=2"s);
    const CustomColors colors = CustomColors::Load(path_);
    EXPECT_EQ(colors.Lines(),
              (Lines{"ColorA=FF", "foo", "ColorB=00FF00", "", "ColorC=1\0ColorD=2"s}));
    EXPECT_EQ(colors.Slots()[2], CustomColors::kNoColor);
    EXPECT_EQ(colors.Problems(path_),
              QStringList{path_ + ", line 5: \"ColorC=1\\x00ColorD=2\" holds a NUL byte; ColorC "
                                  "starts empty and the line is kept"});
    // Saving normalises every line end to CR LF and also ends the last line, which had none.
    colors.Save(path_);
    EXPECT_EQ(ReadBytes(path_), "ColorA=FF\r\nfoo\r\nColorB=00FF00\r\n\r\nColorC=1\0ColorD=2\r\n"s);
}

// Neither a missing file nor a folder of that name is an error; both load as an empty list.
TEST_F(CustomColorsFileTest, NoPlainFileLoadsAsAnEmptyList) {
    EXPECT_TRUE(CustomColors::Load(path_).Empty());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Colors.txt"));
    EXPECT_TRUE(CustomColors::Load(path_).Empty());
}

TEST_F(CustomColorsFileTest, UnreadableFileIsReported) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(path_, "ColorA=FF\r\n");
    // The owner keeps only the write permission, so the file exists but opening it for reading
    // fails.
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::WriteOwner));
    try {
        CustomColors::Load(path_);
        ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + path_.toStdString() + ": Permission denied");
    }
}

TEST_F(CustomColorsFileTest, SaveWritesEveryLineWithCrLfAndLoadGivesThemBack) {
    WriteBytes(path_, "old content that is longer than the new one\r\n");
    CustomColors colors({"Note", "colora=0000FF"});
    colors.StoreSlots(colors.Slots());
    colors.Save(path_);

    std::string expected = "Note\r\nColorA=0000FF\r\n";
    // ColorA already has a line, so only B to P are appended, after the existing lines.
    for (char slot = 'B'; slot <= 'P'; ++slot)
        expected += "Color"s + slot + "=FFFFFFFF\r\n";
    EXPECT_EQ(ReadBytes(path_), expected);
    EXPECT_EQ(CustomColors::Load(path_).Lines(), colors.Lines());
}

// Saving an empty list neither creates a file nor truncates one that is there.
TEST_F(CustomColorsFileTest, EmptyListWritesNothing) {
    CustomColors().Save(path_);
    EXPECT_FALSE(QFileInfo::exists(path_));

    WriteBytes(path_, "ColorA=FF\r\n");
    CustomColors().Save(path_);
    EXPECT_EQ(ReadBytes(path_), "ColorA=FF\r\n");
}

TEST_F(CustomColorsFileTest, SaveThatCannotCreateTheFileIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Colors.txt"));
    CustomColors colors;
    // Storing sixteen empty slots still produces sixteen lines. The list must not be empty here,
    // or saving would do nothing and no error could arise.
    colors.StoreSlots(AllNone());
    try {
        colors.Save(path_);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + path_.toStdString() + ": Is a directory");
    }
    EXPECT_TRUE(QFileInfo(path_).isDir());

    const QString other = dir_.filePath("other.txt");
    WriteBytes(other, "ColorA=FF\r\n");
    {
        // Sixteen lines of 17 bytes make 272, far beyond the 32 allowed, so the write fails part
        // way, for root too. The block ends the limit before the file is checked.
        filetest::FileSizeLimit limit(32);
        EXPECT_THROW(colors.Save(other), FileError);
    }
    // The old bytes are still there after the failed write, so the target cannot have been
    // truncated before the new content was complete.
    EXPECT_EQ(ReadBytes(other), "ColorA=FF\r\n");
}

}  // namespace
}  // namespace tessarine
