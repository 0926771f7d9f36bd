// Where the folder an export dialog names lies: beside the data, at home, or where it says.

#include "settings/export_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace tessarine {
namespace {

TEST(ExportFolder, ARelativeFolderLiesInTheDataFolderAndTildeIsHome) {
    const DataFolder folder = DataFolder::At(QStringLiteral("/data/Tessarine/"));
    ASSERT_EQ(folder.Root, "/data/Tessarine/");
    const QString home = QDir::homePath();
    const struct {
        const char* entered;
        QString expected;
    } cases[] = {
        {"out", "/data/Tessarine/out/"},
        {"out/", "/data/Tessarine/out/"},
        {"Tiles/game", "/data/Tessarine/Tiles/game/"},
        {"~", home + "/"},
        {"~/", home + "/"},
        {"~/x", home + "/x/"},
        // Only a tilde alone or before a slash is home; "~user" is a folder's name.
        {"~user", "/data/Tessarine/~user/"},
        {"/srv/game/tiles", "/srv/game/tiles/"},
        {"/srv/game/tiles/", "/srv/game/tiles/"},
        {" out", "/data/Tessarine/ out/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        EXPECT_EQ(ExportFolder(folder, QString::fromUtf8(c.entered)), c.expected);
    }
}

TEST(ExportFolder, ABlankEntryIsRefusedWithWhatToDo) {
    const DataFolder folder = DataFolder::At(QStringLiteral("/data/"));
    for (const char* entered : {"", "   ", "\t"}) {
        SCOPED_TRACE(entered);
        try {
            ExportFolder(folder, QString::fromUtf8(entered));
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "No export folder: enter a folder or choose one with Browse");
        }
    }
}

// A folder dialog starts at the folder entered, or at the nearest one above it that is there;
// a file is no folder to start in.
TEST(NearestFolder, IsTheFolderOrTheNearestOneAboveThatIsThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("tiles")));
    QFile file(root + QStringLiteral("/tiles/Wall.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString entered;
        QString expected;
    } cases[] = {
        {root + "/tiles", root + "/tiles"},
        {root + "/tiles/", root + "/tiles/"},
        {root + "/tiles/new/deeper", root + "/tiles"},
        {root + "/tiles/Wall.bmp", root + "/tiles"},
        {root + "/tiles/Wall.bmp/x", root + "/tiles"},
        {"no-such-folder/below", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered.toStdString());
        EXPECT_EQ(NearestFolder(c.entered), c.expected);
    }
}

}  // namespace
}  // namespace tessarine
