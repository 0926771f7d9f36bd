#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <iostream>

#include "cli/render_command.h"
#include "cli/render_options.h"
#include "io/temporary_file.h"

namespace {

// A pipeline may start us with standard output closed. The first file opened would then get
// descriptor 1, and the preset meant for standard output would land in it. A descriptor that
// is open for reading only takes the place: writes to it fail, and are reported.
void HoldStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDONLY | O_NOCTTY);
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldStandardDescriptors();
    tessarine::EndOnTerminationSignals();
    // A reader that went away is a failed write like any other: reported, with exit status 1,
    // and the temporary files removed on the way out.
    std::signal(SIGPIPE, SIG_IGN);
    // Taken before QCoreApplication sees argv: the paths keep their bytes.
    const QStringList args = tessarine::ArgumentsFromArgv(argc, argv);
    QCoreApplication app(argc, argv);
    return tessarine::RunRenderCommand(args, std::cout, std::cerr);
}
