// What the next writer into a folder makes of what a killed one left there: a journal of
// renames, temporary files of processes that ended, and the folder's lock.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/atomic_write.h"
#include "io/file_error.h"
#include "io/folder_lock.h"
#include "io/set_journal.h"
#include "io/temporary_file.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::Entries;
using filetest::ReadBytes;
using filetest::WriteBytes;

// The number of a process that has ended.
pid_t EndedProcess() {
    // The child leaves by _exit, which runs none of the exit handlers and flushes none of the
    // buffers it copied from the test program. waitpid then reaps it, so its number is not held by
    // a zombie.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Owner 4321 with random a1 gives the prefix, 4321-a1 and the suffix. The number has to be whole
// digits before a dash: the names without one further down are left alone by the cleaning.
QByteArray TemporaryName(pid_t owner, const char* random) {
    return kTemporaryPrefix + QByteArray::number(owner) + "-" + random + kTemporarySuffix;
}

// Each test starts in a temporary folder of its own with an old set of three files, each holding
// "old " and its name, so one read tells which set a file belongs to. Two tests call SetUp again
// between cases to put the old bytes back; that rewrites these three and clears nothing else.
class SetJournal : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"A.png", "B.tmx", "C.tsx"})
            WriteBytes(Path(name), std::string("old ") + name);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Maps the names Entries lists to their bytes, so one comparison catches a stray journal or
    // temporary file as well as a changed file.
    std::map<QString, std::string> Contents() const {
        std::map<QString, std::string> contents;
        for (const QString& name : Entries(dir_.path()))
            contents[name] = ReadBytes(Path(name));
        return contents;
    }

    QTemporaryDir dir_;
    const pid_t ended_ = EndedProcess();
};

TEST_F(SetJournal, TheNextWriterFinishesAKilledSetOrLeavesTheOldOneNeverAMix) {
    const std::vector<JournalEntry> entries = {{TemporaryName(ended_, "a1"), "A.png"},
                                               {TemporaryName(ended_, "b2"), "B.tmx"},
                                               {TemporaryName(ended_, "c3"), "C.tsx"}};
    const std::map<QString, std::string> old_set = {
        {"A.png", "old A.png"}, {"B.tmx", "old B.tmx"}, {"C.tsx", "old C.tsx"}};
    const std::map<QString, std::string> new_set = {
        {"A.png", "new A.png"}, {"B.tmx", "new B.tmx"}, {"C.tsx", "new C.tsx"}};
    struct Case {
        const char* what;
        std::vector<bool> renamed;         // which renames the killed writer made
        std::vector<bool> temporary_left;  // which temporary files are still there
        std::map<QString, std::string> after;
    };
    const Case cases[] = {
        {"killed before the first rename", {false, false, false}, {true, true, true}, new_set},
        {"killed after the first rename", {true, false, false}, {false, true, true}, new_set},
        {"killed after the second rename", {true, true, false}, {false, false, true}, new_set},
        {"killed before the journal was removed",
         {true, true, true},
         {false, false, false},
         new_set},
        // Someone else removed a file the set needs: it cannot be finished.
        {"a temporary file missing after one that is there",
         {false, false, false},
         {true, false, true},
         old_set},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Builds the folder as the writer would have left it: a rename made shows as new bytes at
        // the final name and no temporary file. Renames follow the journal's order, so a kill
        // leaves temporary files missing from the front only, as in {false, true, true}. In {true,
        // false, true} the second is gone while B.tmx is still old, so the new set can no longer
        // be completed.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const QString final_name = QString::fromLatin1(entries[i].Final);
            if (c.renamed[i]) WriteBytes(Path(final_name), "new " + final_name.toStdString());
            if (c.temporary_left[i]) {
                WriteBytes(Path(QString::fromLatin1(entries[i].Temporary)),
                           "new " + final_name.toStdString());
            }
        }
        WriteJournal(dir_.path(), entries);
        ASSERT_TRUE(Entries(dir_.path()).contains(kJournalName));
        FinishInterruptedSet(dir_.path());
        // The expected maps hold three names, so the journal and the temporary files it listed
        // must be gone too, even where the old set is kept.
        EXPECT_EQ(Contents(), c.after);
    }
}

