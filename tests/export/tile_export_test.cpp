// The tile images as files: the encoders with exact pixels, single image files, and "Export
// tiles" into the Tiles folder as one set.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "export/export_files.h"
#include "io/file_error.h"
#include "settings/data_folder.h"
#include "support/file_test_helpers.h"
#include "support/image_helpers.h"
#include "support/tile_files.h"

namespace tessarine {
namespace {

using filetest::Entries;
using filetest::ReadBytes;
using filetest::WriteBytes;
using imagetest::Pattern;
using imagetest::ReadBack;
using tilefiles::ExportTiles;
using tilefiles::WriteImageFile;

// Gives each test a temporary folder of its own, which QTemporaryDir removes again with the
// fixture. The program folder inside it is only named here, not created: tests that need Root or
// Tiles beforehand make them with mkpath.
class TileFilesTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    // Built from dir_, so it has to stay declared after it: members are initialised in declaration
    // order.
    DataFolder folders_ = DataFolder::At(dir_.filePath("program"));
};

TEST_F(TileFilesTest, ImageFilesReadBackWithExactPixels) {
    struct Case {
        ImageFormat format;
        const char* qtFormat;
        int32_t width, height;
    };
    // At 3 bytes a pixel, a BMP row of 5 pixels takes 15 bytes and is padded to 16; a row of 48
    // takes 144 and needs no padding.
    for (const Case c : {Case{ImageFormat::Bmp, "BMP", 5, 3}, Case{ImageFormat::Bmp, "BMP", 48, 48},
                         Case{ImageFormat::Png, "PNG", 5, 3}, Case{ImageFormat::Png, "PNG", 64, 64},
                         // More colours than a palette holds: RGB.
                         Case{ImageFormat::Png, "PNG", 301, 97}}) {
        SCOPED_TRACE(std::string(c.qtFormat) + " " + std::to_string(c.width));
        // The name has no extension, so the format can only come from the argument. All rounds
        // share the path, so each write after the first also replaces an older image.
        const QString path = dir_.filePath("image");
        const Bitmap image = Pattern(c.width, c.height, c.width);
        WriteImageFile(path, image, c.format);
        EXPECT_EQ(ReadBack(path, c.qtFormat), image);
    }
}

TEST_F(TileFilesTest, ImageFileThatCannotBeCreatedIsReportedAndKeepsTheOldFile) {
    const QString missing = dir_.filePath("no-such-folder/Wall.png");
    try {
        WriteImageFile(missing, Pattern(4, 4, 1), ImageFormat::Png);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(),
                  "Cannot create file " + missing.toStdString() + ": No such file or directory");
    }

    const QString empty = dir_.filePath("empty.png");
    try {
        // The encoder returns no bytes for an empty bitmap, and that has to become an error before
        // a file appears under the name.
        WriteImageFile(empty, Bitmap(), ImageFormat::Png);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + empty.toStdString() +
                                ": a PNG cannot hold an empty image");
    }
    EXPECT_FALSE(QFileInfo::exists(empty));

    const QString existing = dir_.filePath("old.bmp");
    WriteBytes(existing, "old image");
    {
        // With 100 bytes allowed the failure comes while writing, not while creating as in the
        // first case. The block ends the limit before the old file is read back.
        filetest::FileSizeLimit limit(100);
        EXPECT_THROW(WriteImageFile(existing, Pattern(64, 64, 2), ImageFormat::Bmp), FileError);
        EXPECT_THROW(WriteImageFile(existing, Pattern(64, 64, 2), ImageFormat::Png), FileError);
    }
    EXPECT_EQ(ReadBytes(existing), "old image");
    // The whole temporary folder is listed, so a partly written file left beside the old image
    // would fail here too.
    EXPECT_EQ(Entries(dir_.path()), QStringList{"old.bmp"});
}

