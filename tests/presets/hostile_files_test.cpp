// "Colors.txt" and the preset folder hold whatever users and other programs left there. The
// file layer reads any of it without harm: a slot that is no number gives the one error the
// colour dialog reports, every line it does not know survives a save byte for byte, and entries
// it cannot name are left alone.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "presets/custom_colors.h"
#include "presets/file_error.h"
#include "presets/file_test_helpers.h"
#include "presets/preset_library.h"
#include "presets/text_file.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

constexpr int32_t kNone = CustomColors::kNoColor;

// Random bytes with no line end and no NUL: one long line of anything else.
std::string GarbageLine(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, ' ');
    for (char& c : bytes) {
        do {
            c = static_cast<char>(generator() % 256);
        } while (c == '\0' || c == '\r' || c == '\n');
    }
    return bytes;
}

class HostileColorsFile : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    const QString path_ = dir_.filePath("Colors.txt");
};

TEST_F(HostileColorsFile, AnyFileGivesItsSlotsAndItsProblemsAndSurvivesASave) {
    const std::string noise = GarbageLine(4096, 2);
    std::string manyLines;
    for (size_t i = 0; manyLines.size() < 10 * 1024 * 1024; ++i)
        manyLines += "Unknown" + std::to_string(i) + "=" + noise.substr(i * 7 % 4000, 40) + "\r\n";
    manyLines += "colorp=00ff00\r\n";

    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;        // as read: cut at every line end, NUL bytes kept
        std::string error;  // what Problems() reports, in its one message; empty for none
        std::vector<std::pair<int, int32_t>> colours;  // the slots that hold a colour
    };
    const std::string garbage = GarbageLine(500, 1);
    const Case cases[] = {
        {"binary garbage after a NUL",
         "ColorA=00FF00\r\n\0"s + garbage + "\r\nColorB=zz",
         {"ColorA=00FF00", "\0"s + garbage, "ColorB=zz"},
         "line 2: ",
         {{0, 0x00FF00}}},
        {"a line of binary garbage",
         "ColorC=ABC\r\n" + garbage,
         {"ColorC=ABC", garbage},
         "",
         {{2, 0xABC}}},
        {"lone CRs and LFs, a blank line",
         "ColorA=1\rColorB=2\ncolorc=3\r\n\r\n",
         {"ColorA=1", "ColorB=2", "colorc=3", ""},
         "",
         {{0, 1}, {1, 2}, {2, 3}}},
        {"a value wider than 32 bits",
         "ColorA=1FFFFFFFF",
         {"ColorA=1FFFFFFFF"},
         "'$1FFFFFFFF' is not a valid integer value",
         {}},
        {"a space inside", "ColorB= FF", {"ColorB= FF"}, "'$ FF' is not a valid integer value", {}},
        {"a second '='",
         "ColorD=12=34",
         {"ColorD=12=34"},
         "'$12=34' is not a valid integer value",
         {}},
        {"non-ASCII digits",
         "ColorE=\xEF\xBC\x91",
         {"ColorE=\xEF\xBC\x91"},
         "'$\xEF\xBC\x91' is not a valid integer value",
         {}},
        {"a 10 MB file of unknown lines", manyLines, SplitLines(manyLines), "", {{15, 0x00FF00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path_, c.bytes);
        CustomColors colors = CustomColors::Load(path_);
        ASSERT_EQ(colors.Lines(), c.lines);

        const QStringList problems = colors.Problems(path_);
        if (c.error.empty()) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        } else {
            ASSERT_FALSE(problems.isEmpty());
            EXPECT_TRUE(problems[0].startsWith(path_ + ", line ")) << problems[0].toStdString();
            EXPECT_TRUE(problems[0].contains(QString::fromUtf8(c.error.c_str())))
                << problems[0].toStdString();
        }
        CustomColors::SlotArray expected;
        expected.fill(kNone);
        for (const auto& [slot, value] : c.colours)
            expected[slot] = value;
        ASSERT_EQ(colors.Slots(), expected);

        // What the dialog hands back is stored, saved and read in again: the slots come back,
        // and every line that is not a slot's line is there as it was, in its place.
        CustomColors::SlotArray chosen = expected;
        chosen[0] = 0x123456;
        chosen[15] = kNone;
        colors.StoreSlots(chosen);
        colors.Save(path_);
        const CustomColors reread = CustomColors::Load(path_);
        EXPECT_EQ(reread.Lines(), colors.Lines());
        EXPECT_EQ(reread.Slots(), chosen);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            if (c.lines[i].rfind("Color", 0) == 0 || c.lines[i].rfind("color", 0) == 0) continue;
            EXPECT_EQ(reread.Lines()[i], c.lines[i]) << "line " << i;
        }
    }
}

TEST(HostilePresetFolder, EntriesWhoseNamesCannotBeShownAreLeftAlone) {
    QTemporaryDir dir;
    const ProgramFolders folders = ProgramFolders::At(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.Presets));
    // Names no user typed: bytes that are no UTF-8, and a line end inside a name.
    const QByteArray undecodable = QFile::encodeName(folders.Presets) + "\xff\xfe.txt";
    // Qt cannot name it either, so the file is made from the bytes of its name.
    FILE* made = std::fopen(undecodable.constData(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs("<size>48</size>", made);
    std::fclose(made);
    WriteBytes(folders.Presets + "two\nlines.txt", "<size>64</size>");
    WriteBytes(folders.Presets + "stone.txt", "<size>32</size>");

    EXPECT_EQ(ListPresetNames(folders), (QStringList{"stone", "two\nlines"}));
    EXPECT_EQ(ReadPreset(folders, "two\nlines"), "<size>64</size>\r\n");
    DeletePreset(folders, "two\nlines");
    DeletePreset(folders, "stone");
    EXPECT_TRUE(ListPresetNames(folders).isEmpty());

    FILE* raw = std::fopen(undecodable.constData(), "rb");
    ASSERT_NE(raw, nullptr) << "an entry the program cannot name was removed";
    char bytes[32] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, raw), 15u);
    std::fclose(raw);
    EXPECT_STREQ(bytes, "<size>48</size>");
    // QTemporaryDir cannot name it to remove it either.
    EXPECT_EQ(std::remove(undecodable.constData()), 0);
}

}  // namespace
}  // namespace tessarine
