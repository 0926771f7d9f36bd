#pragma once

// The window's status bar, whose messages are never cut: a message wider than the room the
// permanent labels leave it is drawn elided in the middle, so its start and its end (what was
// done, and to which file or folder) both show, and the whole message is the bar's tooltip.
// A message that fits is drawn exactly as QStatusBar draws it.

#include <QStatusBar>
#include <QString>

namespace tessarine {

class MessageBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit MessageBar(QWidget* parent = nullptr);

    // Where the message is drawn: from the left edge to the first permanent widget, as
    // QStatusBar places it.
    QRect MessageRect() const;
    // The message as drawn in MessageRect: whole, or elided in the middle; empty for none.
    QString ShownMessage() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The tooltip holds the whole message while the message is elided, and nothing otherwise.
    void UpdateToolTip();
};

}  // namespace tessarine
