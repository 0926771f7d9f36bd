#include <QCoreApplication>
#include <iostream>

#include "cli/render_command.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return tessarine::RunRenderCommand(args, std::cout, std::cerr);
}
