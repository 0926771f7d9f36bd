#include "io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "io/file_error.h"
#include "io/path_bytes.h"

namespace tessarine {

namespace {

// A lock of the open folder on its first byte, beside the flock(2): a program that flocks the
// folder sets no such lock, so a waiter can tell a writer of ours from another program.
struct flock OurMark(short type) {
    struct flock mark {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = 0;
    mark.l_len = 1;
    return mark;
}

}  // namespace

bool FolderLock::HeldByOurWriter(const QString& folder) {
    const int fd = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock mark = OurMark(F_WRLCK);
    const bool marked = ::fcntl(fd, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
    ::close(fd);
    return marked;
}

bool FolderLock::Taken(const QString& folder) {
    const int fd = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Got, it is let go at once with the descriptor.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

FolderLock::FolderLock(const QString& folder, std::chrono::milliseconds wait,
                       const LockWaitHooks& hooks) {
    fd_ = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw FileError::CannotOpenFolder(folder, errno);
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            // The mark of a writer of ours (HeldByOurWriter); where it cannot be set, the
            // writer is known by its files alone.
            struct flock mark = OurMark(F_RDLCK);
            ::fcntl(fd_, F_OFD_SETLK, &mark);
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            held_ = true;  // no locks here (ENOLCK, EINVAL): nothing to wait for
            return;
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= wait) return;
        if (hooks.Cancelled && hooks.Cancelled()) {
            cancelled_ = true;
            return;
        }
        if (!told && waited >= kLockGrace) {
            told = true;
            if (hooks.Held) hooks.Held();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    // Closing the descriptor lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tessarine