TEST_F(SetJournal, AJournalThatIsNoneOfOursRenamesNothing) {
    WriteBytes(Path("outside"), "kept");
    const QString temporary = QString::fromLatin1(TemporaryName(ended_, "x9"));
    WriteBytes(Path(temporary), "planted");
    const std::string cases[] = {
        "not a journal at all\n",
        // Unfinished: the last line is missing.
        "Tessarine set journal 1\n" + temporary.toStdString() + "\tA.png\n",
        // A name outside the folder, and a temporary name that is none of ours.
        "Tessarine set journal 1\n" + temporary.toStdString() + "\t../outside\nend\n",
        "Tessarine set journal 1\nB.tmx\tA.png\nend\n",
    };
    for (const std::string& journal : cases) {
        SCOPED_TRACE(journal);
        WriteBytes(Path(kJournalName), journal);
        FinishInterruptedSet(dir_.path());
        // A refused journal has to give up its name, yet may stay under another, so the files are
        // checked one by one and not as whole contents. The planted file must stay although the
        // process in its name has ended.
        EXPECT_FALSE(Entries(dir_.path()).contains(kJournalName));
        EXPECT_EQ(ReadBytes(Path("A.png")), "old A.png");
        EXPECT_EQ(ReadBytes(Path("B.tmx")), "old B.tmx");
        EXPECT_EQ(ReadBytes(Path("outside")), "kept");
        EXPECT_EQ(ReadBytes(Path(temporary)), "planted");
    }
}

TEST_F(SetJournal, ACraftedJournalRenamesOnlyOverTheFilesOfAnExportAndSaysWhatItIgnored) {
    // What an export writes here; notes.txt is the user's own.
    const OurFileName ours = [](const QByteArray& name) {
        // D.png is a name an export may write but SetUp does not make, so a case can put a link or
        // a folder there and be refused for what stands at the name, not for the name itself.
        return name == "A.png" || name == "B.tmx" || name == "C.tsx" || name == "D.png";
    };
    const QByteArray planted = TemporaryName(ended_, "p1");
    const QByteArray good = TemporaryName(ended_, "g1");
    const struct {
        const char* what;
        std::string line;          // a line of the journal beside a good rename to A.png
        const char* named;         // what the notice names
        // A line with a bad name is skipped and the rest of the set still goes in. A good name
        // with a link or a folder on it stops the whole set, so A.png must keep its old bytes.
        bool rolled_back = false;  // the set cannot be finished, so the good rename is undone
        std::function<void(const QString&)> setup = {};
    } cases[] = {
        {"a file of the user's", planted.toStdString() + "\tnotes.txt\t0", "notes.txt"},
        {"a name outside the folder", planted.toStdString() + "\t../outside\t0", "../outside"},
        {"a temporary name that is none of ours", "B.tmx\tC.tsx\t0", "C.tsx"},
        {"a second rename to the same name", planted.toStdString() + "\tA.png\t0", "A.png"},
        {"no line of a journal", "rm -rf /", "rm -rf /"},
        {"a link it did not make", planted.toStdString() + "\tD.png\t0", "a link stands there",
         true,
         [](const QString& folder) {
             ASSERT_TRUE(QFile::link(folder + "/outside", folder + "/D.png"));
         }},
        {"a folder at the name", planted.toStdString() + "\tD.png\t0", "no plain file stands there",
         true, [](const QString& folder) { ASSERT_TRUE(QDir(folder).mkdir("D.png")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp rewrites just its three files, so the planted file, link or folder of the last
        // case would stay and spoil the next. The folder is made again at the same path, which
        // dir_ goes on naming.
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        SetUp();
        WriteBytes(Path("notes.txt"), "the user's notes");
        WriteBytes(Path("outside"), "kept");
        WriteBytes(Path(planted), "planted");
        WriteBytes(Path(good), "new A.png");
        if (c.setup) c.setup(dir_.path());
        // Taken after the setup and before the journal is written, so the comparison also demands
        // that the journal is gone. The good temporary file leaves either way, renamed over A.png
        // or removed when the set is rolled back; the planted one has to stay in each case.
        std::map<QString, std::string> expected = Contents();
        expected.erase(QString::fromLatin1(good));
        if (!c.rolled_back) expected["A.png"] = "new A.png";
        WriteBytes(Path(kJournalName), "Tessarine set journal 2\n" + good.toStdString() +
                                           "\tA.png\t0\n" + c.line + "\nend\n");

        const InterruptedSet found = FinishInterruptedSet(dir_.path(), ours);
        EXPECT_EQ(Contents(), expected) << "the good rename made, nothing else touched";
        ASSERT_EQ(found.Notices.size(), 1) << found.Notices.join('\n').toStdString();
        EXPECT_TRUE(found.Notices[0].contains(QString::fromLatin1(c.named)))
            << found.Notices[0].toStdString();
        EXPECT_FALSE(found.Notices[0].contains('\n'));
    }
}

TEST_F(SetJournal, AJournalThatCannotBeReadIsSetAsideAndNamedOnOneLine) {
    const QString journal = Path(kJournalName);
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"larger than a journal can be",
         [&] { WriteBytes(journal, "Tessarine set journal 2\n" + std::string(2 << 20, 'x')); },
         "larger than a journal can be"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(journal)); }, "a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0644), 0); },
         "no plain file"},
        {"a link", [&] { ASSERT_TRUE(QFile::link(Path("A.png"), journal)); }, "a symbolic link"},
        {"no journal of ours", [&] { WriteBytes(journal, "\x89PNG\r\n\x1a\n"); },
         "no journal of ours"},
        {"unfinished", [&] { WriteBytes(journal, "Tessarine set journal 2\n"); },
         "no journal of ours"},
    };
    int set_aside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::map<QString, std::string> others = {
            {"A.png", "old A.png"}, {"B.tmx", "old B.tmx"}, {"C.tsx", "old C.tsx"}};
        const InterruptedSet found = FinishInterruptedSet(dir_.path());
        ++set_aside;
        // The folder is not cleared between cases, so the journals set aside pile up and each
        // needs a free name: the first takes the plain name, the second ends in -2, the sixth in
        // -6.
        const QString aside = QString(kSetAsideJournalName) +
                              (set_aside == 1 ? QString() : QStringLiteral("-%1").arg(set_aside));
        const QStringList left = Entries(dir_.path());
        EXPECT_FALSE(left.contains(kJournalName)) << "the folder is free again";
        EXPECT_TRUE(left.contains(aside)) << left.join(' ').toStdString();
        // For the case of a link these also show that the link itself was moved and not followed:
        // A.png, its target, keeps its name and bytes.
        for (const auto& [name, bytes] : others)
            EXPECT_EQ(ReadBytes(Path(name)), bytes);
        ASSERT_EQ(found.Notices.size(), 1);
        EXPECT_TRUE(found.Notices[0].contains(c.reason) && found.Notices[0].contains(aside) &&
                    !found.Notices[0].contains('\n'))
            << found.Notices[0].toStdString();
        EXPECT_TRUE(found.NewNames.isEmpty() && found.OldNames.isEmpty());
    }
    // Once set aside, the next set goes in as ever.
    WriteSetIntoFolder(dir_.path(), {{"A.png", "new", {}}}, {}, std::chrono::milliseconds(0));
    EXPECT_EQ(ReadBytes(Path("A.png")), "new");
}

