#include "io/read_capped.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "io/file_error.h"
#include "io/path_bytes.h"

namespace tessarine {
namespace {

// A descriptor for reading, closed when it goes out of scope.
class ReadingFile {
  public:
    explicit ReadingFile(int fd) : fd_(fd) {}
    ~ReadingFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<QByteArray> ReadSmallFile(const QString& path) {
    return ReadFileCapped(path, kMaxTextFileSize);
}

std::optional<QByteArray> ReadFileCapped(const QString& path, qint64 limit) {
    const QByteArray name = EncodePath(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileError::CannotOpenFile(path, errno);
    }
    // Only a regular file: opening a FIFO or a device could block or never end.
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    if (info.st_size > limit) {
        throw FileError::TooLarge(path, info.st_size, limit);
    }
    // Non-blocking, and checked again once open: the name may have been given to a FIFO since.
    const ReadingFile file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) throw FileError::CannotOpenFile(path, errno);
    if (::fstat(file.Get(), &info) != 0) throw FileError::CannotOpenFile(path, errno);
    if (!S_ISREG(info.st_mode)) return std::nullopt;

    // Read up to one byte past the limit, whatever the size said: a file can grow meanwhile,
    // and some report no size at all.
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError::CannotReadFile(path, errno);
        if (got == 0) break;
        bytes.append(buffer, got);
        if (bytes.size() > limit) {
            throw FileError::TooLarge(path, std::max<qint64>(info.st_size, bytes.size()),
                                      limit);
        }
    }
    return bytes;
}

}  // namespace tessarine
