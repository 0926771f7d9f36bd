#pragma once

// The tile images as QImage, for whatever draws them or hands them to Qt's image writers.

#include <QImage>

#include "render/bitmap.h"

namespace tessarine {

// The image as QImage::Format_RGB32 with exactly its pixels; a null QImage for an empty one.
QImage ToQImage(const Bitmap& image);

}  // namespace tessarine
