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
    setToolTip(colors_.empty()
                   ? QStringLiteral("No palette: the tiles keep every colour they are drawn with")
                   : QStringLiteral("Palette of %1 colours, %2")
                         .arg(colors_.size())
                         .arg(QString::fromUtf8(InfoOf(dither).Label).toLower()));
}

int PaletteStrip::IndexAt(int x) const {
    if (colors_.empty() || x < 0 || x >= kWidth) return -1;
    return static_cast<int>(static_cast<qsizetype>(x) * static_cast<qsizetype>(colors_.size()) /
                            kWidth);
}

void PaletteStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (colors_.empty()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("No palette"));
        return;
    }
    // Swatch i covers the pixels whose IndexAt is i, so every colour gets at least one.
    const qsizetype count = static_cast<qsizetype>(colors_.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int left = static_cast<int>((i * kWidth + count - 1) / count);
        const int right = static_cast<int>(((i + 1) * kWidth + count - 1) / count);
        const TColor c = colors_[static_cast<std::size_t>(i)];
        painter.fillRect(QRect(left, 0, right - left, kHeight),
                         QColor(GetRed(c), GetGreen(c), GetBlue(c)));
    }
}

}  // namespace tessarine
