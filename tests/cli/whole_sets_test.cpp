// Exports into one folder that meet, and exports killed while they put their files in place:
// the folder holds one run's set, whole, and no file of a run that ended is left behind. The
// real program runs, as scripts and CI jobs run it.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "io/set_journal.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using Files = std::map<QString, QByteArray>;

class WholeSets : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    static Files FilesIn(const QString& folder) {
        Files files;
        for (const QString& name : filetest::Entries(folder)) {
            QFile file(folder + "/" + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            files[name] = file.readAll();
        }
        return files;
    }

    // The sanitizers' leak check cannot work under ptrace and fails the run at its exit; a
    // traced run is checked for what it leaves, the others for leaks.
    static QProcessEnvironment TracedEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        return env;
    }

    // Runs the program to its end; its exit status, -1 when it did not end normally.
    static int Run(const QString& program, const QStringList& args, QString* err = nullptr,
                   bool traced = false) {
        QProcess process;
        if (traced) process.setProcessEnvironment(TracedEnvironment());
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(120000));
        if (err) *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // One run's set, exported alone into a folder of its own.
    Files Reference(const QStringList& args, const QString& name) {
        QString err;
        EXPECT_EQ(Run(TESSARINE_RENDER_PATH, args + QStringList{"--out", Path(name)}, &err), 0)
            << err.toStdString();
        return FilesIn(Path(name));
    }

    // The program under strace, which makes `inject` happen to it (a kill, a delay).
    static QStringList Traced(const QString& trace, const QString& inject,
                              const QStringList& args) {
        return QStringList{"-f", "-o",   "/dev/null",          "-e", "trace=" + trace,
                           "-e", inject, TESSARINE_RENDER_PATH} +
               args;
    }

    static QString Strace() {
        const QString strace = QStandardPaths::findExecutable("strace");
        if (strace.isEmpty() || Run(strace, {"-o", "/dev/null", "true"}) != 0) return {};
        return strace;
    }

    // The renames a killed export's journal lists: each temporary name and its final name.
    static std::vector<std::pair<QString, QString>> JournalOf(const QString& folder) {
        QFile file(folder + "/" + kJournalName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<std::pair<QString, QString>> renames;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 3) renames.emplace_back(fields[0], fields[1]);
        }
        return renames;
    }

    QTemporaryDir dir_;
};

QStringList SeedArgs(int seed, const QStringList& rest) {
    return QStringList{"--seed", QString::number(seed)} + rest;
}

TEST_F(WholeSets, ExportsStartedTogetherIntoOneFolderLeaveTheWholeSetOfOneOfThem) {
    // Every kind of file, from small tiles: the runs are short, so that many rounds fit, and
    // end close together, so that their renames meet.
    filetest::WriteBytes(Path("small.txt"), "<size>16</size>\r\n");
    const QStringList formats = {
        "--preset",        Path("small.txt"), "--tileset", "--variants", "4",
        "--godot",         "--godot4",        "--ldtk",    "--dungeon",  "32x32",
        "--dungeon-image", "--preview",       "--format",  "png"};
    constexpr int kRuns = 8;
    std::vector<Files> references;
    for (int seed = 1; seed <= kRuns; ++seed)
        references.push_back(Reference(SeedArgs(seed, formats), "ref" + QString::number(seed)));
    for (int seed = 1; seed < kRuns; ++seed) {
        ASSERT_EQ(references[seed].size(), references[0].size());
        ASSERT_NE(references[seed].at("Dungeon.png"), references[0].at("Dungeon.png"));
    }

    const QString shared = Path("shared");
    const QString busy = "tessarine-render: Another export is writing into " + shared + "\n";
    std::set<int> winners;
    constexpr int kRounds = 150;  // without the lock, 2 rounds in 100 mixed their sets
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int seed = 1; seed <= kRuns; ++seed) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(TESSARINE_RENDER_PATH,
                               SeedArgs(seed, formats + QStringList{"--out", shared}));
        }
        for (auto& run : runs) {
            ASSERT_TRUE(run->waitForFinished(120000));
            const QString err = QString::fromUtf8(run->readAllStandardError());
            // Waiting too long for the others is the one failure allowed, and it says so.
            EXPECT_TRUE((run->exitCode() == 0 && err.isEmpty()) ||
                        (run->exitCode() == 1 && err == busy))
                << run->exitCode() << " " << err.toStdString();
        }
        // The seeds whose set every file of the folder is: some files are the same for all.
        const Files now = FilesIn(shared);
        ASSERT_EQ(now.size(), references[0].size()) << "a file more or less than one set";
        std::set<int> seeds;
        for (int seed = 1; seed <= kRuns; ++seed)
            seeds.insert(seed);
        for (const auto& [name, bytes] : now) {
            for (int seed = 1; seed <= kRuns; ++seed) {
                const auto it = references[seed - 1].find(name);
                if (it == references[seed - 1].end() || it->second != bytes) seeds.erase(seed);
            }
        }
        EXPECT_FALSE(seeds.empty()) << "a mixed set";
        if (!seeds.empty()) winners.insert(*seeds.begin());
    }
    EXPECT_GT(winners.size(), 1u) << "the runs never raced: one seed won every round";
}

