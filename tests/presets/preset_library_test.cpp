/*
 * Exercises listing, reading, saving, deleting, duplicating and renaming of presets against real
 * files in a temporary folder. A test puts files on disk with the fixture's helpers, calls the
 * library with the fixture's DataFolder, then checks both the result and what is left on disk,
 * since a call that fails must not leave damage behind. Unusable names surface as PresetNameError,
 * file system failures as FileError with the path in the text, and a rename that could not remove
 * the old file as PresetKeptError. Rename is a write followed by a delete, and several tests
 * depend on that order.
 */
#include "presets/preset_library.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "support/file_test_helpers.h"
#include "support/preset_names.h"

namespace tessarine {
namespace {

using filetest::Entries;
using filetest::ImmutableFile;
using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;

// Ends in a line end on purpose: text saved without one reads back with "\r\n" added, so only text
// like this compares equal after a save and a read.
const std::string kText = "<size>48</size>\r\n<layers>3</layers>\r\n";

// A program folder of its own for every test, with a preset folder that may or may not exist.
class PresetLibraryTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE can only be used in a function returning void, and on failure it leaves this
    // helper, not the test that called it. Calling it again for a folder that exists is fine, as
    // mkpath then succeeds.
    void MakePresetFolder() { ASSERT_TRUE(QDir().mkpath(folders_.Presets)); }
    void MakePresetFile(const QString& fileName, const std::string& bytes = kText) {
        MakePresetFolder();
        WriteBytes(folders_.Presets + fileName, bytes);
    }
    // Also used with names ending in ".txt", to put a folder where a preset file would be.
    void MakePresetSubfolder(const QString& name) {
        ASSERT_TRUE(QDir().mkpath(folders_.Presets + name));
    }

