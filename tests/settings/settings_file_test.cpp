#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "io/file_error.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;

// Each test has its own temporary folder. If it could not be created, the fatal assertion in SetUp
// keeps the test body from running.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path() const { return dir_.filePath("Settings.txt"); }

    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, AFileOfEarlierRunsReadsAsBeforeAndWritesNoWindowSizeItDoesNotHave) {
    // The last line may lack a line end, spaces around the name and the value are ignored, and a
    // line starting with '#' does no harm.
    for (const char* text : {"KeepNoise=1\r\n", "KeepNoise=1", " KeepNoise = 1 \n# mine\n"}) {
        SCOPED_TRACE(text);
        WriteBytes(Path(), text);
        const Settings read = ReadSettings(Path());
        EXPECT_TRUE(read.KeepNoise);
        EXPECT_FALSE(read.MapWindow.has_value());
    }
    WriteSettings(Path(), Settings{true, std::nullopt});
    EXPECT_EQ(ReadBytes(Path()), "KeepNoise=1\r\n");
}

TEST_F(SettingsFileTest, TheMapWindowsSizeIsWrittenAndReadBack) {
    // Both limits are themselves valid, for width and for height. Each write replaces the whole
    // file, so after the loop it holds only the last size, width first.
    for (const QSize size : {QSize(960, 640), QSize(kMinMapWindowSide, kMaxMapWindowSide),
                             QSize(kMaxMapWindowSide, kMinMapWindowSide)}) {
        const Settings settings{false, size};
        WriteSettings(Path(), settings);
        EXPECT_EQ(ReadSettings(Path()), settings);
    }
    EXPECT_EQ(ReadBytes(Path()), "KeepNoise=0\r\nMapWindow=16384x200\r\n");
}

// A size that is none, or none a window can have, is forgotten: the rest of the file reads
// as it would without the line, and nothing is reported.
TEST_F(SettingsFileTest, AMapWindowSizeThatIsNoneIsForgottenAndTheRestStays) {
    const char* const values[] = {
        "",
        "960",
        "960x",
        "x640",
        "960x640x2",
        "960 x 640",
        "960X640",
        "0x0",
        "-960x-640",
        "199x640",
        "960x16385",
        "2147483647x2147483647",
        "99999999999999999999x640",
        "0x960x640",
        "1e3x1e3",
        "+960x+640x",
        "\xff\xfex640",
        "960x640\xc3",
    };
    // The limits are 200 and 16384, so 199 and 16385 each miss by one. Other values have signs,
    // spaces, a capital X, numbers too large for an int or bytes that are not valid UTF-8.
    for (const char* value : values) {
        SCOPED_TRACE(value);
        WriteBytes(Path(), std::string("KeepNoise=1\r\nMapWindow=") + value + "\r\n");
        Settings read;
        ASSERT_NO_THROW(read = ReadSettings(Path()));
        EXPECT_TRUE(read.KeepNoise);
        EXPECT_FALSE(read.MapWindow.has_value());
        // The same line before the switch.
        WriteBytes(Path(), std::string("MapWindow=") + value + "\nKeepNoise=1\n");
        ASSERT_NO_THROW(read = ReadSettings(Path()));
        EXPECT_TRUE(read.KeepNoise);
        EXPECT_FALSE(read.MapWindow.has_value());
    }
    // A very long line is no size either.
    WriteBytes(Path(), "KeepNoise=1\nMapWindow=" + std::string(100000, '9') + "x640\n");
    EXPECT_EQ(ReadSettings(Path()), (Settings{true, std::nullopt}));
}

TEST_F(SettingsFileTest, AKeepNoiseValueThatCannotBeReadIsStillReportedWithItsLine) {
    WriteBytes(Path(), "MapWindow=960x640\r\nKeepNoise=2\r\n");
    try {
        ReadSettings(Path());
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

// On by default and left out of the file then, so a file of the default is the file of
// earlier runs; off is written, read back, and gone again once turned back on.
TEST_F(SettingsFileTest, OpeningTheFolderAfterExportIsOnUnlessTheFileTurnsItOff) {
    WriteBytes(Path(), "KeepNoise=1\r\n");
    EXPECT_TRUE(ReadSettings(Path()).OpenFolderAfterExport);

    const Settings off{true, QSize(960, 640), false};
    WriteSettings(Path(), off);
    EXPECT_EQ(ReadBytes(Path()), "KeepNoise=1\r\nMapWindow=960x640\r\nOpenFolderAfterExport=0\r\n");
    EXPECT_EQ(ReadSettings(Path()), off);

    WriteSettings(Path(), Settings{true, QSize(960, 640), true});
    EXPECT_EQ(ReadBytes(Path()), "KeepNoise=1\r\nMapWindow=960x640\r\n");
    WriteBytes(Path(), " OpenFolderAfterExport = 1 \n");
    EXPECT_TRUE(ReadSettings(Path()).OpenFolderAfterExport);

    // A value that is no switch is reported with its line, as the keep-noise switch's is.
    WriteBytes(Path(), "KeepNoise=0\r\nOpenFolderAfterExport=no\r\n");
    try {
        ReadSettings(Path());
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("line 2: \"OpenFolderAfterExport=no\" is not 0 or 1"),
                  std::string::npos)
            << what;
    }
}

// The tileset dialog's last choice is kept as its two lines say, and a folder that would
// break the file into more lines is not kept at all.
TEST_F(SettingsFileTest, TheTilesetDialogsChoiceIsWrittenAndReadBack) {
    Settings settings{false, std::nullopt, true, "variants=2 extrude=0", "/home/me/game tiles"};
    WriteSettings(Path(), settings);
    EXPECT_EQ(ReadBytes(Path()),
              "KeepNoise=0\r\nTilesetExport=variants=2 extrude=0\r\n"
              "TilesetFolder=/home/me/game tiles\r\n");
    EXPECT_EQ(ReadSettings(Path()), settings);

    settings.TilesetFolder = "/home/me\nKeepNoise=1";
    WriteSettings(Path(), settings);
    EXPECT_EQ(ReadBytes(Path()), "KeepNoise=0\r\nTilesetExport=variants=2 extrude=0\r\n");
}

}  // namespace
}  // namespace tessarine
