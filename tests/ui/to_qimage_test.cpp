/*
 * Checks the conversion of a Bitmap to a QImage: by converting back, by reading one corner pixel
 * directly, so the two conversions can't hide a shared mistake, and by an empty Bitmap, which
 * gives a null QImage.
 */
#include "support/to_qimage.h"

#include <gtest/gtest.h>
#include <QImage>

#include "support/image_helpers.h"

namespace tessarine {
namespace {

using imagetest::FromQImage;
using imagetest::Pattern;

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
