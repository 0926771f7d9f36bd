#pragma once

// A borderless, captionless panel that shows one colour and reports a click on it (it takes
// the focus in the tab order, so the keyboard can click it too), and the form's push button. A
// "&" in a button's caption marks its access key (Alt + letter).

#include <QPushButton>
#include <QWidget>

#include "render/color_math.h"

namespace tessarine {

class ColorPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ColorPanel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

  signals:
    // A left button pressed and released on the panel, or Space or Return while it has the
    // focus.
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TColor color_ = 0;
    bool pressed_ = false;
};

class Button : public QPushButton {
    Q_OBJECT
  public:
    explicit Button(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace tessarine
