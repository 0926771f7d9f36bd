// Exports into one folder that meet, and exports killed while they put their files in place:
// the folder holds one run's set, whole, and no file of a run that ended is left behind. The
// real program runs, as scripts and CI jobs run it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

    // Runs the program to its end; its exit status, -1 when it did not end normally.
    static int Run(const QString& program, const QStringList& args, QString* err = nullptr,
                   bool traced = false) {
        QProcess process;
        if (traced) {
            // The sanitizers' leak check cannot work under ptrace and fails the run at its
            // exit; the traced run is checked for what it leaves, the others for leaks.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (env.contains("ASAN_OPTIONS"))
                env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
            process.setProcessEnvironment(env);
        }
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

}  // namespace
}  // namespace tessarine
