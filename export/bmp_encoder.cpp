#include "export/bmp_encoder.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace tessarine {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr uint16_t kBitsPerPixel = 24;
constexpr uint32_t kBiRgb = 0;
// 72 dpi; readers ignore it, but 0 makes some tools report a nonsensical print size.
constexpr int32_t kPixelsPerMetre = 2835;

// BMP fields are little-endian whatever the host is.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Bitmap& image) {
    const uint64_t width = static_cast<uint64_t>(image.Width());
    const uint64_t height = static_cast<uint64_t>(image.Height());
    const uint64_t row_bytes = (width * 3 + 3) / 4 * 4;
    const uint64_t image_bytes = row_bytes * height;
    // A wrapped size field would make every reader misplace or truncate the pixels.
    if (image_bytes > std::numeric_limits<uint32_t>::max() - kPixelOffset) {
        throw std::length_error("The image is too large for a BMP file");
    }
    const uint32_t file_bytes = kPixelOffset + static_cast<uint32_t>(image_bytes);

    std::vector<uint8_t> out;
    out.reserve(file_bytes);

    out.push_back('B');
    out.push_back('M');
    Put32(out, file_bytes);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, kPixelOffset);

    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(image.Width()));
    Put32(out, static_cast<uint32_t>(image.Height()));  // positive: rows stored bottom-up
    Put16(out, 1);                                      // planes
    Put16(out, kBitsPerPixel);
    Put32(out, kBiRgb);
    Put32(out, static_cast<uint32_t>(image_bytes));
    Put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    Put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    Put32(out, 0);  // colours used: none, there is no palette
    Put32(out, 0);  // important colours: all

    const std::size_t padding = static_cast<std::size_t>(row_bytes - width * 3);
    for (int32_t y = image.Height() - 1; y >= 0; --y) {
        const TColor* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x) {
            out.push_back(static_cast<uint8_t>(GetBlue(row[x])));
            out.push_back(static_cast<uint8_t>(GetGreen(row[x])));
            out.push_back(static_cast<uint8_t>(GetRed(row[x])));
        }
        out.insert(out.end(), padding, 0);
    }
    return out;
}

}  // namespace tessarine
