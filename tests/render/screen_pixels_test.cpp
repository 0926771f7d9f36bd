#include "render/screen_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessarine {
namespace {

// Lengths around the four-pixel steps, and colours with every channel distinct, extreme, and
// with a fourth byte set, which the screen must not see.
TEST(ToScreenPixels, SwapsRedAndBlueAndMakesEveryPixelOpaque) {
    const TColor colours[] = {MakeColor(0x12, 0x34, 0x56),
                              MakeColor(255, 0, 0),
                              MakeColor(0, 255, 0),
                              MakeColor(0, 0, 255),
                              0,
                              0xAB000000u | MakeColor(1, 2, 3),
                              0xFFFFFFFFu};
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 13u}) {
        SCOPED_TRACE(count);
        std::vector<TColor> from(count);
        for (std::size_t i = 0; i < count; ++i)
            from[i] = colours[i % std::size(colours)];
        std::vector<uint32_t> to(count + 1, 0xDEADBEEFu);  // one past the end stays untouched
        ToScreenPixels(from.data(), to.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const TColor c = from[i];
            const uint32_t expected = 0xFF000000u | uint32_t(GetRed(c)) << 16 |
                                      uint32_t(GetGreen(c)) << 8 | uint32_t(GetBlue(c));
            EXPECT_EQ(to[i], expected) << "pixel " << i;
        }
        EXPECT_EQ(to[count], 0xDEADBEEFu);
    }
}

TEST(ToScreenPixels, FollowsTheRowsOfAWiderBuffer) {
    Bitmap image(5, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            image.SetPixel(x, y, MakeColor(x * 10, y * 20, 7));
    const std::ptrdiff_t stride = 8 * sizeof(uint32_t);
    std::vector<uint32_t> buffer(8 * 3, 0x11111111u);
    ToScreenPixels(image, reinterpret_cast<unsigned char*>(buffer.data()), stride);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const uint32_t expected =
                x < 5 ? 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(y * 20) << 8 | 7u
                      : 0x11111111u;
            EXPECT_EQ(buffer[y * 8 + x], expected) << x << ", " << y;
        }
    }
}

// Each pixel becomes a block of scale x scale, in a buffer wider than the enlarged image; the
// rows are spread in place, so the right edge is where an overlap would show.
TEST(ToScreenPixelsEnlarged, MakesEveryPixelABlockOfTheScale) {
    Bitmap image(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            image.SetPixel(x, y, MakeColor(40 * x + 1, 100 * y + 2, x + y));
    for (int32_t scale : {1, 2, 3, 6}) {
        SCOPED_TRACE(scale);
        const int32_t columns = 3 * scale + 2;
        std::vector<uint32_t> buffer(static_cast<std::size_t>(columns) * 2 * scale, 0x11111111u);
        ToScreenPixelsEnlarged(image, scale, reinterpret_cast<unsigned char*>(buffer.data()),
                               columns * static_cast<std::ptrdiff_t>(sizeof(uint32_t)));
        for (int32_t y = 0; y < 2 * scale; ++y) {
            for (int32_t x = 0; x < columns; ++x) {
                uint32_t expected = 0x11111111u;
                if (x < 3 * scale) {
                    uint32_t screen = 0;
                    const TColor c = image.Pixel(x / scale, y / scale);
                    ToScreenPixels(&c, &screen, 1);
                    expected = screen;
                }
                ASSERT_EQ(buffer[y * columns + x], expected) << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace tessarine
