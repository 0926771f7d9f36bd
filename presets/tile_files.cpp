#include "presets/tile_files.h"

namespace tessarine {

QImage ToQImage(const Bitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return {};
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const TColor* src = image.Row(y);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int32_t x = 0; x < image.Width(); ++x) {
            dst[x] = qRgb(GetRed(src[x]), GetGreen(src[x]), GetBlue(src[x]));
        }
    }
    return out;
}

}  // namespace tessarine
