#include "presets/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "presets/file_error.h"

namespace tessarine {

ProgramFolders ProgramFolders::At(const QString& program_folder) {
    // Absolute, so that every message names a file the user can find whatever the current
    // folder is when it is shown.
    QString program = QDir(program_folder).absolutePath();
    if (!program.endsWith(QLatin1Char('/'))) program += QLatin1Char('/');
    return {program, program + QStringLiteral("Presets/"), program + QStringLiteral("Tiles/")};
}

ProgramFolders ProgramFolders::OfRunningProgram() {
    return At(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
}

void CreateFolder(const QString& path) {
    // mkpath reports success for an existing folder and failure when a file is in the way.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        throw FileError::CannotCreateFolder(QDir::isAbsolutePath(path) ? path
                                                                       : QDir(path).absolutePath());
    }
}

}  // namespace tessarine
