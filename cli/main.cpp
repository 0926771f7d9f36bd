#include <unistd.h>
#include <QCoreApplication>

#include <csignal>
#include <iostream>

#include "cli/render_command.h"
#include "cli/render_options.h"
#include "io/standard_streams.h"
#include "io/temporary_file.h"

int main(int argc, char** argv) {
    tessarine::HoldStandardDescriptors();
    tessarine::EndOnTerminationSignals();
    // A reader that went away is a failed write like any other: reported, with exit status 1,
    // and the temporary files removed on the way out.
    std::signal(SIGPIPE, SIG_IGN);
    // Taken before QCoreApplication sees argv: the paths keep their bytes.
    const QStringList args = tessarine::ArgumentsFromArgv(argc, argv);
    QCoreApplication app(argc, argv);
    return tessarine::RunRenderCommand(args, std::cout, std::cerr,
                                       {.Shown = isatty(STDERR_FILENO) == 1});
}
