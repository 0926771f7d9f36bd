/*
 * Checks Bitmap's pixel access, filling, drawing, resizing and copying, above all at and beyond
 * the edges. Results are turned into rows of characters by Picture and compared with small
 * drawings, so a failure shows the shape that came out. The common rule is that coordinates
 * outside the image are clipped or ignored and never reach another pixel.
 */
#include "render/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tessarine {
namespace {

// Red is in the lowest byte and blue in the third.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Renders a bitmap as rows of characters, one per pixel, to compare against a drawing.
std::vector<std::string> Picture(const Bitmap& b) {
    // Black, the value of a cleared pixel, shows as a dot. Any unexpected colour becomes a
    // question mark, so it cannot pass for one of the known ones.
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            const TColor c = b.Pixel(x, y);
            row += c == 0 ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Bitmap, PixelAccessOutsideTheImageDoesNothing) {
    Bitmap b(3, 2);
    // In a 3 by 2 image x = 3 and y = 2 are the first positions outside. Without a check, (3, 0)
    // could land on the start of the next row, which the picture below would reveal.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MAX}}) {
        b.SetPixel(x, y, kRed);
        EXPECT_EQ(b.Pixel(x, y), 0u);
    }
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"...", "..."}));
    b.SetPixel(2, 1, kRed);
    EXPECT_EQ(b.Pixel(2, 1), kRed);
}

TEST(Bitmap, FillRectIsInclusiveAndClipped) {
    struct Case {
        const char* what;
        int l, t, r, b;
        std::vector<std::string> picture;
    };
    // The far case needs clipping before any size is computed: INT_MAX - (-5) + 1 does not fit in
    // an int.
    const Case cases[] = {
        {"inclusive on all four sides", 1, 0, 2, 1, {".rr..", ".rr..", ".....", "....."}},
        {"one pixel", 4, 3, 4, 3, {".....", ".....", ".....", "....r"}},
        {"past the bottom right", 3, 2, 10, 10, {".....", ".....", "...rr", "...rr"}},
        {"far outside on every side",
         -1000000,
         -5,
         2000000000,
         INT_MAX,
         {"rrrrr", "rrrrr", "rrrrr", "rrrrr"}},
        {"right < left draws nothing", 3, 0, 2, 3, {".....", ".....", ".....", "....."}},
        {"wholly outside", 5, 0, 9, 3, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b(5, 4);
        b.FillRect(c.l, c.t, c.r, c.b, kRed);
        EXPECT_EQ(Picture(b), c.picture);
    }
}

TEST(Bitmap, DrawCopiesUnscaledAndClipsAtEveryEdge) {
    // An asymmetric source so flips and swaps show: r at its top-left, b elsewhere.
    Bitmap src(2, 2);
    src.Fill(kBlue);
    src.SetPixel(0, 0, kRed);
    struct Case {
        const char* what;
        int x, y;
        std::vector<std::string> picture;
    };
    // x and y place the source's top-left pixel. At (-1, -1) only source pixel (1, 1) lands
    // inside, which is blue; at (3, 2) only (0, 0) does, which is red.
    const Case cases[] = {
        {"inside", 1, 1, {"....", ".rb.", ".bb."}},
        {"over the left and top edges", -1, -1, {"b...", "....", "...."}},
        {"over the right and bottom edges", 3, 2, {"....", "....", "...r"}},
        {"far away", INT_MAX, INT_MIN, {"....", "....", "...."}},
        {"just outside", 4, 0, {"....", "....", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap dst(4, 3);
        dst.Draw(src, c.x, c.y);
        EXPECT_EQ(Picture(dst), c.picture);
    }
}

TEST(Bitmap, SetSizeClearsAndTreatsNegativeAsEmpty) {
    Bitmap b(2, 2);
    b.Fill(kRed);
    // Resizing discards the old pixels: the new row is black, not red.
    b.SetSize(3, 1);
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"..."}));
    b.SetSize(-5, 4);
    EXPECT_EQ(b.Width(), 0);
    b.FillRect(0, 0, 10, 10, kRed);  // nothing to fill, nothing to break
    EXPECT_EQ(b.Pixel(0, 0), 0u);
}

TEST(Bitmap, CopiesAreIndependent) {
    Bitmap a(2, 2);
    Bitmap b = a;
    // Only the copy is written, so a shared pixel buffer would show up in a.
    b.SetPixel(1, 1, kRed);
    EXPECT_EQ(a.Pixel(1, 1), 0u);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tessarine
