// "Colors.txt", the preset folder and the tiles folder hold whatever users and other programs
// left there. The file layer reads any of it without harm: a slot that is no number gives the
// one error the colour dialog reports, every line it does not know survives a save byte for
// byte, a file too large to be ours is refused before it is read, an entry whose name is no
// UTF-8 is reached by its very bytes, and a link left where a file is written is replaced,
// never followed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/document.h"
#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/read_capped.h"
#include "io/text_file.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "settings/custom_colors.h"
#include "support/file_test_helpers.h"
#include "support/preset_names.h"
#include "support/tile_files.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;
using tilefiles::ExportTiles;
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
    // As many unknown lines as the size limit lets in, and a slot after them.
    const std::string noise = GarbageLine(4096, 2);
    const std::string last = "colorp=00ff00\r\n";
    std::string manyLines;
    for (size_t i = 0;; ++i) {
        const std::string line =
            "Unknown" + std::to_string(i) + "=" + noise.substr(i * 7 % 4000, 40) + "\r\n";
        // Room is left for the slot lines a save adds.
        if (manyLines.size() + line.size() + last.size() > kMaxTextFileSize - 1024) break;
        manyLines += line;
    }
    manyLines += last;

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
        {"a file of unknown lines up to the size limit",
         manyLines,
         SplitLines(manyLines),
         "",
         {{15, 0x00FF00}}},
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

TEST_F(HostileColorsFile, WhatAMessageQuotesOfALineIsCutAndAReadThatFailsSaysSo) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string first;  // the first problem, after "<path>, line "
    };
    const Case cases[] = {
        {"a value of a million characters", "ColorB=" + std::string(1000000, 'q'),
         "1: \"ColorB=" + std::string(53, 'q') + "\u2026\": '$" + std::string(60, 'q') +
             "\u2026' is not a valid integer value; ColorB starts empty and the line is kept"},
        // Cut between characters, never inside one: 'é' is two bytes.
        {"a long line of two-byte characters",
         "ColorX=" +
             [] {
                 std::string e;
                 for (int i = 0; i < 100; ++i)
                     e += "\xC3\xA9";
                 return e;
             }(),
         "1: \"ColorX=" +
             [] {
                 std::string e;
                 for (int i = 0; i < 53; ++i)
                     e += "\xC3\xA9";
                 return e;
             }() +
             "\u2026\" names no slot (the slots are ColorA to ColorP); the line is kept"},
        {"a line of exactly sixty characters", "ColorC=" + std::string(53, 'z'),
         "1: \"ColorC=" + std::string(53, 'z') + "\": '$" + std::string(53, 'z') +
             "' is not a valid integer value; ColorC starts empty and the line is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path_, c.bytes);
        const QStringList problems = CustomColors::Load(path_).Problems(path_);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems[0], path_ + ", line " + QString::fromStdString(c.first));
    }

    // Every read of this process's memory at address 0 fails.
    QFile::remove(path_);
    ASSERT_TRUE(QFile::link("/proc/self/mem", path_));
    try {
        CustomColors::Load(path_);
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Cannot read file " + path_ + ": Input/output error");
    }
}

TEST_F(HostileColorsFile, FileAboveTheSizeLimitIsRefusedWithBothSizesAndKeptAsItIs) {
    const std::string slot = "ColorA=0000FF\r\n";
    for (const qint64 size : {kMaxTextFileSize, kMaxTextFileSize + 1}) {
        SCOPED_TRACE(size);
        WriteBytes(path_, slot + std::string(static_cast<size_t>(size) - slot.size(), 'x'));
        if (size <= kMaxTextFileSize) {
            EXPECT_EQ(CustomColors::Load(path_).Slots()[0], 0x0000FF);
            continue;
        }
        try {
            CustomColors::Load(path_);
            ADD_FAILURE() << "loaded";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "File " + path_.toStdString() +
                                    " is too large: " + std::to_string(size) +
                                    " bytes, at most 1048576 bytes are read");
        }
        EXPECT_EQ(QFileInfo(path_).size(), size);
    }
}

