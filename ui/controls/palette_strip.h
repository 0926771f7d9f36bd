#pragma once

// The palette at a glance in the status bar: one swatch per colour, in palette order, side by
// side across a fixed width (so a new palette never makes the status bar lay itself out
// again), or "No palette". Its tooltip names the number of colours and the dithering.

#include <QWidget>

#include "model/palette.h"

namespace tessarine {

class PaletteStrip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 256;  // one pixel a colour at the most colours a palette has
    static constexpr int kHeight = 14;

    explicit PaletteStrip(QWidget* parent = nullptr);

    void Show(const PaletteColors& colors, DitherMode dither);
    const PaletteColors& Colors() const { return colors_; }

    // The swatch under x (0..kWidth-1): palette index, or -1 with no palette.
    int IndexAt(int x) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PaletteColors colors_;
};

}  // namespace tessarine
