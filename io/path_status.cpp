/*
 * Answers questions about a path with one or two system calls and keeps no state between them. An
 * answer describes the moment of the call, so a caller that acts on it must still handle the
 * system refusing. Some answers follow links and others look at the entry itself, which decides
 * which one suits a caller.
 */
#include "io/path_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "io/path_bytes.h"

namespace tessarine {

PathStatus StatusOfPath(const QString& path) {
    struct stat info {};
    if (::stat(EncodePath(path).constData(), &info) != 0) {
        const int error = errno;
        // A name below a plain file fails with ENOTDIR, so it comes back as Unknown with that
        // error, not as Missing.
        if (error == ENOENT) return {PathKind::Missing, 0};
        return {PathKind::Unknown, error};
    }
    return {S_ISREG(info.st_mode) ? PathKind::File : PathKind::NotAFile, 0};
}

bool IsReadOnlyFile(const QString& path) {
    const QByteArray name = EncodePath(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::access(name.constData(), W_OK) != 0;
}

bool PathExists(const QString& path) {
    return QFileInfo::exists(path);
}

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

bool IsPlainFile(const QString& path) {
    return QFileInfo(path).isFile();
}

bool EntryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool MayWriteInto(const QString& folder) {
    return ::access(EncodePath(folder).constData(), W_OK | X_OK) == 0;
}

bool SameSingleEntry(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::lstat(EncodePath(a).constData(), &first) != 0 ||
        ::lstat(EncodePath(b).constData(), &second) != 0) {
        return false;
    }
    // Two hard links share device and inode too, so the link count has to be 1.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino && first.st_nlink == 1;
}

}  // namespace tessarine
