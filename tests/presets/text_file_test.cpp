/*
 * Checks how text is cut into lines, read from disk and written back, with real files in a
 * temporary directory. Reading and writing both end every line with CR LF, but they treat failure
 * differently: an unusable file reads as empty text, while a failed write throws FileError and
 * must leave the old content in place. The raw helpers ReadBytes and WriteBytes prepare and
 * inspect files without going through the functions under test.
 */
#include "presets/text_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "presets/file_error.h"
#include "presets/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::Entries;
using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;
using namespace std::string_literals;

// CR LF counts as one line end and any other CR or LF as one of its own. A line end closes a line
// rather than separating two, so text that ends with one yields no extra empty line.
TEST(SplitLines, CutsAtEveryKindOfLineEndAndStopsAtTheFirstNul) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // Entries with an embedded NUL need the s suffix: built from a plain literal, the std::string
    // would stop at the NUL and the case would test nothing.
    const Case cases[] = {
        {"empty text has no lines", "", {}},
        {"last line without an end", "a\r\nb", {"a", "b"}},
        {"a final line end starts no new line", "a\r\n", {"a"}},
        {"one empty line", "\r\n", {""}},
        {"empty line before the end", "a\r\n\r\n", {"a", ""}},
        {"lone CR and lone LF", "a\rb\nc", {"a", "b", "c"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        {"NUL ends the text", "a\0b\r\nc"s, {"a"}},
        {"NUL first", "\0a\r\nb"s, {}},
        {"NUL between CR and LF", "ab\r\0\nc"s, {"ab"}},
        {"8-bit bytes pass unchanged", "\xE9t\xE9\n\xFF", {"\xE9t\xE9", "\xFF"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.what;
    }
}

// Each test gets a new fixture and so its own empty directory, which QTemporaryDir deletes with
// its content at the end. File names can therefore repeat between tests.
class TextFileTest : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(TextFileTest, ReadReEndsEveryLineWithCrLf) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", "", ""},
        {"LF ends", "a\nb", "a\r\nb\r\n"},
        {"lone CR at the end", "x\r", "x\r\n"},
        {"CR LF kept", "<a>1</a>\r\n<b>2</b>\r\n", "<a>1</a>\r\n<b>2</b>\r\n"},
        {"mixed ends", "a\rb\r\n\nc", "a\r\nb\r\n\r\nc\r\n"},
        {"everything from the first NUL is dropped", "a\r\nb\0c\r\nd"s, "a\r\nb\r\n"},
        {"a file that starts with NUL reads as empty", "\0abc"s, ""},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("t.txt"), c.bytes);
        EXPECT_EQ(ReadTextFile(Path("t.txt")), c.text) << c.what;
    }
}

TEST_F(TextFileTest, WhatIsNotAReadablePlainFileReadsAsEmpty) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.txt"));
    // mkfifo is a POSIX call and takes the path in the file system's own encoding, hence
    // encodeName. It returns 0 on success.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.txt")).constData(), 0600), 0);

    EXPECT_EQ(ReadTextFile(Path("missing.txt")), "");
    EXPECT_EQ(ReadTextFile(Path("folder.txt")), "");
    // Opening a FIFO for reading would block until a writer came; it must not be opened.
    EXPECT_EQ(ReadTextFile(Path("fifo.txt")), "");
}

TEST_F(TextFileTest, UnreadableFileReadsAsEmpty) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(Path("locked.txt"), "secret\r\n");
    // setPermissions replaces the whole set, so naming only WriteOwner takes the read permission
    // away.
    ASSERT_TRUE(QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner));
    EXPECT_EQ(ReadTextFile(Path("locked.txt")), "");
}

