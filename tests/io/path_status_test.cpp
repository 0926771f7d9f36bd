// What a path names, as the command line asks before it reads a preset.

#include "io/path_status.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "io/path_bytes.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ImmutableFile;
using filetest::WriteBytes;

TEST(PathStatus, TellsAFileFromAFolderFromNothingAndSaysWhyWhenItCannotTell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    WriteBytes(root + "preset.txt", "<size>32</size>");
    ASSERT_TRUE(QDir(root).mkdir("folder.txt"));
    ASSERT_TRUE(QFile::link(root + "preset.txt", root + "link.txt"));
    ASSERT_TRUE(QFile::link(root + "gone.txt", root + "dangling.txt"));
    // Not UTF-8: the path must reach the very file it names.
    const QString odd = DecodePath(EncodePath(root) + QByteArray("caf\xe9.txt"));
    WriteBytes(root + "placeholder", "");
    ASSERT_EQ(::rename(EncodePath(root + "placeholder").constData(), EncodePath(odd).constData()),
              0);

    const struct {
        QString path;
        PathKind kind;
        int error;
    } cases[] = {
        {root + "preset.txt", PathKind::File, 0},
        {root + "link.txt", PathKind::File, 0},
        {odd, PathKind::File, 0},
        {root + "folder.txt", PathKind::NotAFile, 0},
        {"/dev/null", PathKind::NotAFile, 0},
        {root + "missing.txt", PathKind::Missing, 0},
        {root + "dangling.txt", PathKind::Missing, 0},
        {root + "preset.txt/inside.txt", PathKind::Unknown, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShownPath(c.path).toStdString());
        const PathStatus status = StatusOfPath(c.path);
        EXPECT_EQ(status.Kind, c.kind);
        EXPECT_EQ(status.Error, c.error);
    }
}

// Only a file itself that may not be written: a link to one is replaced, not written through.
TEST(PathStatus, AReadOnlyFileIsAPlainFileThatMayNotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    WriteBytes(root + "kept.txt", "x");
    WriteBytes(root + "open.txt", "x");
    ASSERT_TRUE(QFile::link(root + "kept.txt", root + "link.txt"));
    ASSERT_TRUE(QDir(root).mkdir("folder"));
    ImmutableFile kept(root + "kept.txt");
    if (!kept.Set()) GTEST_SKIP() << "no immutable files here";
    EXPECT_TRUE(IsReadOnlyFile(root + "kept.txt"));
    EXPECT_FALSE(IsReadOnlyFile(root + "open.txt"));
    EXPECT_FALSE(IsReadOnlyFile(root + "link.txt"));
    EXPECT_FALSE(IsReadOnlyFile(root + "folder"));
    EXPECT_FALSE(IsReadOnlyFile(root + "missing.txt"));
}

// The questions the presets and the data folder ask, on one folder of every kind of entry.
TEST(PathStatus, EntriesAsReadersAndTheCopyingOfPresetsSeeThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    WriteBytes(root + "file", "x");
    ASSERT_TRUE(QDir(root).mkdir("folder"));
    ASSERT_TRUE(QFile::link(root + "file", root + "link"));
    ASSERT_TRUE(QFile::link(root + "gone", root + "dangling"));
    WriteBytes(root + "twice", "x");
    ASSERT_EQ(
        ::link(EncodePath(root + "twice").constData(), EncodePath(root + "twice2").constData()), 0);
    const struct {
        const char* name;
        bool exists, folder, file, entry;
    } cases[] = {
        {"file", true, false, true, true},       {"folder", true, true, false, true},
        {"link", true, false, true, true},       {"dangling", false, false, false, true},
        {"missing", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = root + c.name;
        EXPECT_EQ(PathExists(path), c.exists);
        EXPECT_EQ(IsFolder(path), c.folder);
        EXPECT_EQ(IsPlainFile(path), c.file);
        EXPECT_EQ(EntryExists(path), c.entry);
    }
    EXPECT_TRUE(MayWriteInto(root));
    EXPECT_FALSE(MayWriteInto(root + "missing"));
    // One entry under one name only: a link is an entry of its own, a hard link a second name.
    EXPECT_TRUE(SameSingleEntry(root + "file", root + "file"));
    EXPECT_FALSE(SameSingleEntry(root + "file", root + "link"));
    EXPECT_FALSE(SameSingleEntry(root + "twice", root + "twice2"));
    EXPECT_FALSE(SameSingleEntry(root + "file", root + "missing"));
}

}  // namespace
}  // namespace tessarine
