/*
 * Renames and deletes single files by their encoded path, turning system failures into FileError.
 */
#include "io/file_operations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "io/file_error.h"
#include "io/path_bytes.h"

namespace tessarine {

void RenameFile(const QString& from, const QString& to) {
    if (::rename(EncodePath(from).constData(), EncodePath(to).constData()) != 0)
        throw FileError::CannotCreateFile(to, errno);
}

void DeleteFileIfThere(const QString& path) {
    const QByteArray bytes = EncodePath(path);
    struct stat info {};
    // stat follows a link but unlink does not: for a link to a plain file, the link goes and its
    // target stays. A folder is left alone without an error.
    if (::stat(bytes.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;
        throw FileError::CannotDeleteFile(path, errno);
    }
    if (!S_ISREG(info.st_mode)) return;
    if (::unlink(bytes.constData()) != 0) throw FileError::CannotDeleteFile(path, errno);
}

}  // namespace tessarine
