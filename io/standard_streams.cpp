/*
 * Plugs closed standard descriptors with /dev/null and diverts standard error there for an
 * object's lifetime.
 */
#include "io/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tessarine {

void HoldStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // open takes the lowest free number, which, going upwards, is fd itself.
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDONLY | O_NOCTTY);
    }
}

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy the diversion could not be undone.
    if (saved_ >= 0 && nothing >= 0) ::dup2(nothing, STDERR_FILENO);
    if (nothing >= 0) ::close(nothing);
}

QuietStandardError::~QuietStandardError() {
    // Flushed before the restore, so buffered text is dropped too.
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace tessarine