    // Has to stay above folders_, whose initialiser asks it for its path: members are initialised
    // in the order they are declared.
    QTemporaryDir dir_;
    DataFolder folders_ = DataFolder::At(dir_.path());
};

TEST_F(PresetLibraryTest, ListIgnoresCaseInOrderAndExtension) {
    MakePresetFile("b.txt");
    MakePresetFile("A.txt");
    MakePresetFile("c.txt");
    MakePresetFile("notes.TXT");
    MakePresetFile(".hidden.txt");
    MakePresetFile("readme.md");
    MakePresetFile("backup.txt.bak");
    MakePresetFile("txt");
    MakePresetSubfolder("old.txt");
    MakePresetSubfolder("other");

    // The extension matches in any case and is cut off once, so "notes.TXT" gives "notes". "txt"
    // has no dot and "backup.txt.bak" ends differently, so both are left out. The folder "old.txt"
    // is listed, because listing goes by name alone.
    EXPECT_EQ(ListPresetNames(folders_), (QStringList{".hidden", "A", "b", "c", "notes", "old"}));
}

// Needs a file system that tells case apart. The order among the three is left open; it only has
// to be the same on the next call, or a list on screen would jump about.
TEST_F(PresetLibraryTest, ListOfNamesEqualButForCaseKeepsBothInAFixedOrder) {
    MakePresetFile("stone.txt");
    MakePresetFile("Stone.txt");
    MakePresetFile("STONE.txt");
    const QStringList first = ListPresetNames(folders_);
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(first.count("stone"), 1);
    EXPECT_EQ(first.count("Stone"), 1);
    EXPECT_EQ(first.count("STONE"), 1);
    EXPECT_EQ(ListPresetNames(folders_), first);
}

TEST_F(PresetLibraryTest, ListOfAMissingOrEmptyFolderIsEmpty) {
    // The preset folder has not been made yet at this point. A missing folder counts as an empty
    // one and is no error, as on a first start.
    EXPECT_TRUE(ListPresetNames(folders_).isEmpty());
    EXPECT_TRUE(ListFileNames(dir_.filePath("nowhere/deeper"), ".txt").isEmpty());
    MakePresetFolder();
    EXPECT_TRUE(ListPresetNames(folders_).isEmpty());
}

TEST_F(PresetLibraryTest, OnlyAPlainFileIsAPreset) {
    MakePresetFile("brick.txt");
    MakePresetSubfolder("old.txt");

    EXPECT_TRUE(PresetFileExists(folders_, "brick"));
    EXPECT_FALSE(PresetFileExists(folders_, "old"));
    EXPECT_FALSE(PresetFileExists(folders_, "missing"));
    EXPECT_FALSE(PresetFileExists(folders_, "../brick")) << "a refused name names no preset";

    // A folder with a preset's name reads as empty text and is skipped by delete, both without an
    // exception. Callers that must tell this from an empty preset have to ask PresetFileExists.
    EXPECT_EQ(ReadPreset(folders_, "old"), "");
    DeletePreset(folders_, "old");
    EXPECT_TRUE(QFileInfo(folders_.Presets + "old.txt").isDir()) << "a folder is never deleted";
    DeletePreset(folders_, "missing");
    EXPECT_EQ(ListPresetNames(folders_), (QStringList{"brick", "old"}));
}

TEST_F(PresetLibraryTest, SaveTrimsTheNameAndCreatesTheFolderWithItsParents) {
    const DataFolder nested = DataFolder::At(dir_.filePath("a/b/program"));

    EXPECT_EQ(SavePreset(nested, "  stone\t\n", kText), "stone");
    // The NUL is added as a QChar because a string literal would end at it. Control characters are
    // trimmed from both ends along with blanks, while the space inside the name stays.
    EXPECT_EQ(SavePreset(nested, QString(QChar(u'\0')) + "\x01mossy wall\x1F ", kText),
              "mossy wall");

    EXPECT_EQ(ReadBytes(nested.Presets + "stone.txt"), kText);
    EXPECT_EQ(ListPresetNames(nested), (QStringList{"mossy wall", "stone"}));
    EXPECT_EQ(ReadPreset(nested, "stone"), kText);
}

TEST_F(PresetLibraryTest, SaveOfABlankNameWritesNothing) {
    for (const QString& name : {QString(), QString("   "), QString(" \t\r\n\x1F ")}) {
        // The empty result is how a caller learns that nothing was saved; a blank name does not
        // throw.
        EXPECT_EQ(SavePreset(folders_, name, kText), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(folders_.Presets)) << "not even the folder";
}

TEST_F(PresetLibraryTest, SaveReplacesAPresetOfTheSameName) {
    // Longer than kText, so a save that wrote over the old bytes without cutting the file would
    // leave a tail of 'x'.
    SavePreset(folders_, "stone", std::string(500, 'x'));
    SavePreset(folders_, "stone", kText);
    EXPECT_EQ(ReadBytes(folders_.Presets + "stone.txt"), kText);
    // Also shows that no temporary file is left beside the preset.
    EXPECT_EQ(Entries(folders_.Presets), QStringList{"stone.txt"});
}

TEST_F(PresetLibraryTest, NameThatIsNoPlainFileNameIsRefusedAndNothingIsTouched) {
    // Files a careless path would reach: one beside the program folder, one inside it.
    WriteBytes(dir_.filePath("evil.txt"), "outside");
    ASSERT_TRUE(QDir().mkpath(folders_.Root + "sub"));
    WriteBytes(folders_.Root + "sub/x.txt", "inside");

    struct Case {
        QString name;
        const char* reason;
        bool only_when_saving;  // a name no preset may get, though an existing file may have it
    };
    const Case cases[] = {
        {"../evil", "contains \"/\"", false},
        {"../../evil", "contains \"/\"", false},
        {"sub/x", "contains \"/\"", false},
        {"/tmp/abs", "contains \"/\"", false},
        {".", "reserved for folders", true},
        {"..", "reserved for folders", true},
        {QString("a") + QChar(u'\0') + "b", "NUL character", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            // Only the save is tried with each name in the table. It must throw before it creates
            // the preset folder, which the last check of this test relies on.
            SavePreset(folders_, c.name, kText);
            ADD_FAILURE() << "saved";
        } catch (const PresetNameError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // "." and ".." become "..txt" and "...txt" once the extension is added, which are ordinary
        // files. Reading and deleting them is therefore allowed, and the next test does so.
        if (c.only_when_saving) continue;
        EXPECT_THROW(DeletePreset(folders_, c.name), PresetNameError);
        EXPECT_THROW(ReadPreset(folders_, c.name), PresetNameError);
        // Even building the path throws, so a caller cannot get hold of a path outside the preset
        // folder by this way.
        EXPECT_THROW(PresetPath(folders_, c.name), PresetNameError);
    }
    EXPECT_EQ(ReadBytes(dir_.filePath("evil.txt")), "outside");
    EXPECT_EQ(ReadBytes(folders_.Root + "sub/x.txt"), "inside");
    EXPECT_FALSE(QFileInfo::exists(folders_.Presets));
}

TEST_F(PresetLibraryTest, ExistingFilesNamedLikeFoldersAreListedLoadedAndDeleted) {
    // "..txt" and "...txt" lie inside the preset folder; their names are "." and "..".
    ASSERT_TRUE(QDir().mkpath(folders_.Presets));
    WriteBytes(folders_.Presets + "..txt", "<size>48</size>");
    WriteBytes(folders_.Presets + "...txt", "<size>64</size>");
    EXPECT_EQ(ListPresetNames(folders_), (QStringList{".", ".."}));
    EXPECT_TRUE(PresetFileExists(folders_, "."));
    EXPECT_EQ(ReadPreset(folders_, "."), "<size>48</size>\r\n");
    EXPECT_EQ(ReadPreset(folders_, ".."), "<size>64</size>\r\n");
    // Must remove "...txt" and nothing else; the name is never used as a path without its
    // extension.
    DeletePreset(folders_, "..");
    EXPECT_EQ(ListPresetNames(folders_), QStringList{"."});
    EXPECT_TRUE(QFileInfo(folders_.Root).isDir());  // nothing above the file was touched
}

TEST_F(PresetLibraryTest, NamesThatOnlyLookOddAreSavedUnchanged) {
    // A backslash is an ordinary character in file names here, and a leading "-" or a "*" means
    // something only to a shell. "name.txt" is stored as "name.txt.txt", so the listing may cut
    // off just one extension.
    const QStringList names = {"a\\b", "..a",        "a.",      "-rf",
                               "*?",   "über stein", ".hidden", "name.txt"};
    for (const QString& name : names) {
        EXPECT_EQ(SavePreset(folders_, name, kText), name);
        EXPECT_TRUE(PresetFileExists(folders_, name)) << name.toStdString();
    }
    QStringList expected = names;
    // Both lists are sorted by the same rule because the order of the listing is not the point
    // here. No two names differ only in case, so the outcome is definite.
    expected.sort(Qt::CaseInsensitive);
    QStringList listed = ListPresetNames(folders_);
    listed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, expected);
}

TEST_F(PresetLibraryTest, LongestNameTheFileSystemTakesIsSavedAndReplaced) {
    const QString name(251, QChar('n'));  // 255 bytes with ".txt"
    ASSERT_EQ(SavePreset(folders_, name, "first"), name);
    // The second save goes over an existing file. A temporary file named by adding anything to the
    // full name would pass the 255-byte limit and fail here.
    ASSERT_EQ(SavePreset(folders_, name, kText), name);
    EXPECT_EQ(ReadPreset(folders_, name), kText);
    EXPECT_EQ(ListPresetNames(folders_), QStringList{name});
}

TEST_F(PresetLibraryTest, NameTheFileSystemRefusesFailsWithThePath) {
    // 255 characters and ".txt" make 259 bytes, four more than a file name may have. The limit is
    // left to the file system, so this is a FileError and not a PresetNameError.
    const QString name(255, QChar('n'));
    const QString path = folders_.Presets + name + ".txt";
    try {
        SavePreset(folders_, name, kText);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + path.toStdString() + ": File name too long");
    }
    EXPECT_TRUE(Entries(folders_.Presets).isEmpty()) << "nothing half-written";
}

// Reading and deleting pass over such a folder in silence, but a save has to report it: the user's
// text would otherwise be lost without a word.
TEST_F(PresetLibraryTest, FolderInTheWayOfThePresetFileFailsWithThePath) {
    MakePresetSubfolder("old.txt");
    try {
        SavePreset(folders_, "old", kText);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + (folders_.Presets + "old.txt").toStdString() +
                                ": Is a directory");
    }
    EXPECT_TRUE(QFileInfo(folders_.Presets + "old.txt").isDir());
}

