#include "io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "io/file_error.h"
#include "io/path_bytes.h"

namespace tessarine {

FolderLock::FolderLock(const QString& folder, std::chrono::milliseconds wait,
                       const LockWaitHooks& hooks) {
    fd_ = ::open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw FileError::CannotOpenFolder(folder, errno);
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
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
