/*
 * Makes an absolute path of the folder typed into an export dialog, and climbs from a path to a
 * folder that exists. Neither function creates a folder.
 */
#include "settings/export_folder.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "io/path_status.h"

namespace tessarine {

QString ExportFolder(const DataFolder& folder, const QString& entered) {
    if (entered.trimmed().isEmpty()) {
        throw std::invalid_argument("No export folder: enter a folder or choose one with Browse");
    }
    QString path = QDir::fromNativeSeparators(entered);
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        // mid(1) drops only the "~", so "~/maps" becomes the home folder + "/maps".
        path = QDir::homePath() + path.mid(1);
    }
    path = QDir(folder.Root).absoluteFilePath(path);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QString NearestFolder(const QString& path) {
    QString start = path;
    while (!start.isEmpty() && !IsFolder(start)) {
        const QString up = QFileInfo(QDir::cleanPath(start)).path();
        // The root is its own parent and a bare name's parent is "."; both end the climb with an
        // empty result.
        start = up == start || up == QLatin1String(".") ? QString() : up;
    }
    return start;
}

}  // namespace tessarine
