// Colors.txt over one run: read at start-up, written back at close into a data folder made on
// first need, and never written over when it could not be read.

#include "settings/colors_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "io/file_error.h"
#include "io/read_capped.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::WriteBytes;

TEST(ColorsFile, ColoursStoredAreWrittenIntoAFolderMadeOnFirstNeedAndReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder = DataFolder::At(dir.filePath("not/yet"));
    ColorsFile file(folder);
    file.Read();  // no file: no colours, nothing to report
    EXPECT_TRUE(file.Colors().Empty());
    EXPECT_EQ(file.Save(), std::nullopt);
    EXPECT_FALSE(QDir(folder.Root).exists()) << "an empty list writes nothing";

    CustomColors::SlotArray values;
    values.fill(CustomColors::kNoColor);
    values[0] = 0x0000FF;
    file.Colors().StoreSlots(values);
    EXPECT_EQ(file.Save(), std::nullopt);
    ColorsFile again(folder);
    again.Read();
    EXPECT_EQ(again.Colors().Slots()[0], 0x0000FF);
    EXPECT_TRUE(again.Problems().isEmpty());
}

TEST(ColorsFile, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder = DataFolder::At(dir.path());
    // Too large to be read: its colours were never seen by this run.
    const std::string large(static_cast<std::size_t>(kMaxTextFileSize) + 1, 'x');
    WriteBytes(folder.ColorsFile(), large);
    ColorsFile file(folder);
    EXPECT_THROW(file.Read(), FileError);
    CustomColors::SlotArray values;
    values.fill(CustomColors::kNoColor);
    values[3] = 0x123456;
    file.Colors().StoreSlots(values);
    try {
        file.Save();
        ADD_FAILURE() << "an unread Colors.txt was written over";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("could not be read at start-up"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(folder.ColorsFile()), large);
}

}  // namespace
}  // namespace tessarine