TEST_F(SetJournal, OnlyTheTemporaryFilesNoWriterHoldsAreRemoved) {
    const struct {
        QByteArray name;
        bool locked;  // a writer holds the file's lock
        bool removed;
    } cases[] = {
        {TemporaryName(ended_, "k1"), false, true},
        {TemporaryName(::getpid(), "k2"), true, false},  // still being written
        // A process of that number runs here, but holds no lock: the number is another
        // namespace's, or was given to another process since.
        {TemporaryName(::getppid(), "k3"), false, true},
        // A writer whose number does not run here holds it: one in another namespace.
        {TemporaryName(ended_, "k7"), true, false},
        {".tessarine-k4.tmp", false, false},  // no process in the name
        {".tessarine-12x-k5.tmp", false, false},
        {"notes.tmp", false, false},
    };
    // Keeps the locks until the test ends, since the cleaning must meet them held; a HeldLock
    // local to the loop body would let go after its turn.
    std::vector<std::unique_ptr<filetest::HeldLock>> locks;
    for (const auto& c : cases) {
        WriteBytes(Path(QString::fromLatin1(c.name)), "x");
        if (c.locked) locks.push_back(std::make_unique<filetest::HeldLock>(Path(c.name)));
    }
    // A folder of a temporary file's name is nobody's file.
    const QByteArray folder_name = TemporaryName(ended_, "k6");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QString::fromLatin1(folder_name)));

    // What decides is the lock on each file, not whether the number in its name is running: k3
    // names a live process and goes, k7 an ended one and stays.
    RemoveTemporaryFilesOfEndedProcesses(QFile::encodeName(dir_.path()));
    const QStringList left = Entries(dir_.path());
    for (const auto& c : cases)
        EXPECT_EQ(left.contains(QString::fromLatin1(c.name)), !c.removed) << c.name.constData();
    EXPECT_TRUE(left.contains(QString::fromLatin1(folder_name)));
}

