#include "export/bmp_encoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarine {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<uint32_t>(b.at(at + 3)) << 24);
}

uint16_t Read16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// The header every 24-bit bottom-up file of this size must carry, field by field.
void ExpectHeader(const std::vector<uint8_t>& file, int32_t width, int32_t height,
                  uint32_t rowBytes) {
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    ASSERT_EQ(file.size(), 54u + imageBytes);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Read32(file, 2), file.size()) << "file size";
    EXPECT_EQ(Read16(file, 6), 0) << "reserved 1";
    EXPECT_EQ(Read16(file, 8), 0) << "reserved 2";
    EXPECT_EQ(Read32(file, 10), 54u) << "pixel data offset";
    EXPECT_EQ(Read32(file, 14), 40u) << "info header size";
    EXPECT_EQ(static_cast<int32_t>(Read32(file, 18)), width);
    EXPECT_EQ(static_cast<int32_t>(Read32(file, 22)), height) << "positive: bottom-up";
    EXPECT_EQ(Read16(file, 26), 1) << "planes";
    EXPECT_EQ(Read16(file, 28), 24) << "bits per pixel";
    EXPECT_EQ(Read32(file, 30), 0u) << "BI_RGB";
    EXPECT_EQ(Read32(file, 34), imageBytes) << "image size";
    EXPECT_EQ(Read32(file, 38), 2835u);
    EXPECT_EQ(Read32(file, 42), 2835u);
    EXPECT_EQ(Read32(file, 46), 0u) << "colours used";
    EXPECT_EQ(Read32(file, 50), 0u) << "important colours";
}

// 3 x 2, red everywhere except a blue top-left pixel and one grey-ish pixel with three
// distinct channels: a swapped channel, a flipped row or a mirrored column all show.
TEST(EncodeBmp, AsymmetricOddWidthImageIsStoredBottomUpInBgrOrderWithPadding) {
    Bitmap image(3, 2);
    image.Fill(kRed);
    image.SetPixel(0, 0, kBlue);
    image.SetPixel(2, 1, MakeColor(0x11, 0x22, 0x33));

    const std::vector<uint8_t> file = EncodeBmp(image);

    ExpectHeader(file, 3, 2, 12);
    const std::vector<uint8_t> pixels(file.begin() + 54, file.end());
    const std::vector<uint8_t> expected = {
        // bottom row (y = 1): red, red, r=11 g=22 b=33, then 3 bytes of padding
        0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x33, 0x22, 0x11, 0, 0, 0,
        // top row (y = 0): blue, red, red, padding
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0};
    EXPECT_EQ(pixels, expected);
}

TEST(EncodeBmp, RowsArePaddedToAMultipleOfFourBytes) {
    struct Case {
        int32_t width;
        uint32_t rowBytes;
    };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16},
                         Case{32, 96}, Case{48, 144}, Case{64, 192}}) {
        SCOPED_TRACE(c.width);
        Bitmap image(c.width, 3);
        image.Fill(MakeColor(1, 2, 3));
        const std::vector<uint8_t> file = EncodeBmp(image);
        ExpectHeader(file, c.width, 3, c.rowBytes);
        for (int row = 0; row < 3; ++row) {
            for (uint32_t i = static_cast<uint32_t>(c.width) * 3; i < c.rowBytes; ++i) {
                EXPECT_EQ(file[54 + row * c.rowBytes + i], 0) << "row " << row << " byte " << i;
            }
        }
    }
}

TEST(EncodeBmp, EmptyImageGivesAHeaderOnlyFile) {
    const std::vector<uint8_t> file = EncodeBmp(Bitmap());
    ExpectHeader(file, 0, 0, 0);
}

}  // namespace
}  // namespace tessarine
