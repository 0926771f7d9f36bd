#pragma once

// The folders beside the program where presets, exported tiles and the custom colours live.
// Every path is absolute and every folder path ends in "/", so a file name can simply be
// appended.

#include <QString>

namespace tessarine {

struct ProgramFolders {
    QString Program;
    QString Presets;  // Program + "Presets/"
    QString Tiles;    // Program + "Tiles/"

    // program_folder may be relative (taken from the current folder) and may lack the
    // trailing "/"; an empty one means the current folder.
    static ProgramFolders At(const QString& program_folder);
    // The folder of the running program's executable. Needs a QCoreApplication.
    static ProgramFolders OfRunningProgram();

    QString ColorsFile() const { return Program + QStringLiteral("Colors.txt"); }
    QString SettingsFile() const { return Program + QStringLiteral("Settings.txt"); }
};

// Creates the folder with every missing folder above it. Throws FileError "Cannot create
// folder <full path>" when that fails or something other than a folder is in the way.
void CreateFolder(const QString& path);

}  // namespace tessarine
