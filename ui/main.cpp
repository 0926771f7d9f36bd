#include <QApplication>
#include <QScreen>

#include "presets/program_folders.h"
#include "ui/Unit1.h"
#include "ui/user_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    tessarine::QtUserDialogs dialogs;
    tessarine::TForm1 form(dialogs, tessarine::ProgramFolders::OfRunningProgram());
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.show();
    return app.exec();
}
