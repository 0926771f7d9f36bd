#pragma once

// How many renderings a main window has shown since the count began, counted through its
// Rendered signal; the connection ends with the count.

#include <QObject>

#include "ui/main_window.h"

namespace tessarine {

class RenderCount {
  public:
    explicit RenderCount(MainWindow& window) {
        QObject::connect(&window, &MainWindow::Rendered, &receiver_, [this] { ++count_; });
    }
    RenderCount(const RenderCount&) = delete;
    RenderCount& operator=(const RenderCount&) = delete;

    int Count() const { return count_; }

  private:
    QObject receiver_;
    int count_ = 0;
};

}  // namespace tessarine
