#include "io/path_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/path_bytes.h"

namespace tessarine {

PathStatus StatusOfPath(const QString& path) {
    struct stat info {};
    if (::stat(EncodePath(path).constData(), &info) != 0) {
        const int error = errno;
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

}  // namespace tessarine
