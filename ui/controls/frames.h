#pragma once

// Frames, separator lines and static texts of the window. Frames and lines only decorate: they
// let every mouse event through to whatever lies beneath, such as the paint box they surround.

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace tessarine {

// A lowered box frame with a see-through inside.
QFrame* CreateBevel(QWidget* parent, const QRect& geometry);

// A horizontal lowered line `width` pixels long, its top at (x, y).
QFrame* CreateSeparator(QWidget* parent, int x, int y, int width);

// A plain-text label at (x, y), as wide as its caption.
QLabel* CreateLabel(QWidget* parent, const QString& caption, int x, int y);

}  // namespace tessarine
