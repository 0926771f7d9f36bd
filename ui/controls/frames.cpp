/*
 * Builds decorations and labels at fixed positions as children of the given parent, which owns and
 * deletes them.
 */
#include "ui/controls/frames.h"

#include <QFrame>
#include <QLabel>

namespace tessarine {

QFrame* CreateBevel(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(geometry);
    return frame;
}

QFrame* CreateSeparator(QWidget* parent, int x, int y, int width) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setGeometry(x, y, width, 2);
    return line;
}

QLabel* CreateLabel(QWidget* parent, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    // Without this, Qt guesses the format, and a caption that looks like HTML would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    // No layout sizes the label, so it takes its size from the caption here.
    label->adjustSize();
    return label;
}

}  // namespace tessarine
