#pragma once

// The palette at a glance in the status bar: one swatch per colour, in palette order, side by
// side across a fixed width (so a new palette never makes the status bar lay itself out
// again), in two rows for more colours than the width has pixels, or "No palette". Its tooltip
// names the number of colours and the dithering.

#include <QWidget>

#include "model/palette.h"

namespace tessarine {

class PaletteStrip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 128;  // in two rows, one pixel a colour at the most colours
    static constexpr int kHeight = 14;

    explicit PaletteStrip(QWidget* parent = nullptr);

    void Show(const PaletteColors& colors, DitherMode dither);
    const PaletteColors& Colors() const { return colors_; }

    // The swatch under (x, y) of the strip: palette index, or -1 with no palette or outside.
    int IndexAt(int x, int y) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int Rows() const { return colors_.size() > static_cast<std::size_t>(kWidth) ? 2 : 1; }
    // Colours in each row; the last row may hold fewer.
    qsizetype PerRow() const;

    PaletteColors colors_;
};

}  // namespace tessarine