TEST_F(WholeSets, AnExportKilledAtEachRenameEndsAsTheOldSetOrTheNewOneOnceTheNextExportRan) {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh)";
    if (Run(strace, {"-o", "/dev/null", "true"}) != 0) GTEST_SKIP() << "ptrace is not allowed";

    const QStringList set = {"--tileset", "--automap-rules", "--preview", "--format", "png"};
    const Files old_set = Reference(SeedArgs(1, set), "old");
    const Files new_set = Reference(SeedArgs(2, set), "new");
    // The next export writes only the tiles, so the rest still shows what the killed one left.
    const QStringList tiles = {"--format", "png"};
    const Files next_tiles = Reference(SeedArgs(3, tiles), "next");
    ASSERT_EQ(next_tiles.size(), 3u);
    const int renames = static_cast<int>(new_set.size()) + 1;  // the journal's, then the files'

    const QString folder = Path("out");
    for (int kill_at = 1; kill_at <= renames + 1; ++kill_at) {
        SCOPED_TRACE("killed at rename " + std::to_string(kill_at));
        QDir(folder).removeRecursively();
        ASSERT_EQ(Run(TESSARINE_RENDER_PATH, SeedArgs(1, set + QStringList{"--out", folder})), 0);

        const QString inject = "inject=rename:signal=KILL:when=" + QString::number(kill_at);
        const int status = Run(strace,
                               QStringList{"-f", "-o", "/dev/null", "-e", "trace=rename", "-e",
                                           inject, TESSARINE_RENDER_PATH} +
                                   SeedArgs(2, set + QStringList{"--out", folder}),
                               nullptr, true);
        const QStringList left = filetest::Entries(folder);
        if (kill_at <= renames) {
            EXPECT_EQ(status, -1) << "not killed";
            EXPECT_FALSE(left.filter(".tessarine-").isEmpty()) << "nothing left to mend";
            EXPECT_EQ(left.contains(kJournalName), kill_at > 1) << left.join(' ').toStdString();
        } else {
            EXPECT_EQ(status, 0) << "fewer renames than counted";
        }

        QString err;
        ASSERT_EQ(
            Run(TESSARINE_RENDER_PATH, SeedArgs(3, tiles + QStringList{"--out", folder}), &err), 0)
            << err.toStdString();
        const Files now = FilesIn(folder);
        // Before the journal was in place the old set stays; after, it is finished.
        const Files& expected = kill_at == 1 ? old_set : new_set;
        ASSERT_EQ(now.size(), expected.size()) << filetest::Entries(folder).join(' ').toStdString();
        for (const auto& [name, bytes] : now) {
            const Files& source = next_tiles.count(name) ? next_tiles : expected;
            ASSERT_EQ(source.count(name), 1u) << name.toStdString();
            EXPECT_TRUE(bytes == source.at(name)) << name.toStdString();
        }
    }
}

