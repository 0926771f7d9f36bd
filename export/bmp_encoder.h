#pragma once

// Tile images as Windows bitmap files: uncompressed, 24 bits per pixel, which holds every
// tile colour exactly.

#include <cstdint>
#include <vector>

#include "render/bitmap.h"

namespace tessarine {

// The whole file: the 14-byte file header, the 40-byte BITMAPINFOHEADER, then the rows from
// the bottom up in B, G, R order, each padded with zeros to a multiple of 4 bytes. A 0 x 0
// image gives a valid 54-byte file. Throws std::length_error for an image whose file would
// not fit the header's 32-bit size fields.
std::vector<uint8_t> EncodeBmp(const Bitmap& image);

}  // namespace tessarine
