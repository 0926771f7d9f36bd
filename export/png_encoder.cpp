#include "export/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tessarine {

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStoredBlock = 65535;  // deflate's limit for one stored block
constexpr std::size_t kMaxChunk = 0x7FFFFFFF;   // PNG's limit for one chunk's data

void PutBigEndian(unsigned char* at, uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// Writes a zlib stream of stored blocks into place, a piece at a time: each block holds up to
// 65535 bytes and starts with its header, wherever the pieces happen to end.
class StoredZlibWriter {
  public:
    StoredZlibWriter(unsigned char* at, std::size_t total) : at_(at), left_(total) {
        *at_++ = 0x78;  // deflate, 32 KiB window
        *at_++ = 0x01;  // no dictionary, fastest; 0x7801 is a multiple of 31 as zlib requires
        StartBlock();
    }

    void Put(const unsigned char* bytes, std::size_t size) {
        adler_ = adler32_z(adler_, bytes, size);
        while (size > 0) {
            if (in_block_ == 0) StartBlock();
            const std::size_t piece = std::min(size, in_block_);
            std::memcpy(at_, bytes, piece);
            at_ += piece;
            bytes += piece;
            size -= piece;
            in_block_ -= piece;
        }
    }

    void Finish() { PutBigEndian(at_, static_cast<uint32_t>(adler_)); }

    // The stream's size for `total` bytes of data.
    static std::size_t SizeFor(std::size_t total) { return 2 + Blocks(total) * 5 + total + 4; }

  private:
    static std::size_t Blocks(std::size_t total) {
        return std::max<std::size_t>(1, (total + kMaxStoredBlock - 1) / kMaxStoredBlock);
    }

    void StartBlock() {
        in_block_ = std::min(kMaxStoredBlock, left_);
        left_ -= in_block_;
        *at_++ = left_ == 0 ? 1 : 0;  // BFINAL on the last block; BTYPE 00, stored
        const auto length = static_cast<uint16_t>(in_block_);
        const auto inverse = static_cast<uint16_t>(~length);
        *at_++ = static_cast<unsigned char>(length);
        *at_++ = static_cast<unsigned char>(length >> 8);
        *at_++ = static_cast<unsigned char>(inverse);
        *at_++ = static_cast<unsigned char>(inverse >> 8);
    }

    unsigned char* at_;
    std::size_t left_;          // data bytes not yet given a block
    std::size_t in_block_ = 0;  // room left in the current block
    uLong adler_ = adler32_z(0, nullptr, 0);
};

// A chunk's frame around data already in place at `chunk` + 8: its length, type and CRC.
void FrameChunk(unsigned char* chunk, const char (&type)[5], std::size_t size) {
    PutBigEndian(chunk, static_cast<uint32_t>(size));
    std::memcpy(chunk + 4, type, 4);
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), chunk + 4, size + 4);
    PutBigEndian(chunk + 8 + size, static_cast<uint32_t>(crc));
}

}  // namespace

QByteArray EncodePng(const Bitmap& image) {
    return EncodePngRows(image.Width(), image.Height(),
                         [&image](int32_t y, TColor*) { return image.Row(y); });
}

QByteArray EncodePngRows(int32_t image_width, int32_t image_height, const PngRowSource& source) {
    if (image_width <= 0 || image_height <= 0) return {};
    const std::size_t width = static_cast<std::size_t>(image_width);
    // Each row: a filter byte (0, none) and then R, G, B per pixel.
    const std::size_t stride = 1 + 3 * width;
    const std::size_t data = stride * static_cast<std::size_t>(image_height);
    const std::size_t idat = StoredZlibWriter::SizeFor(data);
    if (idat > kMaxChunk) throw std::length_error("image too large for one PNG chunk");

    constexpr std::size_t kHeader = 13;
    QByteArray file;
    file.resize(static_cast<qsizetype>(sizeof kSignature + (12 + kHeader) + (12 + idat) + 12));
    auto* at = reinterpret_cast<unsigned char*>(file.data());
    std::memcpy(at, kSignature, sizeof kSignature);
    at += sizeof kSignature;

    unsigned char* const header = at + 8;
    PutBigEndian(header, static_cast<uint32_t>(image_width));
    PutBigEndian(header + 4, static_cast<uint32_t>(image_height));
    header[8] = 8;   // bits per channel
    header[9] = 2;   // colour type: RGB
    header[10] = 0;  // compression: deflate
    header[11] = 0;  // filtering: each row names its filter
    header[12] = 0;  // no interlacing
    FrameChunk(at, "IHDR", kHeader);
    at += 12 + kHeader;

    StoredZlibWriter zlib(at + 8, data);
    std::vector<unsigned char> line(stride);
    std::vector<TColor> scratch(width);
    line[0] = 0;
    for (int32_t y = 0; y < image_height; ++y) {
        const TColor* row = source(y, scratch.data());
        unsigned char* out = line.data() + 1;
        for (std::size_t x = 0; x < width; ++x) {
            const TColor c = row[x];  // 0x00BBGGRR
            out[0] = static_cast<unsigned char>(c);
            out[1] = static_cast<unsigned char>(c >> 8);
            out[2] = static_cast<unsigned char>(c >> 16);
            out += 3;
        }
        zlib.Put(line.data(), stride);
    }
    zlib.Finish();
    FrameChunk(at, "IDAT", idat);
    at += 12 + idat;

    FrameChunk(at, "IEND", 0);
    return file;
}

}  // namespace tessarine
