#include "presets/tile_files.h"

#include <gtest/gtest.h>
#include <QImage>

namespace tessarine {
namespace {

// Every pixel different and every channel different from the others, so that a swapped
// channel, a flipped row or a mirrored column changes the picture.
Bitmap Pattern(int32_t width, int32_t height, int seed) {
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

// The pixels of an image read back by Qt's own decoders, in the same 0x00BBGGRR layout.
Bitmap FromQImage(const QImage& read) {
    Bitmap image(read.width(), read.height());
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            const QRgb p = read.pixel(x, y);
            image.SetPixel(x, y, MakeColor(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return image;
}

TEST(ToQImage, KeepsEveryPixelInPlace) {
    const Bitmap image = Pattern(3, 2, 40);
    const QImage q = ToQImage(image);
    EXPECT_EQ(q.format(), QImage::Format_RGB32);
    EXPECT_EQ(FromQImage(q), image);
    EXPECT_EQ(q.pixel(2, 1), qRgb(GetRed(image.Pixel(2, 1)), GetGreen(image.Pixel(2, 1)),
                                  GetBlue(image.Pixel(2, 1))));
    EXPECT_TRUE(ToQImage(Bitmap()).isNull());
}

}  // namespace
}  // namespace tessarine
