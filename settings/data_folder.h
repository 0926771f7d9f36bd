#pragma once

// The one folder that holds the presets, the exported tiles, "Colors.txt" and
// "Settings.txt", chosen once at start-up:
//   1. the folder given on the command line (--data-dir);
//   2. the folder beside the program, when it may be written and already holds "Presets/",
//      "Tiles/" or "Colors.txt": a portable copy, and every folder used before this rule,
//      keeps working as it did;
//   3. otherwise the user's data location (~/.local/share/Tessarine), created on first need.
// An installed program (in /usr/bin, say) thus keeps its user's files where Linux keeps them,
// and deleting a build folder loses nothing that was not kept there on purpose.

#include <QString>
#include <optional>

namespace tessarine {

// The data folder once chosen, and the files and folders in it. Every path is absolute and
// every folder path ends in "/", so a file name can simply be appended. The folders are made on
// first need: by the writers (io/folders.h), or by MakeDataFolder.
struct DataFolder {
    QString Root;
    QString Presets;  // Root + "Presets/"
    QString Tiles;    // Root + "Tiles/"

    // folder may be relative (taken from the current folder) and may lack the trailing "/";
    // an empty one means the current folder.
    static DataFolder At(const QString& folder);

    QString ColorsFile() const { return Root + QStringLiteral("Colors.txt"); }
    QString SettingsFile() const { return Root + QStringLiteral("Settings.txt"); }
    QString ResumeFile() const { return Root + QStringLiteral("Resume.txt"); }
};

// Creates the data folder with its parents when missing, as a file about to be written there
// or a file manager about to show it needs. Throws FileError("Cannot create folder <path>:
// <reason>").
void MakeDataFolder(const DataFolder& folder);

// What the rule looks at, gathered from the file system by GatherDataFolderFacts.
struct DataFolderFacts {
    std::optional<QString> CommandLineFolder;
    QString ProgramFolder;
    bool ProgramFolderWritable = false;
    bool ProgramFolderHoldsData = false;
    QString UserDataLocation;
};

struct DataFolderChoice {
    enum class Reason { CommandLine, BesideProgram, UserDataLocation };
    QString Folder;
    Reason Why;

    friend bool operator==(const DataFolderChoice&, const DataFolderChoice&) = default;
};

DataFolderChoice ChooseDataFolder(const DataFolderFacts& facts);

// The facts for a program in `program_folder`. The user's data location is Qt's
// AppDataLocation, so the application name must be set first. Needs a QCoreApplication.
DataFolderFacts GatherDataFolderFacts(const std::optional<QString>& command_line_folder,
                                      const QString& program_folder);

// How the choice reads in --help and the About box: the folder and why it was chosen.
QString DescribeDataFolder(const DataFolderChoice& choice);

}  // namespace tessarine
