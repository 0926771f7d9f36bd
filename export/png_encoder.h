#pragma once

// Tile images as PNG files: 8-bit RGB, every row unfiltered, the image data in deflate's
// "stored" blocks, that is without compression.
//
// A tileset export renders its tiles in about a millisecond; compressing the image, even at
// zlib's fastest level, took ten times as long, and a user exports again after every change.
// Stored data costs a copy and two checksums. The files are as large as the pixels (a 64 px
// tileset of sixteen variants is 650 KiB); anyone who ships them can recompress them with any
// PNG optimiser, losslessly.

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "render/bitmap.h"

namespace tessarine {

// The whole file with exactly the image's pixels; empty for an image with no pixel, which a
// PNG cannot hold.
QByteArray EncodePng(const Bitmap& image);

// The same for an image that exists only row by row: row(y, scratch) returns row y, width
// pixels, either its own or written into scratch (width pixels long). For a large image made
// of copies, such as a tileset, this spares building the whole image first.
using PngRowSource = std::function<const TColor*(int32_t y, TColor* scratch)>;
QByteArray EncodePngRows(int32_t width, int32_t height, const PngRowSource& row);

}  // namespace tessarine
