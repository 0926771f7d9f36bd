#include "io/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace tessarine {

void HoldStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDONLY | O_NOCTTY);
    }
}

}  // namespace tessarine
