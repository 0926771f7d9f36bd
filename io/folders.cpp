#include "io/folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cerrno>

#include "io/file_error.h"
#include "io/path_bytes.h"

namespace tessarine {

void MakeFolders(const QString& path) {
    const QByteArray name = EncodePath(path);
    // Every folder on the way, from the top: "a", "a/b", "a/b/c".
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/') continue;
        const QByteArray folder = name.left(end);
        if (::mkdir(folder.constData(), 0777) == 0) continue;
        const int error = errno;
        // Whatever is there on the way, the next mkdir() says what is wrong with it.
        if (error == EEXIST && end < name.size()) continue;
        // A link to a folder is as good as a folder here: only the final name of a file is
        // never followed.
        struct stat info {};
        if (error == EEXIST && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        throw FileError::CannotCreateFolder(path, error);
    }
}

QStringList ListFileNames(const QString& folder, const QString& extension) {
    if (folder.isEmpty()) return {};
    // Read as bytes: QDir would hand back a name that is not UTF-8 with U+FFFD in it, a name
    // that reaches no file.
    DIR* dir = ::opendir(EncodePath(folder).constData());
    if (dir == nullptr) return {};
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView bytes(entry->d_name);
        if (bytes == "." || bytes == "..") continue;
        const QString name = DecodePath(bytes);
        if (name.endsWith(extension, Qt::CaseInsensitive)) {
            names.append(name.left(name.size() - extension.size()));
        }
    }
    ::closedir(dir);
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for case ("a" and "A" can both exist here) get a fixed order, so that
    // the list does not shuffle between refreshes.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace tessarine
