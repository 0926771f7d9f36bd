#include "render/shading.h"

namespace tessarine {

void ScaleRegion(Bitmap& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float f) {
    // Every pixel is read and written once, so visiting rows first gives the same result as
    // columns first, and is kinder to memory.
    const ClippedRect r = ClipRect(x1, y1, x2, y2, image.Width(), image.Height());
    if (r.Empty()) return;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        TColor* row = image.Row(y);
        for (int32_t x = r.left; x <= r.right; ++x)
            row[x] = ScaleColor(row[x], f);
    }
}

void BlendPixel(Bitmap& image, int32_t x, int32_t y, TColor base, float weight) {
    if (image.Contains(x, y)) image.SetPixel(x, y, BlendColor(base, image.Pixel(x, y), weight));
}

void AddNoise(Bitmap& image, int chance, int strength, RandomSource& random) {
    if (chance <= 0) return;
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    random.Drawing([&](auto below) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                const int32_t d1 = below(100) + 1;
                if (d1 > chance) continue;
                const int32_t d2 = below(100) + 1;
                const int32_t m = below(strength);
                const double change = m / 100.0;
                const float f = static_cast<float>(d2 > 50 ? 1.0 - change : 1.0 + change);
                TColor* row = image.Row(y);
                row[x] = ScaleColor(row[x], f);
            }
        }
    });
}

}  // namespace tessarine
