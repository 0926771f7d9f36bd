#pragma once

// The tile images as QImage, for tests and benchmarks that compare them with what the window
// shows or hand them to Qt's image readers and writers. The window itself converts straight
// into its screen buffers.

#include <QImage>

#include "render/bitmap.h"
#include "render/screen_pixels.h"

namespace tessarine {

// The image as QImage::Format_RGB32 with exactly its pixels; a null QImage for an empty one.
inline QImage ToQImage(const Bitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return {};
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    ToScreenPixels(image, out.bits(), out.bytesPerLine());
    return out;
}

}  // namespace tessarine
