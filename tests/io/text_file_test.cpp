/*
 * Exercises splitting text into lines, reading and writing text files, replacing a set of files
 * and making folders, all but the splitting against real files on disk. A test typically prepares
 * files, links or permission bits in its own temporary folder, calls one function, then compares
 * raw bytes and the folder's listing, so that a wrong line end or a leftover temporary file shows.
 * Failures are expected as exceptions whose full text is compared, path and reason included. Tests
 * that depend on permission bits skip themselves for root. Steps within a test build on each
 * other, since later checks look at files that earlier calls left.
 */
#include "io/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/folders.h"
#include "io/path_bytes.h"
#include "io/read_capped.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::Entries;
using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;
using namespace std::string_literals;

// CR LF is matched as one end before a lone CR or LF is considered: "a\n\rb" has two ends and so
// an empty line between them, while "a\r\nb" has one. Text after the last end counts as a line
// only if it is not empty.
TEST(SplitLines, CutsAtEveryKindOfLineEndAndStopsAtTheFirstNul) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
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

// The test framework builds a new fixture for each test, so no test sees another's files, and the
// folder is removed with the fixture.
class TextFileTest : public ::testing::Test {
  protected:
    // Only builds the name; nothing is created, so a test can also use it for paths that must not
    // exist.
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// The result is the split lines, each followed by CR LF, so "a\nb" gains an end after "b". A line
// cut short by a NUL keeps the part before it and gets an end too.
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
        // One name serves all cases, so each write has to replace the previous case's bytes
        // completely.
        WriteBytes(Path("t.txt"), c.bytes);
        EXPECT_EQ(ReadTextFile(Path("t.txt")), c.text) << c.what;
    }
}

TEST_F(TextFileTest, WhatIsNotAReadablePlainFileReadsAsEmpty) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.txt")).constData(), 0600), 0);

    EXPECT_EQ(ReadTextFile(Path("missing.txt")), "");
    EXPECT_EQ(ReadTextFile(Path("folder.txt")), "");
    // Opening a FIFO for reading would block until a writer came; it must not be opened.
    EXPECT_EQ(ReadTextFile(Path("fifo.txt")), "");
}

