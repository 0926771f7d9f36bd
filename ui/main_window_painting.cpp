// A level painted elsewhere in the map window: File > "Open painting…", a painting dropped on
// the window, --painting and the last run's painting; the file is read again whenever it
// changes (a save in Tiled), and the exports write it in place of the sample dungeon.

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include "settings/file_messages.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace tessarine {

namespace {

QString Described(const PaintedLevel& level, const QString& path) {
    return QStringLiteral("Painting %1: %2 x %3 cells")
        .arg(ShownFileName(path))
        .arg(level.Grid.Columns)
        .arg(level.Grid.Rows);
}

}  // namespace

void MainWindow::OpenPainting() {
    RunAction([this] {
        const std::optional<QString> path = dialogs_.ChooseFileToOpen(
            this, QStringLiteral("Open painting"),
            paintingFolder_.isEmpty() ? folder_.Tiles : paintingFolder_,
            QStringLiteral("Paintings (*.tmx *.tmj *.ldtk);;All files (*)"));
        if (!path) return;
        OpenPaintingFile(*path);
    });
}

void MainWindow::ClosePainting() {
    if (!painting_) return;
    painting_.reset();
    session_.SetPainting(QString());
    WatchPainting();
    if (mapWindow_ != nullptr) {
        mapWindow_->SetLevel(nullptr, QString());
        if (mapWindow_->isVisible() && session_.Ready()) mapWindow_->ShowDocument(variants_);
    }
    ShowInStatusBar(QStringLiteral("The map shows the sample dungeon again"));
}

void MainWindow::OpenPaintingFile(const QString& path) {
    // Read whole first: a painting that cannot be read leaves the map as it was.
    PaintedLevel level = ReadPainting(path);
    const QString file = QFileInfo(path).absoluteFilePath();
    paintingFolder_ = QFileInfo(file).absolutePath();
    painting_ = std::move(level);
    session_.SetPainting(file);
    WatchPainting();
    if (mapWindow_ != nullptr) {
        mapWindow_->SetLevel(&*painting_, file);
        if (mapWindow_->isVisible() && session_.Ready()) mapWindow_->ShowDocument(variants_);
    }
    ShowInStatusBar(Described(*painting_, file));
}

void MainWindow::WatchPainting() {
    if (paintingWatcher_ == nullptr) {
        paintingWatcher_ = new QFileSystemWatcher(this);
        connect(paintingWatcher_, &QFileSystemWatcher::fileChanged, this,
                [this] { FollowPainting(); });
        // An editor that saves by renaming a new file over the old one ends the file's watch;
        // the folder's sees it.
        connect(paintingWatcher_, &QFileSystemWatcher::directoryChanged, this,
                [this] { FollowPainting(); });
    }
    const QStringList watched = paintingWatcher_->files() + paintingWatcher_->directories();
    if (!watched.isEmpty()) paintingWatcher_->removePaths(watched);
    const QString file = session_.Painting();
    if (file.isEmpty()) return;
    paintingWatcher_->addPath(QFileInfo(file).absolutePath());
    if (QFileInfo::exists(file)) paintingWatcher_->addPath(file);
}

void MainWindow::FollowPainting() {
    const QString file = session_.Painting();
    if (file.isEmpty()) return;
    if (!paintingWatcher_->files().contains(file) && QFileInfo::exists(file))
        paintingWatcher_->addPath(file);
    try {
        PaintedLevel level = ReadPainting(file);
        if (painting_ && level == *painting_) return;
        painting_ = std::move(level);
    } catch (const PaintingError& error) {
        // Often a save half done; the next change is read again.
        ShowInStatusBar(
            QStringLiteral("The painting could not be read again, the map keeps the last one: %1")
                .arg(QString::fromUtf8(error.what())));
        return;
    }
    if (mapWindow_ != nullptr) {
        mapWindow_->SetLevel(&*painting_, file);
        if (mapWindow_->isVisible() && session_.Ready()) mapWindow_->ShowDocument(variants_);
    }
    ShowInStatusBar(Described(*painting_, file) + QStringLiteral(", read again"));
}

void MainWindow::RestorePainting() {
    if (!paintingAtStart_.isEmpty()) {
        const QString path = paintingAtStart_;
        paintingAtStart_.clear();
        RunAction([this, &path] { OpenPaintingFile(path); });
        return;
    }
    const QString file = session_.Painting();
    if (file.isEmpty()) return;
    try {
        painting_ = ReadPainting(file);
        paintingFolder_ = QFileInfo(file).absolutePath();
        WatchPainting();
    } catch (const PaintingError& error) {
        session_.SetPainting(QString());
        ShowInStatusBar(
            QStringLiteral("The last painting could not be read, the map shows the sample "
                           "dungeon: %1")
                .arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace tessarine