TEST_F(WholeSets, AnExportInAnotherPidNamespaceLeavesARunningExportsFilesAlone) {
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty() || Run(unshare, {"-pf", "--mount-proc", "true"}) != 0)
        GTEST_SKIP() << "no new PID namespace can be made here (unshare -pf needs root)";
    const QString strace = Strace();
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed, or ptrace is not allowed";

    const QStringList set = {"--tileset", "--godot",         "--godot4",  "--ldtk",   "--dungeon",
                             "32x32",     "--dungeon-image", "--preview", "--format", "png"};
    const Files expected = Reference(SeedArgs(5, set), "ref5");
    const QString folder = Path("out");
    ASSERT_EQ(Run(TESSARINE_RENDER_PATH, SeedArgs(1, set + QStringList{"--out", folder})), 0);

    // The export held still after its third file is written (a delay on its fsync), its first
    // temporary files in the folder, while one in another namespace cleans the folder: there
    // the process numbers in their names name no process at all.
    QProcess victim;
    victim.setProcessEnvironment(TracedEnvironment());
    victim.start(strace, Traced("fsync", "inject=fsync:delay_enter=3000000:when=3",
                                SeedArgs(5, set + QStringList{"--out", folder})));
    ASSERT_TRUE(victim.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (filetest::Entries(folder).filter(".tessarine-").size() < 3 && waited.elapsed() < 20000)
        QThread::msleep(10);
    ASSERT_GE(filetest::Entries(folder).filter(".tessarine-").size(), 3)
        << "the export never got to its third file";
    QString err;
    EXPECT_EQ(Run(unshare,
                  {"-pf", "--mount-proc", TESSARINE_RENDER_PATH, "--seed", "9", "--format", "png",
                   "--out", folder},
                  &err),
              0)
        << err.toStdString();
    ASSERT_TRUE(victim.waitForFinished(120000));
    EXPECT_EQ(victim.exitCode(), 0) << victim.readAllStandardError().toStdString();
    EXPECT_TRUE(FilesIn(folder) == expected) << "the set of the export that ran last, whole";
}

TEST_F(WholeSets, AKilledSetWhoseTemporaryFileWasRemovedIsNamedFileByFileOrRolledBack) {
    const QString strace = Strace();
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed, or ptrace is not allowed";
    // The room scattered by the seed: the maps too differ between the sets.
    const QStringList set = {"--tileset",       "--variants", "3",        "--room", "8x8",
                             "--automap-rules", "--preview",  "--format", "png"};
    const Files old_set = Reference(SeedArgs(1, set), "old");
    const Files new_set = Reference(SeedArgs(2, set), "new");
    const QStringList tiles = {"--format", "png"};
    const Files next_tiles = Reference(SeedArgs(3, tiles), "next");
    const struct {
        const char* what;
        int kill_at;  // the rename killed: 1 is the journal's, 2 the first file's
        // From this entry of the journal on, the first whose file differs between the two
        // sets has its temporary file removed by hand.
        int removed;
        bool mixed;  // the set cannot be made whole
    } cases[] = {
        {"the next file to be renamed removed", 8, 6, true},
        {"a later file removed", 8, 7, true},
        {"a file removed before any was renamed", 2, 3, false},
    };
    const QString folder = Path("out");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_EQ(Run(TESSARINE_RENDER_PATH, SeedArgs(1, set + QStringList{"--out", folder})), 0);
        const QString inject = "inject=rename:signal=KILL:when=" + QString::number(c.kill_at);
        ASSERT_EQ(
            Run(strace, Traced("rename", inject, SeedArgs(2, set + QStringList{"--out", folder})),
                nullptr, true),
            -1);
        const auto renames = JournalOf(folder);
        std::size_t entry = static_cast<std::size_t>(c.removed);
        while (entry < renames.size() &&
               old_set.at(renames[entry].second) == new_set.at(renames[entry].second))
            ++entry;
        ASSERT_LT(entry, renames.size());
        const QString removed = renames[entry].second;
        ASSERT_TRUE(QFile::remove(folder + "/" + renames[entry].first));

        QString err;
        const int status =
            Run(TESSARINE_RENDER_PATH, SeedArgs(3, tiles + QStringList{"--out", folder}), &err);
        const Files now = FilesIn(folder);
        ASSERT_EQ(now.size(), old_set.size()) << filetest::Entries(folder).join(' ').toStdString();
        if (!c.mixed) {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(err.contains("could not be finished") && err.contains(removed))
                << err.toStdString();
            for (const auto& [name, bytes] : now) {
                const Files& source = next_tiles.count(name) ? next_tiles : old_set;
                EXPECT_TRUE(bytes == source.at(name)) << name.toStdString() << " is the old one";
            }
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        // The message names each file that is not the new set's tiles by its export.
        const QString new_mark = " are from an export that was cut short, ";
        const QString old_mark = " from the export before it";
        const qsizetype list_start = err.indexOf("is mixed: ");
        const qsizetype new_end = err.indexOf(new_mark);
        const qsizetype old_end = err.indexOf(old_mark);
        ASSERT_TRUE(list_start > 0 && new_end > list_start && old_end > new_end)
            << err.toStdString();
        const QStringList new_names =
            err.mid(list_start + 10, new_end - list_start - 10).split(", ");
        const QStringList old_names =
            err.mid(new_end + new_mark.size(), old_end - new_end - new_mark.size()).split(", ");
        for (const auto& [name, bytes] : now) {
            // The files both sets hold alike say nothing of where they came from.
            if (next_tiles.count(name) || old_set.at(name) == new_set.at(name)) continue;
            const bool is_new = bytes == new_set.at(name);
            EXPECT_TRUE(is_new || bytes == old_set.at(name)) << name.toStdString();
            EXPECT_EQ(new_names.contains(name), is_new)
                << name.toStdString() << ": " << err.toStdString();
            EXPECT_EQ(old_names.contains(name), !is_new)
                << name.toStdString() << ": " << err.toStdString();
            EXPECT_EQ(is_new, name != removed) << name.toStdString();
        }
    }
}