TEST_F(TextFileTest, FileThatCannotBeReadIsReportedWithTheSystemsReason) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(Path("locked.txt"), "secret\r\n");
    // With the write bit alone the owner can see the file but not open it for reading.
    ASSERT_TRUE(QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner));
    // A folder that may be read but not searched: the file in it is there, but out of reach.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("closed"));
    WriteBytes(Path("closed/inside.txt"), "secret\r\n");
    // Without the execute bit even looking up the file inside fails. That must be told apart from
    // a missing file, which reads as empty; here an error is due.
    ASSERT_TRUE(QFile::setPermissions(Path("closed"), QFileDevice::ReadOwner));

    for (const QString& path : {Path("locked.txt"), Path("closed/inside.txt")}) {
        try {
            ReadTextFile(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + path.toStdString() + ": Permission denied");
        }
    }
    // Removing the temporary folder needs to list, search and change this one, so the owner's bits
    // are put back before the test ends.
    ASSERT_TRUE(QFile::setPermissions(
        Path("closed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

TEST_F(TextFileTest, FileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    // The expected message below spells the limit as 1048576, so a changed limit stops the test
    // here first.
    ASSERT_EQ(kMaxTextFileSize, 1024 * 1024);
    struct Case {
        const char* what;
        qint64 size;
        bool refused;
    };
    const Case cases[] = {
        {"exactly 1 MiB", kMaxTextFileSize, false},
        {"one byte more", kMaxTextFileSize + 1, true},
        // Sparse: no room on the disk, but reading it would take seconds and gigabytes.
        {"2 GB", 2LL * 1024 * 1024 * 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path("big.txt");
        WriteBytes(path, "<size>48</size>\r\n");
        // Growing the file leaves the text at its start and fills the rest with zero bytes.
        ASSERT_TRUE(QFile::resize(path, c.size));
        if (c.refused) {
            try {
                ReadSmallFile(path);
                ADD_FAILURE() << "read";
            } catch (const FileError& e) {
                EXPECT_EQ(e.what(), "File " + path.toStdString() +
                                        " is too large: " + std::to_string(c.size) +
                                        " bytes, at most 1048576 bytes are read");
            }
            // The text reader must pass the refusal on and not treat an oversized file as an empty
            // one.
            EXPECT_THROW(ReadTextFile(path), FileError);
        } else {
            // The raw reader is used for the accepted size because the zero bytes count here;
            // ReadTextFile would stop at the first of them and return only the 17 bytes of text.
            const std::optional<QByteArray> bytes = ReadSmallFile(path);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), c.size);
            EXPECT_TRUE(bytes->startsWith("<size>48</size>\r\n"));
        }
    }
}

TEST_F(TextFileTest, WriteEndsEveryLineWithCrLfAndReplacesTheWholeFile) {
    // Far longer than the 12 bytes written next, so any of the old content that survived would
    // show up as a tail of "x".
    WriteBytes(Path("t.txt"), std::string(1000, 'x'));

    EXPECT_EQ(WriteTextFile(Path("t.txt"), "a\nb\rc\r\nd"), std::nullopt) << "no link replaced";
    EXPECT_EQ(ReadBytes(Path("t.txt")), "a\r\nb\r\nc\r\nd\r\n");

    // Text that already ends its lines with CR LF must pass through writing and reading unchanged,
    // with no end doubled.
    const std::string presetText = "<size>32</size>\r\n<layers>4</layers>\r\n";
    WriteTextFile(Path("t.txt"), presetText);
    EXPECT_EQ(ReadBytes(Path("t.txt")), presetText);
    EXPECT_EQ(ReadTextFile(Path("t.txt")), presetText);

    // Empty text has no lines, so the file becomes empty and does not get a single line end.
    WriteTextFile(Path("t.txt"), "");
    EXPECT_EQ(ReadBytes(Path("t.txt")), "");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"t.txt"}) << "no temporary file left behind";
}

TEST_F(TextFileTest, WriteThatCannotCreateTheFileSaysWhichAndLeavesWhatWasThere) {
    WriteBytes(Path("plain"), "old");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.txt")).constData(), 0600), 0);

    // Most reasons are the system's own error texts; "not a plain file" is not one, as the FIFO is
    // turned down for its type. The name of 256 letters is one above the usual limit of 255 bytes
    // for a file name.
    const std::pair<QString, std::string> cases[] = {
        {Path("plain/under-a-file.txt"), "Not a directory"},
        {Path("folder.txt"), "Is a directory"},
        {Path("missing-folder/t.txt"), "No such file or directory"},
        {Path("fifo.txt"), "not a plain file"},
        {Path(QString(256, 'n')), "File name too long"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            WriteTextFile(path, "new\r\n");
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot create file " + path.toStdString() + ": " + reason);
        }
    }
    EXPECT_EQ(ReadBytes(Path("plain")), "old");
    EXPECT_TRUE(QFileInfo(Path("folder.txt")).isDir());
    // The FIFO is still there, and no failed attempt added a name.
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"fifo.txt", "folder.txt", "plain"}));
}

// A file that is replaced by a new one would get the new one's mode, so the old mode, here 0640,
// has to be carried over.
TEST_F(TextFileTest, ReplacedFileKeepsItsPermissions) {
    WriteBytes(Path("shared.txt"), "old\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("shared.txt"), mode));

    WriteTextFile(Path("shared.txt"), "new");

    EXPECT_EQ(ReadBytes(Path("shared.txt")), "new\r\n");
    // The "User" flags only repeat the owner's or others' for whoever runs the test.
    const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(Path("shared.txt")) & ~user, mode);
}

