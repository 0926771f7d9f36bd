/*
 * Draws a palette as a grid of swatches in a fixed-size strip and finds the colour at a point.
 * Show replaces the colours; paintEvent and IndexAt both divide the strip by Rows and PerRow, so a
 * change to the rounding in one must be matched in the other.
 */
#include "ui/controls/palette_strip.h"

#include <QPainter>

namespace tessarine {

PaletteStrip::PaletteStrip(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    Show({}, DitherMode::None);
}

void PaletteStrip::Show(const PaletteColors& colors, DitherMode dither) {
    if (colors != colors_) {
        colors_ = colors;
        update();
    }
    // Set even when the colours are the same, since the dither mode may have changed alone.
    setToolTip(colors_.empty()
                   ? QStringLiteral("No palette: the tiles keep every colour they are drawn with")
                   : QStringLiteral("Palette of %1 colours, %2")
                         .arg(colors_.size())
                         .arg(QString::fromUtf8(InfoOf(dither).Label).toLower()));
}

qsizetype PaletteStrip::PerRow() const {
    const qsizetype count = static_cast<qsizetype>(colors_.size());
    // Rounds up so that the rows hold every colour: 5 colours in 2 rows give 3 per row, the last
    // row one short.
    return (count + Rows() - 1) / Rows();
}

int PaletteStrip::IndexAt(int x, int y) const {
    if (colors_.empty() || x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
    const int row = y * Rows() / kHeight;
    const qsizetype index = row * PerRow() + static_cast<qsizetype>(x) * PerRow() / kWidth;
    // The last row's unfilled places belong to no colour: with 5 colours at 3 per row, the sixth
    // place has index 5 and gives -1.
    return index < static_cast<qsizetype>(colors_.size()) ? static_cast<int>(index) : -1;
}

void PaletteStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (colors_.empty()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("No palette"));
        return;
    }
    // Swatch i covers the pixels whose IndexAt is i, so every colour gets at least one.
    const qsizetype count = static_cast<qsizetype>(colors_.size());
    const qsizetype per_row = PerRow();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype row = i / per_row, column = i % per_row;
        // Rounding up undoes IndexAt's rounding down. In a width of 10 with 3 per row the edges
        // are 0, 4, 7 and 10, and IndexAt puts x = 3 in column 0 and x = 4 in column 1. Each right
        // edge is the next left one, so no gap or overlap arises.
        const int left = static_cast<int>((column * kWidth + per_row - 1) / per_row);
        const int right = static_cast<int>(((column + 1) * kWidth + per_row - 1) / per_row);
        const int top = static_cast<int>((row * kHeight + Rows() - 1) / Rows());
        const int bottom = static_cast<int>(((row + 1) * kHeight + Rows() - 1) / Rows());
        const TColor c = colors_[static_cast<std::size_t>(i)];
        painter.fillRect(QRect(left, top, right - left, bottom - top),
                         QColor(GetRed(c), GetGreen(c), GetBlue(c)));
    }
}

}  // namespace tessarine
