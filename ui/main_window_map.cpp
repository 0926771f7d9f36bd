// View > Map: the map window, opened from the main window and fed by its every rendering
// while it is shown (Regenerate), the steps its look and kit controls ask for, and the size it
// is remembered at.

#include <QAction>
#include <algorithm>

#include "settings/settings_file.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace tessarine {

void MainWindow::ShowMap() {
    if (mapWindow_ == nullptr) {
        // A child window: it goes with the main window, and a map left open does not keep
        // the program running once the main window is closed.
        mapWindow_ = new MapWindow(this);
        mapWindow_->resize(mapWindowSize_.value_or(MapWindow::DefaultSize()));
        emit MapWindowCreated(mapWindow_);
        connect(mapWindow_, &MapWindow::Closed, this, &MainWindow::RememberMapSize);
        if (painting_) mapWindow_->SetLevel(&*painting_, session_.Painting());
        // The map's look and its kit are the document's: each change is a step of the session.
        connect(mapWindow_, &MapWindow::Edited, this,
                [this](const QString& name, const Operation& operation, const void* source,
                       Session::Change change) { Perform(name, operation, change, source); });
    }
    if (mapWindow_->isVisible()) {
        mapWindow_->raise();
    } else {
        // While hidden it was given nothing: it shows the document from now on.
        if (session_.Ready()) mapWindow_->ShowDocument(variants_);
        mapWindow_->show();
    }
    mapWindow_->activateWindow();
}

void MainWindow::RememberMapSize() {
    const QSize size = mapWindow_->size();
    const QSize remembered(std::clamp(size.width(), kMinMapWindowSide, kMaxMapWindowSide),
                           std::clamp(size.height(), kMinMapWindowSide, kMaxMapWindowSide));
    if (mapWindowSize_ == remembered) return;
    mapWindowSize_ = remembered;
    SaveSettings();
}

}  // namespace tessarine
