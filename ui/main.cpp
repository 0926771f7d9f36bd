#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <iostream>

#include "presets/starter_presets.h"
#include "settings/data_folder.h"
#include "tessarine_version.h"
#include "ui/main_window.h"
#include "ui/program_name.h"
#include "ui/user_dialogs.h"
#include "ui/window_options.h"

namespace {

// The data folder for a program whose folder the running application knows.
tessarine::DataFolderChoice ChosenDataFolder(const tessarine::WindowOptions& options) {
    return tessarine::ChooseDataFolder(tessarine::GatherDataFolderFacts(
        options.DataFolder, QCoreApplication::applicationDirPath()));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tessarine;
    // Read before any application exists: --version and --help must work without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    WindowOptions options;
    try {
        options = ParseWindowOptions(args);
    } catch (const WindowUsageError& e) {
        std::cerr << "tessarine: " << e.what() << "\n";
        return 2;
    }
    if (options.Version) {
        std::cout << "tessarine " << TESSARINE_VERSION << "\n";
        return std::cout.flush() ? 0 : 1;
    }
    if (options.Help) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(ProgramName());
        std::cout << WindowUsage(DescribeDataFolder(ChosenDataFolder(options))).toStdString();
        return std::cout.flush() ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramName());
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    // Qt's colour dialog also keeps its custom colours in the user's shared Qt settings. Ours
    // live in "Colors.txt" in the data folder and nowhere else, so the user-scope settings are
    // pointed at a place no file can be created in (not even by root): they are never read
    // and never written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));

    const DataFolderChoice data = ChosenDataFolder(options);
    QtUserDialogs dialogs;
    MainWindow window(dialogs, DataFolder::At(data.Folder));
    window.SetDataFolderNote(DescribeDataFolder(data));
    window.OfferStarterPresets(StarterPresetsFolder(QCoreApplication::applicationDirPath()));
    if (options.Fresh) window.StartFresh();
    window.SetExportJobs(options.Jobs);
    if (options.Painting) window.OpenPaintingAtStart(*options.Painting);
    // Centred on the screen when first shown, and within it on a small one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.FitToScreen(screen->availableGeometry());
    }
    window.show();
    return app.exec();
}
