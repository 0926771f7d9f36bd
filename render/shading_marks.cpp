/*
 * Keeps, beside a copy of the unshaded image, one signed byte per pixel for how that pixel was
 * shaded. StartMarks sizes both planes, so it must run before the other marking functions, which
 * index them by the body's width. A later mark replaces an earlier one, so calls have to follow
 * the order of drawing.
 */
#include "render/shading_marks.h"

#include <algorithm>

namespace tessarine {

// The weights sum to 10000, so white gives 2,550,000, well inside int32_t, and comparisons stay
// exact.
int32_t LumaOf(TColor color) {
    return 2126 * static_cast<int32_t>(GetRed(color)) +
           7152 * static_cast<int32_t>(GetGreen(color)) +
           722 * static_cast<int32_t>(GetBlue(color));
}

void StartMarks(const Bitmap& image, ShadingMarks& marks) {
    marks.Body = image;
    marks.Shades.assign(
        static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()),
        kUnshaded);
}

void MarkRegion(ShadingMarks& marks, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float factor) {
    if (factor == 1.0f) return;
    const ClippedRect r = ClipRect(x1, y1, x2, y2, marks.Body.Width(), marks.Body.Height());
    if (r.Empty()) return;
    const int8_t shade = factor > 1.0f ? kLit : kDarkened;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        int8_t* row = marks.ShadeRow(y);
        std::fill(row + r.left, row + r.right + 1, shade);
    }
}

// The image must be no larger than the body, as its own width and height bound the loops.
void MarkChangesFromBody(const Bitmap& image, ShadingMarks& marks) {
    for (int32_t y = 0; y < image.Height(); ++y) {
        const TColor* pixels = image.Row(y);
        const TColor* body = marks.Body.Row(y);
        int8_t* shades = marks.ShadeRow(y);
        for (int32_t x = 0; x < image.Width(); ++x) {
            if (pixels[x] == body[x]) continue;
            const int32_t now = LumaOf(pixels[x]);
            const int32_t before = LumaOf(body[x]);
            if (now != before) shades[x] = now > before ? kNoiseLighter : kNoiseDarker;
        }
    }
}

void MarkAgainstBody(ShadingMarks& marks, int32_t x, int32_t y, TColor shaded) {
    if (!marks.Body.Contains(x, y)) return;
    const int32_t now = LumaOf(shaded);
    const int32_t body = LumaOf(marks.Body.Pixel(x, y));
    if (now != body) marks.ShadeRow(y)[x] = now > body ? kLit : kDarkened;
}

// Replaces the body as well, so a later MarkAgainstBody here compares with this colour.
void MarkPlain(ShadingMarks& marks, int32_t x, int32_t y, TColor color) {
    if (!marks.Body.Contains(x, y)) return;
    marks.Body.SetPixel(x, y, color);
    marks.ShadeRow(y)[x] = kUnshaded;
}

}  // namespace tessarine