// The classic link attack: someone who may write the folder puts a link where the program
// will write, pointing at a file of the user's (or of root's). The write must replace the link
// and never touch what it points to, wherever that is and whatever it is.
TEST_F(TextFileTest, WriteReplacesASymbolicLinkItselfAndLeavesItsTargetAsItWas) {
    QTemporaryDir elsewhere;
    WriteBytes(elsewhere.filePath("victim.txt"), "theirs\r\n");
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir("folder"));
    WriteBytes(elsewhere.filePath("folder/inside.txt"), "inside");
    WriteBytes(Path("sibling.txt"), "sibling");

    struct Case {
        const char* what;
        QString link;
        QString target;  // as the link holds it
    };
    const Case cases[] = {
        {"a link to a file in another folder", Path("file.txt"), elsewhere.filePath("victim.txt")},
        {"a link to nothing", Path("dangling.txt"), elsewhere.filePath("missing.txt")},
        {"a link to a folder", Path("folder.txt"), elsewhere.filePath("folder")},
        {"a relative link to a file beside it", Path("relative.txt"), "sibling.txt"},
    };
    // Snapshot of names and contents in the other folder. The names are included so that a file
    // created there, even a temporary one, changes the result.
    const auto theirs = [&elsewhere] {
        QStringList listing = Entries(elsewhere.path());
        listing += Entries(elsewhere.filePath("folder"));
        return listing.join('|').toStdString() + ReadBytes(elsewhere.filePath("victim.txt")) +
               ReadBytes(elsewhere.filePath("folder/inside.txt"));
    };
    const std::string before = theirs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first argument is stored in the link as it stands, so "sibling.txt" is looked up
        // from the link's own folder, not from the working directory.
        ASSERT_EQ(::symlink(EncodePath(c.target).constData(), EncodePath(c.link).constData()), 0);

        const std::optional<ReplacedLink> replaced = WriteTextFile(c.link, "new");

        // The target is reported as the link's stored text: the relative one comes back as
        // "sibling.txt", not as a full path.
        EXPECT_EQ(replaced, (ReplacedLink{c.link, c.target}));
        const QFileInfo now(c.link);
        // Both checks are needed: isFile() follows links and would also hold for a link to a plain
        // file.
        EXPECT_FALSE(now.isSymLink());
        EXPECT_TRUE(now.isFile());
        EXPECT_EQ(ReadBytes(c.link), "new\r\n");
    }
    EXPECT_EQ(theirs(), before) << "a target, or the folder a target is in, was written";
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("missing.txt")));
    EXPECT_EQ(ReadBytes(Path("sibling.txt")), "sibling");
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"dangling.txt", "file.txt", "folder.txt",
                                                 "relative.txt", "sibling.txt"}))
        << "no temporary file left behind";
}

TEST_F(TextFileTest, SetIsWrittenWholeOrNotAtAllAndReportsItsLinks) {
    WriteBytes(Path("a.txt"), "old a");
    WriteBytes(Path("b.txt"), "old b");
    // These bytes are written as given: "new a" is read back below without the CR LF that
    // WriteTextFile would add.
    const std::vector<std::pair<QString, QByteArray>> files = {{Path("a.txt"), "new a"},
                                                               {Path("b.txt"), "new b"}};

    // The last step before the renames fails: every file keeps its old content.
    EXPECT_THROW(WriteFilesAtomically(files, [] { throw std::runtime_error("standard output"); }),
                 std::runtime_error);
    // The callback's exception reaches the caller with its own type, and the listing below shows
    // that the prepared copies are gone.
    EXPECT_EQ(ReadBytes(Path("a.txt")), "old a");
    EXPECT_EQ(ReadBytes(Path("b.txt")), "old b");
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"a.txt", "b.txt"}));

    ASSERT_TRUE(QFile::remove(Path("b.txt")));
    // The link points at the other file of the set. If the write followed it, "new b" would land
    // in a.txt and the check for "new a" would fail.
    ASSERT_EQ(::symlink("a.txt", EncodePath(Path("b.txt")).constData()), 0);
    int ran = 0;
    // The callback runs once for the whole set, not once per file, and only names that were links
    // are returned.
    const std::vector<ReplacedLink> links = WriteFilesAtomically(files, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(links, (std::vector<ReplacedLink>{{Path("b.txt"), "a.txt"}}));
    EXPECT_EQ(ReadBytes(Path("a.txt")), "new a");
    EXPECT_EQ(ReadBytes(Path("b.txt")), "new b");
    EXPECT_FALSE(QFileInfo(Path("b.txt")).isSymLink());
}