TEST_F(SetJournal, AFolderAnotherWriterHoldsIsWaitedForThenRefusedWithNothingReplaced) {
    const std::map<QString, std::string> before = Contents();
    // Held by this same process, so no second program is needed: two locks on one folder shut each
    // other out even here.
    const FolderLock other(dir_.path(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.Held());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(
        WriteSetIntoFolder(dir_.path(), {{"A.png", "new", {}}}, {}, std::chrono::milliseconds(200)),
        FolderBusyError);
    // Only a lower bound: it proves the writer did not give up early, while a slow machine can
    // stretch the wait without failing the test. The steady clock does not jump when the system
    // time is set.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(Contents(), before) << "no file replaced, no temporary file left";
}

TEST_F(SetJournal, AWaitForAHeldFolderTellsItsCallerAndEndsWhenCancelled) {
    const std::map<QString, std::string> before = Contents();
    // Another program's lock, as flock(1) takes it.
    const int other = ::open(QFile::encodeName(dir_.path()).constData(), O_RDONLY | O_DIRECTORY);
    // LOCK_NB makes the call fail at once instead of hanging the test if the folder is already
    // locked. The lock is taken without FolderLock, so HeldByOurWriter has to answer false.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_FALSE(FolderLock::HeldByOurWriter(dir_.path()));
    QStringList notices;
    int asked = 0;
    SetWriteControl control;
    control.Notice = [&](const QString& notice) { notices << notice; };
    // Cancelled once the waiter has said that it waits, as a window's Cancel would be.
    control.Cancelled = [&] {
        // The answer stays false until the first notice is in, then turns true. A count above 1
        // thus shows that the waiter asks again while it waits and does not settle for one answer
        // at the start.
        ++asked;
        return !notices.isEmpty();
    };
    // Ten minutes is far longer than the test should run, so the cancel and not the limit has to
    // end the wait. The expected notice below is built from the same limit.
    EXPECT_THROW(WriteSetIntoFolder(dir_.path(), {{"A.png", "new", {}}}, {},
                                    std::chrono::minutes(10), control),
                 WriteCancelledError);
    EXPECT_GT(asked, 1);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], HeldByAnotherProgramNotice(dir_.path(), std::chrono::minutes(10)));
    EXPECT_EQ(Contents(), before) << "no file replaced, no temporary file left";
    ::close(other);
    const FolderLock ours(dir_.path(), std::chrono::milliseconds(0));
    EXPECT_TRUE(FolderLock::HeldByOurWriter(dir_.path())) << "a writer of ours is known as one";
}

TEST_F(SetJournal, ATemporaryFileRemovedUnderItsWriterIsSaidSoAndTheOldSetStays) {
    const std::map<QString, std::string> before = Contents();
    QString removed;
    // Someone else removes the first file's temporary file just before the renames.
    const auto remove_one = [&] {
        // The lambda must return void, since ASSERT_TRUE leaves by a bare return. The path is kept
        // before the removal because the expected message quotes it.
        for (const QString& name : Entries(dir_.path())) {
            if (name.startsWith(kTemporaryPrefix)) {
                removed = Path(name);
                ASSERT_TRUE(QFile::remove(removed));
                return;
            }
        }
    };
    try {
        WriteSetIntoFolder(dir_.path(), {{"A.png", "new A", {}}}, remove_one,
                           std::chrono::milliseconds(0));
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + Path("A.png").toStdString() +
                                             ": its temporary file " + removed.toStdString() +
                                             " was removed by another program");
    }
    // The next writer finds the journal, cannot finish it, and leaves the old set.
    const InterruptedSet found = FinishInterruptedSet(dir_.path());
    // Equal to the state before the write, so this journal is gone and not set aside under another
    // name: it could be read, only not finished.
    EXPECT_EQ(Contents(), before);
    ASSERT_EQ(found.Notices.size(), 1);
    EXPECT_TRUE(found.Notices[0].contains("A.png (its new file was removed)"))
        << found.Notices[0].toStdString();
}

TEST_F(SetJournal, AFolderLockIsFreeOnceItsHolderLetsGo) {
    {
        const FolderLock first(dir_.path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(FolderLock(dir_.path(), std::chrono::milliseconds(0)).Held());
    }
    // The first holder died with the block. This temporary dies with its own statement, which
    // matters: the write below has no time to wait for the folder's lock and would be refused if
    // it were still held.
    EXPECT_TRUE(FolderLock(dir_.path(), std::chrono::milliseconds(0)).Held());
    WriteSetIntoFolder(dir_.path(), {{"A.png", "new", {}}}, {}, std::chrono::milliseconds(0));
    EXPECT_EQ(ReadBytes(Path("A.png")), "new");
    EXPECT_FALSE(Entries(dir_.path()).contains(kJournalName));
}

}  // namespace
}  // namespace tessarine