// A link where a file is about to be written, each to something the program must not touch.
// Every writer replaces the link itself, says so, and leaves the target as it was.
TEST(HostileLinks, EveryWriterReplacesTheLinkAndLeavesItsTarget) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const DataFolder folders = DataFolder::At(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.Presets));
    ASSERT_TRUE(QDir().mkpath(folders.Tiles));
    const QString victim = elsewhere.filePath("victim");
    WriteBytes(victim, "theirs");
    const QString folder = elsewhere.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        const char* what;
        QString link;
        QString target;
        std::function<std::optional<ReplacedLink>()> write;
    };
    Bitmap tile(4, 4);
    const Case cases[] = {
        {"a preset", folders.Presets + "stone.txt", victim,
         [&] {
             std::optional<ReplacedLink> link;
             EXPECT_EQ(SavePreset(folders, "stone", "<size>48</size>", &link), "stone");
             return link;
         }},
        {"Colors.txt", folders.ColorsFile(), victim,
         [&] { return CustomColors({"ColorA=FF"}).Save(folders.ColorsFile()); }},
        {"a tile file", folders.Tiles + "Floor.bmp", victim,
         [&] {
             const std::vector<ReplacedLink> links = ExportTiles(folders, tile, tile, tile);
             EXPECT_EQ(links.size(), 1u);
             return links.empty() ? std::nullopt : std::optional(links[0]);
         }},
        {"a link to nothing", folders.Presets + "dangling.txt", elsewhere.filePath("none"),
         [&] {
             std::optional<ReplacedLink> link;
             SavePreset(folders, "dangling", "<size>48</size>", &link);
             return link;
         }},
        {"a link to a folder", folders.Tiles + "Wall.bmp", folder,
         [&] {
             const std::vector<ReplacedLink> links = ExportTiles(folders, tile, tile, tile);
             return links.empty() ? std::nullopt : std::optional(links[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(c.link);  // a file an earlier case wrote
        ASSERT_EQ(::symlink(EncodePath(c.target).constData(), EncodePath(c.link).constData()), 0);

        EXPECT_EQ(c.write(), (ReplacedLink{c.link, c.target}));

        EXPECT_FALSE(QFileInfo(c.link).isSymLink());
        EXPECT_TRUE(QFileInfo(c.link).isFile());
        EXPECT_EQ(ReadBytes(victim), "theirs");
        EXPECT_EQ(filetest::Entries(elsewhere.path()), (QStringList{"folder", "victim"}));
        EXPECT_TRUE(filetest::Entries(folder).isEmpty());
    }
    EXPECT_EQ(ReadBytes(folders.ColorsFile()), "ColorA=FF\r\n");
    EXPECT_EQ(filetest::Entries(folders.Tiles),
              (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
}

TEST(HostilePresetFolder, PresetAboveTheSizeLimitIsRefusedAndOneAtTheLimitLoads) {
    QTemporaryDir dir;
    const DataFolder folders = DataFolder::At(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.Presets));
    const std::string tag = "<size>48</size>\r\n";
    WriteBytes(folders.Presets + "limit.txt",
               tag + std::string(static_cast<size_t>(kMaxTextFileSize) - tag.size(), ' '));
    WriteBytes(folders.Presets + "over.txt",
               tag + std::string(static_cast<size_t>(kMaxTextFileSize) + 1 - tag.size(), ' '));

    EXPECT_EQ(ReadPreset(folders, "limit").substr(0, tag.size()), tag);
    try {
        ReadPreset(folders, "over");
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "File " + (folders.Presets + "over.txt").toStdString() +
                                " is too large: 1048577 bytes, at most 1048576 bytes are read");
    }
    EXPECT_EQ(ListPresetNames(folders), (QStringList{"limit", "over"})) << "listing reads nothing";
}

TEST(HostilePresetFolder, EntriesWhoseNamesAreNoUtf8AreListedLoadedAndDeleted) {
    QTemporaryDir dir;
    const DataFolder folders = DataFolder::At(dir.path());
    ASSERT_TRUE(QDir().mkpath(folders.Presets));
    // Names no user typed: bytes that are no UTF-8, and a line end inside a name.
    const QByteArray undecodable = EncodePath(folders.Presets) + "\xff\xfe.txt";
    // Qt cannot name it, so the file is made from the bytes of its name.
    FILE* made = std::fopen(undecodable.constData(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs("<size>48</size>", made);
    std::fclose(made);
    WriteBytes(folders.Presets + "two\nlines.txt", "<size>64</size>");
    WriteBytes(folders.Presets + "stone.txt", "<size>32</size>");
    const QString odd = DecodePath("\xff\xfe");

    // Where the collation puts a name that is no text does not matter; that it is there does.
    QStringList listed = ListPresetNames(folders);
    listed.sort();
    QStringList expected = {"stone", "two\nlines", odd};
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(PresetFileExists(folders, odd));
    EXPECT_EQ(ReadPreset(folders, odd), "<size>48</size>\r\n");
    EXPECT_EQ(ReadPreset(folders, "two\nlines"), "<size>64</size>\r\n");

    // Saved under that name, the preset goes to the same bytes.
    EXPECT_EQ(SavePreset(folders, odd, "<size>64</size>"), odd);
    EXPECT_EQ(ListPresetNames(folders).size(), 3);
    FILE* raw = std::fopen(undecodable.constData(), "rb");
    ASSERT_NE(raw, nullptr);
    char bytes[32] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, raw), 17u);
    std::fclose(raw);
    EXPECT_STREQ(bytes, "<size>64</size>\r\n");

    for (const QString& name : {odd, QString("two\nlines"), QString("stone")})
        DeletePreset(folders, name);
    EXPECT_TRUE(ListPresetNames(folders).isEmpty());
    struct stat gone {};
    EXPECT_NE(::stat(undecodable.constData(), &gone), 0) << "the file is still there";
}

}  // namespace
}  // namespace tessarine

namespace tessarine {
namespace {

// Every key of ours after the seed's, crafted as a user's editor or another program might
// leave it: refused on one line naming the key, the value and the range, nothing applied;
// the seed's own keys keep their forgiving rules.
TEST(HostilePresetKeys, EveryKeyOfOursRefusesWhatItCannotTakeNamingKeyValueAndRange) {
    const struct {
        std::string text;
        const char* message;  // null: loads
    } cases[] = {
        {"<kit_rim>99999999999</kit_rim>",
         "Kit value \"99999999999\" is not supported (key kit_rim, a whole number from 0 to 8)"},
        {"<kit_rim>abc</kit_rim>",
         "Kit value \"abc\" is not supported (key kit_rim, a whole number from 0 to 8)"},
        {"<kit_lip>1e2</kit_lip>",
         "Kit value \"1e2\" is not supported (key kit_lip, a whole number from 0 to 16)"},
        {"<kit_rim_light>4 5</kit_rim_light>",
         "Kit value \"4 5\" is not supported (key kit_rim_light, a whole number from 100 to "
         "200)"},
        {"<kit_top_r>-1</kit_top_r>",
         "Kit top colour channel -1 is not supported (key kit_top_r, 0 to 255)"},
        {"<kit_top_b>999</kit_top_b>",
         "Kit top colour channel 999 is not supported (key kit_top_b, 0 to 255)"},
        {"<kit_top_g>4\x7f\xff</kit_top_g>",
         "Kit top colour channel \"4??\" is not supported (key kit_top_g, a whole number from 0 "
         "to 255)"},
        {"<variation>two</variation>",
         "Variation \"two\" is not supported (key variation, a whole number from 0 to 4)"},
        {"<variation>5</variation>", "Variation 5 is not supported (key variation, 0 to 4)"},
        {"<bevel_steepness>0x</bevel_steepness>",
         "Bevel steepness \"0x\" is not supported (key bevel_steepness, a whole number from 0 "
         "to 400)"},
        {"<bevel_steepness>401</bevel_steepness>",
         "Bevel steepness 401 is not supported (key bevel_steepness, 0 to 400)"},
        {"<bevel_steepness>" + std::string(40, '7') + "</bevel_steepness>",
         "Bevel steepness \"777777777777777777777777...\" is not supported (key "
         "bevel_steepness, a whole number from 0 to 400)"},
        // The preset's number forms and the blanks around a number are taken, as ever.
        {"<kit_rim> 8\t</kit_rim><kit_lip>$10</kit_lip><bevel_steepness>0</bevel_steepness>",
         nullptr},
        // The seed's own keys keep the seed's rules: no number keeps the value.
        {"<brick_r>abc</brick_r><layers>x</layers>", nullptr},
    };
    const Document current = DefaultDocument();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const Document loaded = LoadPresetText(c.text, current);
            EXPECT_EQ(c.message, nullptr) << "loaded";
            EXPECT_TRUE(HoldsPresetKey(c.text)) << "no key known";
        } catch (const PresetError& e) {
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const Document read = LoadPresetText(cases[12].text, current);
    EXPECT_EQ(read.Kit.RimWidth, 8);
    EXPECT_EQ(read.Kit.LipHeight, 16);
    EXPECT_EQ(read.BevelSteepness, 0);
}

}  // namespace
}  // namespace tessarine
