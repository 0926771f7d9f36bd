#pragma once

// Images for the tests of image files: an asymmetric pattern that shows a swapped channel, a
// flipped row or a mirrored column, and image files and bytes read back by Qt's own decoders.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "render/bitmap.h"

namespace tessarine::imagetest {

// Every pixel different and every channel different from the others.
inline Bitmap Pattern(int32_t width, int32_t height, int seed) {
    Bitmap image(width, height);
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            image.SetPixel(x, y,
                           MakeColor((seed + 7 * x) % 256, (seed * 3 + 11 * y) % 256,
                                     (seed * 5 + 13 * x + 17 * y) % 256));
        }
    }
    return image;
}

// The pixels in the same 0x00BBGGRR layout, a translucent pixel's alpha kept as
// model/color.h keeps it; an empty bitmap for a null image.
inline Bitmap FromQImage(const QImage& read) {
    Bitmap image(read.width(), read.height());
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            const QRgb p = read.pixel(x, y);
            image.SetPixel(x, y, WithAlpha(MakeColor(qRed(p), qGreen(p), qBlue(p)), qAlpha(p)));
        }
    }
    return image;
}

inline Bitmap ReadBack(const QString& path, const char* format) {
    QImage read;
    if (!read.load(path, format)) return Bitmap();
    return FromQImage(read);
}

inline Bitmap Decoded(const QByteArray& bytes, const char* format) {
    return FromQImage(QImage::fromData(bytes, format));
}

}  // namespace tessarine::imagetest
