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

namespace {

// Why something that is no folder stands at the name: what it is, in words.
QString InTheWay(const QByteArray& name) {
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) return FileError::Reason(errno);
    struct stat target {};
    if (S_ISLNK(entry.st_mode)) {
        if (::stat(name.constData(), &target) == 0) {
            return QStringLiteral("a symbolic link to something that is no folder");
        }
        if (errno == ELOOP) return QStringLiteral("a symbolic link in a loop of links");
        if (errno == ENOENT) return QStringLiteral("a symbolic link to nothing (a dangling link)");
        return FileError::Reason(errno);
    }
    if (S_ISREG(entry.st_mode)) return FileError::Reason(EEXIST);
    if (S_ISFIFO(entry.st_mode)) return QStringLiteral("a FIFO of that name is in the way");
    if (S_ISSOCK(entry.st_mode)) return QStringLiteral("a socket of that name is in the way");
    return QStringLiteral("a device of that name is in the way");
}

}  // namespace

QStringList MakeFolders(const QString& path) {
    const QByteArray name = EncodePath(path);
    QStringList made;
    // Every folder on the way, from the top: "a", "a/b", "a/b/c".
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/') continue;
        const QByteArray folder = name.left(end);
        if (::mkdir(folder.constData(), 0777) == 0) {
            made << DecodePath(folder);
            continue;
        }
        const int error = errno;
        // Whatever is there on the way, the next mkdir() says what is wrong with it.
        if (error == EEXIST && end < name.size()) continue;
        // A link to a folder is as good as a folder here: only the final name of a file is
        // never followed.
        struct stat info {};
        if (error == EEXIST && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        RemoveEmptyFolders(made);
        if (error == EEXIST) {
            QByteArray entry = folder;
            while (entry.size() > 1 && entry.endsWith('/'))
                entry.chop(1);
            throw FileError::CannotCreateFolder(path, InTheWay(entry));
        }
        throw FileError::CannotCreateFolder(path, error);
    }
    return made;
}

void RemoveEmptyFolders(const QStringList& folders) {
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (::rmdir(EncodePath(folders[i]).constData()) != 0) return;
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
