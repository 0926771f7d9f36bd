/*
 * Picks the one folder the program keeps its files in. GatherDataFolderFacts asks the file system
 * and Qt, then ChooseDataFolder decides from those facts alone, so the rule can be tried with
 * made-up facts. DescribeDataFolder words the choice for the user, and DataFolder::At turns a
 * folder into the paths used from then on.
 */
#include "settings/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "io/folders.h"
#include "io/path_status.h"

namespace tessarine {

void MakeDataFolder(const DataFolder& folder) {
    MakeFolders(folder.Root);
}

DataFolder DataFolder::At(const QString& folder) {
    // Absolute, so that every message names a file the user can find whatever the current
    // folder is when it is shown.
    QString root = QDir(folder).absolutePath();
    // Only "/" already ends in a slash here: "/home/a" becomes "/home/a/", and its Presets
    // "/home/a/Presets/".
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return {root, root + QStringLiteral("Presets/"), root + QStringLiteral("Tiles/")};
}

DataFolderChoice ChooseDataFolder(const DataFolderFacts& facts) {
    using Reason = DataFolderChoice::Reason;
    if (facts.CommandLineFolder) return {*facts.CommandLineFolder, Reason::CommandLine};
    // Both are needed: a writable folder without data, such as a fresh build folder, falls through
    // to the user's location, and so does a read-only one that holds data.
    if (facts.ProgramFolderWritable && facts.ProgramFolderHoldsData) {
        return {facts.ProgramFolder, Reason::BesideProgram};
    }
    return {facts.UserDataLocation, Reason::UserDataLocation};
}

DataFolderFacts GatherDataFolderFacts(const std::optional<QString>& command_line_folder,
                                      const QString& program_folder) {
    DataFolderFacts facts;
    if (command_line_folder) facts.CommandLineFolder = QDir(*command_line_folder).absolutePath();
    facts.ProgramFolder = QDir(program_folder).absolutePath();
    facts.ProgramFolderWritable = MayWriteInto(facts.ProgramFolder);
    const QDir beside(facts.ProgramFolder);
    facts.ProgramFolderHoldsData = IsFolder(beside.filePath(QStringLiteral("Presets"))) ||
                                   IsFolder(beside.filePath(QStringLiteral("Tiles"))) ||
                                   PathExists(beside.filePath(QStringLiteral("Colors.txt")));
    facts.UserDataLocation = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return facts;
}

QString DescribeDataFolder(const DataFolderChoice& choice) {
    using Reason = DataFolderChoice::Reason;
    QString why;
    switch (choice.Why) {
        case Reason::CommandLine:
            why = QStringLiteral("given with --data-dir");
            break;
        case Reason::BesideProgram:
            why = QStringLiteral("beside the program, which keeps its files there");
            break;
        case Reason::UserDataLocation:
            why = QStringLiteral("the user's data folder");
            break;
    }
    // One arg() call fills both places, so a "%2" within the folder's name is not itself replaced.
    return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(choice.Folder), why);
}

}  // namespace tessarine
