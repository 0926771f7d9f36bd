/*
 * Converts a bitmap into a newly allocated QImage, handing Qt's own row stride to the pixel
 * conversion.
 */
#include "presets/tile_files.h"

#include "render/screen_pixels.h"

namespace tessarine {

QImage ToQImage(const Bitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return {};
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    ToScreenPixels(image, out.bits(), out.bytesPerLine());
    return out;
}

}  // namespace tessarine
