// Renaming and deleting one file, as the preset list's Rename and Delete do.

#include "io/file_operations.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "io/file_error.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::WriteBytes;

TEST(FileOperations, DeletingTakesAFileOrALinkAndLeavesEverythingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    WriteBytes(root + "file", "x");
    WriteBytes(root + "target", "t");
    ASSERT_TRUE(QFile::link(root + "target", root + "link"));
    ASSERT_TRUE(QDir(root).mkdir("folder"));

    DeleteFileIfThere(root + "file");
    EXPECT_FALSE(QFileInfo::exists(root + "file"));
    // A link is checked with isSymLink, which looks at the entry itself. exists() follows links,
    // so if the target had gone in place of the link, the dangling link would look deleted.
    DeleteFileIfThere(root + "link");
    EXPECT_FALSE(QFileInfo(root + "link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root + "target")) << "a link's target stays";
    DeleteFileIfThere(root + "folder");
    EXPECT_TRUE(QFileInfo(root + "folder").isDir()) << "no plain file: left as it is";
    EXPECT_NO_THROW(DeleteFileIfThere(root + "missing"));
    // This path runs through a plain file, so the system answers ENOTDIR and not ENOENT. Either
    // way nothing stands at that name, and neither may throw.
    EXPECT_NO_THROW(DeleteFileIfThere(root + "target/inside"));
}

TEST(FileOperations, RenamingMovesTheFileOrSaysWhyNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    WriteBytes(root + "old", "x");
    RenameFile(root + "old", root + "New");
    EXPECT_FALSE(QFileInfo::exists(root + "old"));
    EXPECT_TRUE(QFileInfo::exists(root + "New"));
    try {
        RenameFile(root + "missing", root + "other");
        ADD_FAILURE() << "renamed a file that is not there";
    } catch (const FileError& error) {
        // The search is for the new name, so an error that named just the missing source would not
        // pass.
        EXPECT_NE(std::string(error.what()).find("other"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tessarine