TEST_F(TileFilesTest, ExportCreatesTheFolderAndWritesTheThreeTiles) {
    const Bitmap wall = Pattern(48, 48, 1), top = Pattern(48, 48, 2), floor = Pattern(48, 48, 3);
    ExportTiles(folders_, wall, top, floor);

    EXPECT_EQ(Entries(folders_.Tiles), (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
    EXPECT_EQ(ReadBack(folders_.Tiles + "Wall.bmp", "BMP"), wall);
    EXPECT_EQ(ReadBack(folders_.Tiles + "Wall_top.bmp", "BMP"), top);
    EXPECT_EQ(ReadBack(folders_.Tiles + "Floor.bmp", "BMP"), floor);

    // A second export replaces all three, here with smaller tiles.
    const Bitmap wall2 = Pattern(32, 32, 4), top2 = Pattern(32, 32, 5), floor2 = Pattern(32, 32, 6);
    ExportTiles(folders_, wall2, top2, floor2);
    EXPECT_EQ(ReadBack(folders_.Tiles + "Wall.bmp", "BMP"), wall2);
    EXPECT_EQ(ReadBack(folders_.Tiles + "Wall_top.bmp", "BMP"), top2);
    EXPECT_EQ(ReadBack(folders_.Tiles + "Floor.bmp", "BMP"), floor2);
    // Still three entries: replacing leaves no temporary or backup files behind.
    EXPECT_EQ(Entries(folders_.Tiles).size(), 3);
}

TEST_F(TileFilesTest, TilesFolderThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    ASSERT_TRUE(QDir().mkpath(folders_.Root));
    // Spelled from Root because folders_.Tiles ends in a slash, which cannot name a plain file.
    WriteBytes(folders_.Root + "Tiles", "a file");
    WriteBytes(dir_.filePath("plain"), "a file");
    const DataFolder belowAFile = DataFolder::At(dir_.filePath("plain/program"));

    // In the first case a file has taken the name of the Tiles folder itself; in the second a file
    // stands where a parent folder should be, so the system gives another reason.
    const std::pair<DataFolder, const char*> cases[] = {{folders_, "File exists"},
                                                        {belowAFile, "Not a directory"}};
    for (const auto& [folders, reason] : cases) {
        try {
            ExportTiles(folders, Pattern(32, 32, 1), Pattern(32, 32, 2), Pattern(32, 32, 3));
            ADD_FAILURE() << "exported";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(),
                      "Cannot create folder " + folders.Tiles.toStdString() + ": " + reason);
        }
    }
    EXPECT_EQ(ReadBytes(folders_.Root + "Tiles"), "a file");
    EXPECT_EQ(Entries(folders_.Root), QStringList{"Tiles"});
}

TEST_F(TileFilesTest, ReadOnlyTilesFolderIsReportedAndNothingIsWritten) {
    if (filetest::RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    ASSERT_TRUE(QDir().mkpath(folders_.Tiles));
    // Read and execute without write: the folder can be listed and entered, but no name can be
    // added to it. The folder exists already, so the failure comes from the first file, Wall.bmp.
    ASSERT_TRUE(
        QFile::setPermissions(folders_.Tiles, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    try {
        ExportTiles(folders_, Pattern(32, 32, 1), Pattern(32, 32, 2), Pattern(32, 32, 3));
        ADD_FAILURE() << "exported";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + (folders_.Tiles + "Wall.bmp").toStdString() +
                                ": Permission denied");
    }
    EXPECT_TRUE(Entries(folders_.Tiles).isEmpty());
    // A failed EXPECT does not leave the test, so the write bit is restored for the clean-up of
    // the temporary folder in that case too.
    QFile::setPermissions(folders_.Tiles,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(TileFilesTest, ExportWritesNoFileWhenOneCannotBeCreated) {
    // The three tiles are one set: a failure on the second leaves the first unwritten too,
    // where the old one-by-one export left a new wall beside old tiles.
    ASSERT_TRUE(QDir().mkpath(folders_.Tiles + "Wall_top.bmp"));
    // A folder holds the name of the second tile, so Wall.bmp could be written and Wall_top.bmp is
    // what fails.
    try {
        ExportTiles(folders_, Pattern(32, 32, 1), Pattern(32, 32, 2), Pattern(32, 32, 3));
        ADD_FAILURE() << "exported";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " +
                                (folders_.Tiles + "Wall_top.bmp").toStdString() +
                                ": Is a directory");
    }
    EXPECT_EQ(Entries(folders_.Tiles), QStringList{"Wall_top.bmp"}) << "nothing written";
}

TEST_F(TileFilesTest, ExportThatFailsHalfWayLeavesTheOldTilesWhole) {
    ExportTiles(folders_, Pattern(32, 32, 1), Pattern(32, 32, 2), Pattern(32, 32, 3));
    const std::string oldWall = ReadBytes(folders_.Tiles + "Wall.bmp");
    {
        // The size is 54 bytes of headers plus 64 * 64 * 3 for the pixels. By the same sum a 32 x
        // 32 tile needs 3126 bytes, so the old tiles have to be written before the limit starts.
        filetest::FileSizeLimit limit(1000);  // a 64 x 64 tile needs 12342 bytes
        EXPECT_THROW(
            ExportTiles(folders_, Pattern(64, 64, 4), Pattern(64, 64, 5), Pattern(64, 64, 6)),
            FileError);
    }
    EXPECT_EQ(ReadBytes(folders_.Tiles + "Wall.bmp"), oldWall);
    EXPECT_EQ(Entries(folders_.Tiles), (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
}

}  // namespace
}  // namespace tessarine
