// The palette commands: loading a game's palette, removing it, the dithering, and writing the
// palette out again in another program's format.

#include <QDir>
#include <QFileInfo>

#include "export/palette_files.h"
#include "settings/file_messages.h"
#include "ui/main_window.h"

namespace tessarine {

void MainWindow::LoadPalette() {
    RunAction([this] {
        const std::optional<QString> path = dialogs_.ChooseFileToOpen(
            this, QStringLiteral("Load palette"), paletteFolder_, PaletteFileFilter(false));
        if (!path) return;
        LoadPaletteFile(*path);
    });
}

void MainWindow::LoadPaletteFile(const QString& path) {
    paletteFolder_ = QFileInfo(path).absolutePath();
    // Read whole before the step: a file that is no palette changes nothing.
    const PaletteColors colors = ReadPaletteFile(path);
    Perform(QStringLiteral("Load palette"), [&colors](Document& d) { SetPalette(d, colors); });
    ShowInStatusBar(
        QStringLiteral("Palette %1: %2 colours").arg(ShownFileName(path)).arg(colors.size()));
}

void MainWindow::RemovePalette() {
    Perform(
        QStringLiteral("No palette"), [](Document& d) { ClearPalette(d); }, Change::Pick);
}

void MainWindow::ChooseDither(DitherMode mode) {
    Perform(
        QStringLiteral("Dithering"), [mode](Document& d) { SetDither(d, mode); }, Change::Pick);
    // A click on the checked item unchecks it; the document says which one is checked.
    ShowStatus();
}

void MainWindow::ExportPalette() {
    RunAction([this] {
        if (session_.Doc().Palette.empty()) return;
        const std::optional<QString> chosen =
            dialogs_.ChooseFileToSave(this, QStringLiteral("Export palette"),
                                      DefaultPaletteFile(paletteFolder_), PaletteFileFilter(true));
        if (!chosen) return;
        const QString path = PaletteFileToWrite(*chosen);
        const std::optional<ReplacedLink> link = WritePaletteFile(path, session_.Doc().Palette);
        paletteFolder_ = QFileInfo(path).absolutePath();
        QString said = QStringLiteral("Palette of %1 colours written to %2")
                           .arg(session_.Doc().Palette.size())
                           .arg(ShownFileName(path));
        if (link) said += QStringLiteral("; ") + LinkNotice(*link);
        ShowInStatusBar(said);
    });
}

}  // namespace tessarine
