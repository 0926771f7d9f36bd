#include <QApplication>
#include <QScreen>
#include <QSettings>

#include "presets/program_folders.h"
#include "ui/Unit1.h"
#include "ui/user_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    // Qt's colour dialog also keeps its custom colours in the user's shared Qt settings. Ours
    // live in "Colors.txt" beside the program and nowhere else, so the user-scope settings are
    // pointed at a place no file can be created in (not even by root): they are never read
    // and never written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    tessarine::QtUserDialogs dialogs;
    tessarine::TForm1 form(dialogs, tessarine::ProgramFolders::OfRunningProgram());
    // Centred on the screen when first shown, and within it on a small one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.FitToScreen(screen->availableGeometry());
    }
    form.show();
    return app.exec();
}
