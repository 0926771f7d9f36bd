#include "presets/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessarine {

ProgramFolders ProgramFolders::At(const QString& programFolder) {
    // Absolute, so that every message names a file the user can find whatever the current
    // folder is when it is shown.
    QString program = QDir(programFolder).absolutePath();
    if (!program.endsWith(QLatin1Char('/'))) program += QLatin1Char('/');
    return {program, program + QStringLiteral("Presets/"), program + QStringLiteral("Tiles/")};
}

ProgramFolders ProgramFolders::OfRunningProgram() {
    return At(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
}

}  // namespace tessarine