TEST_F(PresetLibraryTest, PresetFolderThatCannotBeCreatedIsReported) {
    // A file where the preset folder should be, and a program folder below a file.
    WriteBytes(folders_.Root + "Presets", "a file");
    WriteBytes(dir_.filePath("plain"), "a file");
    const DataFolder belowAFile = DataFolder::At(dir_.filePath("plain/program"));

    // The first case fails on the last part of the path, which exists but is a file; the second on
    // a parent that is a file. Either way the message names the preset folder that was wanted.
    const std::pair<DataFolder, const char*> cases[] = {{folders_, "File exists"},
                                                        {belowAFile, "Not a directory"}};
    for (const auto& [folders, reason] : cases) {
        try {
            SavePreset(folders, "stone", kText);
            ADD_FAILURE() << "saved";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(),
                      "Cannot create folder " + folders.Presets.toStdString() + ": " + reason);
        }
    }
    EXPECT_EQ(ReadBytes(folders_.Root + "Presets"), "a file");
    EXPECT_EQ(ReadBytes(dir_.filePath("plain")), "a file");
}

TEST_F(PresetLibraryTest, ReadOnlyPresetFolderIsReported) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    MakePresetFolder();
    // Without write permission no entry can be added to the folder or removed from it. Read and
    // execute stay, so the folder can still be listed and its files reached.
    ASSERT_TRUE(
        QFile::setPermissions(folders_.Presets, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    try {
        SavePreset(folders_, "stone", kText);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot create file " + (folders_.Presets + "stone.txt").toStdString() +
                                ": Permission denied");
    }
    EXPECT_TRUE(Entries(folders_.Presets).isEmpty());
    QFile::setPermissions(folders_.Presets,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(PresetLibraryTest, DeleteRemovesOnlyThatPreset) {
    MakePresetFile("stone.txt");
    MakePresetFile("Stone.txt");
    DeletePreset(folders_, "stone");
    EXPECT_EQ(ListPresetNames(folders_), QStringList{"Stone"});
}

TEST_F(PresetLibraryTest, FileThatCannotBeDeletedIsReportedAndStays) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    MakePresetFile("stone.txt");
    // Deleting a file needs write permission on its folder, not on the file, so it is the folder
    // that is locked.
    ASSERT_TRUE(
        QFile::setPermissions(folders_.Presets, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    try {
        DeletePreset(folders_, "stone");
        ADD_FAILURE() << "deleted";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Cannot delete file " + (folders_.Presets + "stone.txt").toStdString() +
                                ": Permission denied");
    }
    EXPECT_EQ(ListPresetNames(folders_), QStringList{"stone"});
    // Given back so that QTemporaryDir can delete the file in this folder when the test ends.
    QFile::setPermissions(folders_.Presets,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// -- Rename and Duplicate ------------------------------------------------------------------

TEST_F(PresetLibraryTest, DuplicateAndRenameWriteTheBytesUnderTheTrimmedName) {
    struct Case {
        bool rename;
        QStringList after;
    };
    for (const Case& c : {Case{false, {"new stone", "stone"}}, Case{true, {"new stone"}}}) {
        // Clears what the duplicate pass left. Otherwise the rename would find "new stone" already
        // there and the listing would prove less.
        QDir(folders_.Presets).removeRecursively();
        // Copied as it is: no line end added, no NUL byte dropped.
        MakePresetFile("stone.txt", std::string("not even\n a preset\0!", 20));
        const PresetCopy copy = c.rename ? RenamePreset(folders_, "stone", " \tnew stone\n")
                                         : DuplicatePreset(folders_, "stone", " \tnew stone\n");
        EXPECT_EQ(copy.Name, "new stone");
        // Link is filled only when a link stood at the new name and was replaced.
        EXPECT_FALSE(copy.Link);
        EXPECT_EQ(ListPresetNames(folders_), c.after) << c.rename;
        // The length 20 is passed because a string built from the literal alone would stop at the
        // NUL, after 18 bytes.
        EXPECT_EQ(ReadBytes(folders_.Presets + "new stone.txt"),
                  std::string("not even\n a preset\0!", 20));
    }
}

TEST_F(PresetLibraryTest, NameThatChangesNothingTouchesNothing) {
    // A blank name, and the preset's own name: nothing to write, and above all nothing to
    // delete after writing.
    MakePresetFile("stone.txt");
    // Compared at the end, since writing the same bytes again would not show in the content.
    const QDateTime written = QFileInfo(folders_.Presets + "stone.txt").lastModified();
    struct Case {
        const char* entered;
        const char* result;
    };
    for (const Case& c :
         {Case{"", ""}, Case{" \t ", ""}, Case{"stone", "stone"}, Case{"  stone ", "stone"}}) {
        EXPECT_EQ(DuplicatePreset(folders_, "stone", c.entered).Name, c.result) << c.entered;
        // A rename that wrote "stone" and then deleted "stone" would lose the preset, so equal
        // names have to be caught after trimming and before any write.
        EXPECT_EQ(RenamePreset(folders_, "stone", c.entered).Name, c.result) << c.entered;
        EXPECT_EQ(Entries(folders_.Presets), QStringList{"stone.txt"}) << c.entered;
        EXPECT_EQ(ReadBytes(folders_.Presets + "stone.txt"), kText);
    }
    EXPECT_EQ(QFileInfo(folders_.Presets + "stone.txt").lastModified(), written);
}

TEST_F(PresetLibraryTest, RenameThatOnlyChangesCaseMakesTheOtherPresetOnThisFileSystem) {
    // Here names that differ in case are two files, as Save treats them: the renamed preset
    // replaces its namesake, or is written beside nothing.
    MakePresetFile("stone.txt", "lower");
    EXPECT_EQ(RenamePreset(folders_, "stone", "Stone").Name, "Stone");
    EXPECT_EQ(Entries(folders_.Presets), QStringList{"Stone.txt"});
    EXPECT_EQ(ReadBytes(folders_.Presets + "Stone.txt"), "lower");

    MakePresetFile("STONE.txt", "upper");
    EXPECT_FALSE(SamePresetFile(folders_, "Stone", "STONE"));
    // "Stone" holds "lower" from the step above, so reading "upper" afterwards shows that the
    // existing file was replaced.
    EXPECT_EQ(RenamePreset(folders_, "STONE", "Stone").Name, "Stone");
    EXPECT_EQ(Entries(folders_.Presets), QStringList{"Stone.txt"});
    EXPECT_EQ(ReadBytes(folders_.Presets + "Stone.txt"), "upper");
}

TEST_F(PresetLibraryTest, HardLinkedNamesAreTwoPresets) {
    MakePresetFile("stone.txt");
    ASSERT_EQ(::link(QFile::encodeName(folders_.Presets + "stone.txt").constData(),
                     QFile::encodeName(folders_.Presets + "twin.txt").constData()),
              0);
    EXPECT_TRUE(SamePresetFile(folders_, "stone", "stone"));
    // Two names for one file on disk still count as two presets: the comparison goes by name, not
    // by the file behind it. If it went by the file, the rename below would be taken for no change
    // and "stone" would stay.
    EXPECT_FALSE(SamePresetFile(folders_, "stone", "twin"));
    // A plain POSIX rename() between two links to the same file does nothing and reports success,
    // which would leave both names. Here the old name has to go.
    EXPECT_EQ(RenamePreset(folders_, "stone", "twin").Name, "twin");
    EXPECT_EQ(Entries(folders_.Presets), QStringList{"twin.txt"});
    EXPECT_EQ(ReadBytes(folders_.Presets + "twin.txt"), kText);
}

TEST_F(PresetLibraryTest, RenameAndDuplicateRefuseWhatSaveRefuses) {
    MakePresetFile("stone.txt");
    for (const QString& bad :
         {QString("a/b"), QString("."), QString(" .. "), QString("x") + QChar(u'\0') + "y"}) {
        EXPECT_THROW(DuplicatePreset(folders_, "stone", bad), PresetNameError);
        EXPECT_THROW(RenamePreset(folders_, "stone", bad), PresetNameError);
        EXPECT_EQ(Entries(folders_.Presets), QStringList{"stone.txt"});
    }
}

TEST_F(PresetLibraryTest, ALinkAtTheNewNameIsReplacedNotFollowed) {
    MakePresetFile("stone.txt");
    const QString target = dir_.filePath("elsewhere.txt");
    WriteBytes(target, "keep me");
    for (bool rename : {false, true}) {
        // The pass before left a plain file under this name, and QFile::link does not overwrite an
        // existing entry.
        QFile::remove(folders_.Presets + "link.txt");
        // A rename uses up "stone", so it is made again when missing and the passes do not depend
        // on their order.
        if (!QFileInfo::exists(folders_.Presets + "stone.txt")) MakePresetFile("stone.txt");
        ASSERT_TRUE(QFile::link(target, folders_.Presets + "link.txt"));
        const PresetCopy copy = rename ? RenamePreset(folders_, "stone", "link")
                                       : DuplicatePreset(folders_, "stone", "link");
        // An ASSERT, as the next lines reach through Link, which must not be done when it is
        // empty.
        ASSERT_TRUE(copy.Link) << rename;
        EXPECT_EQ(copy.Link->Path, folders_.Presets + "link.txt");
        EXPECT_EQ(copy.Link->Target, target);
        EXPECT_FALSE(QFileInfo(folders_.Presets + "link.txt").isSymLink());
        EXPECT_EQ(ReadBytes(folders_.Presets + "link.txt"), kText);
        EXPECT_EQ(ReadBytes(target), "keep me");
        EXPECT_EQ(QFileInfo::exists(folders_.Presets + "stone.txt"), !rename);
    }
}

TEST_F(PresetLibraryTest, APresetThatVanishedIsReportedAndNothingIsWritten) {
    MakePresetFolder();
    for (bool rename : {false, true}) {
        try {
            // Both calls must give the same message, which names the missing preset and its folder
            // and not the new name.
            rename ? RenamePreset(folders_, "gone", "new")
                   : DuplicatePreset(folders_, "gone", "new");
            ADD_FAILURE() << "copied";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "The preset \"gone\" is no longer in " +
                                    QDir::toNativeSeparators(folders_.Presets).toStdString());
        }
    }
    // The source has to be found before the target is created, or an empty "new.txt" would be left
    // here.
    EXPECT_TRUE(Entries(folders_.Presets).isEmpty());
}

TEST_F(PresetLibraryTest, RenameWhoseOldFileStaysKeepsBothAndSaysSo) {
    MakePresetFile("stone.txt");
    // An immutable file can be read but not deleted, so the rename gets through its write and
    // fails at its delete. Folder permissions could not show this, as they would stop the write
    // first.
    ImmutableFile fixed(folders_.Presets + "stone.txt");
    if (!fixed.Set()) GTEST_SKIP() << "no immutable flag on this file system";
    try {
        RenamePreset(folders_, "stone", "slate");
        ADD_FAILURE() << "renamed";
    } catch (const PresetKeptError& e) {
        // The new preset exists in spite of the exception, and NewName lets the caller go on with
        // it.
        EXPECT_EQ(e.NewName(), "slate");
        EXPECT_EQ(e.what(),
                  "The preset was written as \"slate\", and \"stone\" is kept as well: "
                  "Cannot delete file " +
                      (folders_.Presets + "stone.txt").toStdString() + ": Operation not permitted");
    }
    EXPECT_EQ(ListPresetNames(folders_), (QStringList{"slate", "stone"}));
    EXPECT_EQ(ReadBytes(folders_.Presets + "slate.txt"), kText);
    EXPECT_EQ(ReadBytes(folders_.Presets + "stone.txt"), kText);
}

TEST_F(PresetLibraryTest, RenameIntoAReadOnlyFolderLeavesThePreset) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    MakePresetFile("stone.txt");
    ASSERT_TRUE(
        QFile::setPermissions(folders_.Presets, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The write of the new file fails first, so the delete of "stone" is never reached and the
    // preset survives.
    EXPECT_THROW(RenamePreset(folders_, "stone", "slate"), FileError);
    EXPECT_THROW(DuplicatePreset(folders_, "stone", "slate"), FileError);
    EXPECT_EQ(ListPresetNames(folders_), QStringList{"stone"});
    QFile::setPermissions(folders_.Presets,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tessarine