// A small file system of its own, mounted for the test and filled up by it.
class SmallDisk {
  public:
    SmallDisk(const QString& where, const char* options) : where_(where) {
        QDir().mkpath(where);
        mounted_ = ::mount("tessarine-test", QFile::encodeName(where).constData(), "tmpfs", 0,
                           options) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(where_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

    // Writes a file until the disk is full.
    void FillBlocks() const {
        QFile filler(where_ + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // Makes empty files until no inode is left.
    void FillInodes() const {
        ASSERT_TRUE(QDir().mkpath(where_ + "/fillers"));
        for (int i = 0;; ++i) {
            QFile filler(where_ + "/fillers/" + QString::number(i));
            if (!filler.open(QIODevice::WriteOnly)) return;
        }
    }

  private:
    QString where_;
    bool mounted_ = false;
};

TEST_F(WholeSets, AKilledSetIsFinishedOnAFullDiskThoughTheExportAfterItFails) {
    const QString strace = Strace();
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed, or ptrace is not allowed";
    filetest::WriteBytes(Path("small.txt"), "<size>16</size>\r\n");
    const QStringList set = {"--preset",  Path("small.txt"), "--tileset", "--automap-rules",
                             "--preview", "--format",        "png"};
    const Files new_set = Reference(SeedArgs(2, set), "new");
    const struct {
        const char* what;
        const char* options;
        void (SmallDisk::*fill)() const;
    } cases[] = {
        {"no block left", "size=4m", &SmallDisk::FillBlocks},
        {"no inode left", "size=4m,nr_inodes=96", &SmallDisk::FillInodes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallDisk disk(Path(QString("disk-") + c.options), c.options);
        if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here (needs root)";
        const QString folder = Path(QString("disk-") + c.options + "/out");
        ASSERT_EQ(Run(TESSARINE_RENDER_PATH, SeedArgs(1, set + QStringList{"--out", folder})), 0);
        ASSERT_EQ(Run(strace,
                      Traced("rename", "inject=rename:signal=KILL:when=4",
                             SeedArgs(2, set + QStringList{"--out", folder})),
                      nullptr, true),
                  -1);
        (disk.*c.fill)();

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE("export " + std::to_string(run + 1) + " on the full disk");
            QString err;
            EXPECT_EQ(
                Run(TESSARINE_RENDER_PATH, SeedArgs(3, set + QStringList{"--out", folder}), &err),
                1);
            EXPECT_TRUE(err.contains("No space left on device")) << err.toStdString();
            EXPECT_TRUE(FilesIn(folder) == new_set)
                << "the killed export's set, finished by renames alone: "
                << filetest::Entries(folder).join(' ').toStdString();
        }
    }
}

}  // namespace
}  // namespace tessarine