TEST_F(TextFileTest, WriteEndsEveryLineWithCrLfAndReplacesTheWholeFile) {
    // The old content is longer than the 12 bytes written next, so a write that did not cut the
    // file would leave x characters behind.
    WriteBytes(Path("t.txt"), std::string(1000, 'x'));

    WriteTextFile(Path("t.txt"), "a\nb\rc\r\nd");
    EXPECT_EQ(ReadBytes(Path("t.txt")), "a\r\nb\r\nc\r\nd\r\n");

    // Text that already has CR LF ends passes through writing and reading unchanged.
    const std::string presetText = "<size>32</size>\r\n<layers>4</layers>\r\n";
    WriteTextFile(Path("t.txt"), presetText);
    EXPECT_EQ(ReadBytes(Path("t.txt")), presetText);
    EXPECT_EQ(ReadTextFile(Path("t.txt")), presetText);

    // Empty text has no lines, so the file gets zero bytes and not a lone CR LF.
    WriteTextFile(Path("t.txt"), "");
    EXPECT_EQ(ReadBytes(Path("t.txt")), "");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"t.txt"}) << "no temporary file left behind";
}

TEST_F(TextFileTest, WriteThatCannotCreateTheFileSaysWhichAndLeavesWhatWasThere) {
    WriteBytes(Path("plain"), "old");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.txt")).constData(), 0600), 0);

    // Four different obstacles: a parent that is a plain file, a target that is a directory, a
    // missing parent and a target that is a FIFO.
    for (const QString& path : {Path("plain/under-a-file.txt"), Path("folder.txt"),
                                Path("missing-folder/t.txt"), Path("fifo.txt")}) {
        try {
            WriteTextFile(path, "new\r\n");
            // ADD_FAILURE records the failure and goes on, so the remaining paths are still tried.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot create file " + path.toStdString());
        }
    }
    EXPECT_EQ(ReadBytes(Path("plain")), "old");
    EXPECT_TRUE(QFileInfo(Path("folder.txt")).isDir());
    // The exact list also shows that missing-folder was not created on the way.
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"fifo.txt", "folder.txt", "plain"}));
}

TEST_F(TextFileTest, ReplacedFileKeepsItsPermissionsAndItsLinks) {
    WriteBytes(Path("shared.txt"), "old\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("shared.txt"), mode));
    ASSERT_TRUE(QFile::link(Path("shared.txt"), Path("link.txt")));

    // Writing through the link must change the file it points to. Renaming a new file over the
    // link's own name would replace the link and leave shared.txt old.
    WriteTextFile(Path("link.txt"), "new");

    EXPECT_EQ(ReadBytes(Path("shared.txt")), "new\r\n");
    EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
    // The "User" flags only repeat the owner's or others' for whoever runs the test.
    const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(Path("shared.txt")) & ~user, mode);
}

TEST_F(TextFileTest, WriteIntoAReadOnlyFileFails) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(Path("ro.txt"), "old\r\n");
    ASSERT_TRUE(QFile::setPermissions(Path("ro.txt"), QFileDevice::ReadOwner));
    // The directory is still writable, so a rename over ro.txt would be allowed by POSIX. The
    // writer has to respect the file's own permission as well.
    EXPECT_THROW(WriteTextFile(Path("ro.txt"), "new"), FileError);
    EXPECT_EQ(ReadBytes(Path("ro.txt")), "old\r\n");
}

TEST_F(TextFileTest, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const std::string old = "<size>48</size>\r\n";
    WriteBytes(Path("t.txt"), old);
    {
        // The block limits the life of the size limit to the write. The old file's 17 bytes fit
        // under 64, the new text's 4096 do not.
        filetest::FileSizeLimit limit(64);
        EXPECT_THROW(
            {
                try {
                    WriteTextFile(Path("t.txt"), std::string(4096, 'n'));
                } catch (const FileError& e) {
                    EXPECT_EQ(e.what(), "Cannot create file " + Path("t.txt").toStdString());
                    // Rethrown so that EXPECT_THROW still sees the FileError after its message has
                    // been checked.
                    throw;
                }
            },
            FileError);
    }
    EXPECT_EQ(ReadBytes(Path("t.txt")), old);
    EXPECT_EQ(Entries(dir_.path()), QStringList{"t.txt"}) << "the partial copy is removed";
}

}  // namespace
}  // namespace tessarine
