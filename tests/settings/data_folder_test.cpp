// Where the data lives: the command line's folder, a portable folder beside the program, or
// the user's data folder.

#include "settings/data_folder.h"

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tessarine {
namespace {

using Reason = DataFolderChoice::Reason;

// A folder given on the command line wins whatever the other facts say. The folder beside the
// program needs both conditions, writable and holding data; if either is missing, the user's
// folder is chosen.
TEST(DataFolder, TheCommandLineComesFirstThenAPortableFolderThenTheUsersFolder) {
    struct Case {
        const char* name;
        std::optional<QString> command_line;
        bool writable;
        bool holds_data;
        DataFolderChoice expected;
    };
    const Case cases[] = {
        {"--data-dir wins over a portable folder", "/d", true, true, {"/d", Reason::CommandLine}},
        {"--data-dir wins over an empty one", "/d", false, false, {"/d", Reason::CommandLine}},
        {"a portable folder", std::nullopt, true, true, {"/p", Reason::BesideProgram}},
        {"an empty folder beside the program",
         std::nullopt,
         true,
         false,
         {"/u", Reason::UserDataLocation}},
        {"data beside a program that cannot write there",
         std::nullopt,
         false,
         true,
         {"/u", Reason::UserDataLocation}},
    };
    // The facts are filled in by hand, so the choice is tested without touching the file system;
    // the tests below cover how the facts are gathered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolderFacts facts;
        facts.CommandLineFolder = c.command_line;
        facts.ProgramFolder = "/p";
        facts.ProgramFolderWritable = c.writable;
        facts.ProgramFolderHoldsData = c.holds_data;
        facts.UserDataLocation = "/u";
        EXPECT_EQ(ChooseDataFolder(facts), c.expected);
    }
}

// Any one of the three entries is enough, but Presets has to be a real folder. Settings.txt alone
// does not make a folder portable.
TEST(DataFolder, APortableFolderHoldsPresetsTilesOrColors) {
    struct Case {
        const char* name;
        std::function<void(const QDir&)> make;
        bool holds;
    };
    const Case cases[] = {
        {"nothing", [](const QDir&) {}, false},
        {"Presets/", [](const QDir& d) { d.mkdir("Presets"); }, true},
        {"Tiles/", [](const QDir& d) { d.mkdir("Tiles"); }, true},
        {"Colors.txt",
         [](const QDir& d) {
             QFile f(d.filePath("Colors.txt"));
             // Opening for writing creates an empty file, so it is the presence of Colors.txt that
             // counts, not its content. A fatal assertion here leaves only the lambda, not the
             // test.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         true},
        {"a file named Presets is no folder",
         [](const QDir& d) {
             QFile f(d.filePath("Presets"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
        {"only Settings.txt",
         [](const QDir& d) {
             QFile f(d.filePath("Settings.txt"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
    };
    // The application name belongs to the whole process and forms the end of the user's data path.
    // It is saved here and put back after the loop so that other tests see the name they expect.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Tessarine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        c.make(QDir(dir.path()));
        const DataFolderFacts facts = GatherDataFolderFacts(std::nullopt, dir.path());
        EXPECT_EQ(facts.ProgramFolderHoldsData, c.holds);
        EXPECT_TRUE(facts.ProgramFolderWritable);
        EXPECT_EQ(facts.ProgramFolder, QDir(dir.path()).absolutePath());
        EXPECT_TRUE(facts.UserDataLocation.endsWith("/Tessarine"))
            << facts.UserDataLocation.toStdString();
    }
    QCoreApplication::setApplicationName(name);
    // A relative --data-dir is taken from the current folder, so messages name a full path.
    const DataFolderFacts facts = GatherDataFolderFacts(QString("rel/data"), "/p");
    // The path is resolved against the current folder of the process, not against the program
    // folder "/p" passed beside it.
    EXPECT_EQ(facts.CommandLineFolder, QDir::current().absoluteFilePath("rel/data"));
}

TEST(DataFolder, AFolderBesideTheProgramThatCannotBeWrittenIsNotUsed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Presets"));
    // Read and execute still let the process look inside, so Presets is found. Only creating
    // entries is denied, which separates the two facts checked below.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const DataFolderFacts facts = GatherDataFolderFacts(std::nullopt, dir.path());
    // Write permission is restored before the checks, because the temporary folder cannot remove
    // its contents without it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(facts.ProgramFolderHoldsData);
    EXPECT_FALSE(facts.ProgramFolderWritable);
    EXPECT_EQ(ChooseDataFolder(facts).Why, Reason::UserDataLocation);
}

// The closing slash lets file and folder names be appended directly. It is added only where it is
// missing, so "/" stays a single slash, and an empty path stands for the current folder.
TEST(DataFolder, EveryFolderIsAbsoluteAndEndsInASlash) {
    const QString current = QDir::currentPath();
    struct Case {
        QString given;
        QString program;
    };
    const Case cases[] = {
        {"/opt/tessarine", "/opt/tessarine/"},
        {"/opt/tessarine/", "/opt/tessarine/"},
        {"/", "/"},
        {"tools/tessarine", current + "/tools/tessarine/"},
        {"", current + "/"},
    };
    // The current folder is read once before the table is built, so relative inputs are compared
    // with full paths wherever the tests are started.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        const DataFolder f = DataFolder::At(c.given);
        EXPECT_EQ(f.Root, c.program);
        EXPECT_EQ(f.Presets, c.program + "Presets/");
        EXPECT_EQ(f.Tiles, c.program + "Tiles/");
        EXPECT_EQ(f.ColorsFile(), c.program + "Colors.txt");
    }
}

}  // namespace
}  // namespace tessarine