TEST_F(TextFileTest, MakeFoldersCreatesEveryFolderOnTheWayOrSaysWhyNot) {
    WriteBytes(Path("plain"), "a file");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
    ASSERT_EQ(::symlink("real", EncodePath(Path("to-real")).constData()), 0);

    // The repeated path shows that folders already there are no error, and "a//d/" that doubled
    // and trailing slashes are accepted. The last path holds the byte 0xE9, which is not valid
    // UTF-8 there and must survive decoding and encoding.
    for (const QString& made : {Path("a/b/c"), Path("a/b/c"), Path("a//d/"), Path("to-real/e"),
                                DecodePath(EncodePath(Path("lat1")) + "\xe9/f")}) {
        SCOPED_TRACE(made.toStdString());
        MakeFolders(made);
        struct stat info {};
        // Asks the system with the encoded bytes, so the folder must exist under exactly that
        // name.
        ASSERT_EQ(::stat(EncodePath(made).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
    }
    EXPECT_TRUE(QFileInfo(Path("real/e")).isDir()) << "a link to a folder on the way is followed";
    // QTemporaryDir cannot name these to remove them.
    EXPECT_EQ(::rmdir((EncodePath(Path("lat1")) + "\xe9/f").constData()), 0);
    // The inner folder has to go first, as rmdir removes only empty folders.
    EXPECT_EQ(::rmdir((EncodePath(Path("lat1")) + "\xe9").constData()), 0);

    // An existing plain file gives a different reason as the last part of the path than as a part
    // on the way. In both cases the message names the whole path asked for.
    const std::pair<QString, std::string> refused[] = {
        {Path("plain"), "File exists"},
        {Path("plain/sub"), "Not a directory"},
    };
    for (const auto& [path, reason] : refused) {
        try {
            MakeFolders(path);
            ADD_FAILURE() << "made " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot create folder " + path.toStdString() + ": " + reason);
        }
    }
    EXPECT_EQ(ReadBytes(Path("plain")), "a file");
}

// Renaming a new file over this one would need write permission on the folder only, which the test
// has. The refusal must therefore come from the old file's own permissions.
TEST_F(TextFileTest, WriteIntoAReadOnlyFileFails) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(Path("ro.txt"), "old\r\n");
    ASSERT_TRUE(QFile::setPermissions(Path("ro.txt"), QFileDevice::ReadOwner));
    try {
        WriteTextFile(Path("ro.txt"), "new");
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(),
                  "Cannot create file " + Path("ro.txt").toStdString() + ": Permission denied");
    }
    EXPECT_EQ(ReadBytes(Path("ro.txt")), "old\r\n");
}

TEST_F(TextFileTest, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const std::string old = "<size>48</size>\r\n";
    WriteBytes(Path("t.txt"), old);
    {
        // The limit of 64 bytes lets the write of over 4096 bytes start but not finish. The inner
        // block ends the limit object's life before the checks that follow.
        filetest::FileSizeLimit limit(64);
        EXPECT_THROW(
            {
                try {
                    WriteTextFile(Path("t.txt"), std::string(4096, 'n'));
                } catch (const FileError& e) {
                    EXPECT_EQ(e.what(), "Cannot create file " + Path("t.txt").toStdString() +
                                            ": File too large");
                    // Thrown again so that the outer check sees it; that check also fails the test
                    // if nothing was thrown at all.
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
