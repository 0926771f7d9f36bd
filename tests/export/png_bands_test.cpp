// Images taller than one band of rows, encoded band by band on several threads and joined
// into one zlib stream: libpng and Qt read back exactly their pixels, in the format the
// whole-image path would choose (indexed in the fewest bits, the palette in order of first
// appearance across the bands, or RGB), and the bytes are the same for any number of jobs.

#include "export/png_bands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/png_encoder.h"
#include "support/image_helpers.h"
#include "support/png_reading.h"

namespace tessarine {
namespace {

using pngtest::ReadStoredPng;
using pngtest::StoredPng;

TColor Nth(int k) {
    return MakeColor(k % 256, (k * 7 + 3) % 256, (k / 256) * 64 + (k * 13) % 64);
}

// Pixel (x, y) takes colour colour(x, y) of Nth.
Bitmap Painted(int32_t width, int32_t height, const std::function<int(int32_t, int32_t)>& colour) {
    Bitmap image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            image.SetPixel(x, y, Nth(colour(x, y)));
    }
    return image;
}

QByteArray Encoded(const Bitmap& image, int32_t jobs, std::span<const TColor> palette = {}) {
    return EncodePng(image, palette, WorkOptions{jobs, nullptr});
}

TEST(PngBands, TheBandsRowsDependOnTheWidthAlone) {
    EXPECT_EQ(PngBandRows(1024), 1024);
    EXPECT_EQ(PngBandRows(8192), 128);
    EXPECT_EQ(PngBandRows(3), 349525);
    EXPECT_EQ(PngBandRows(1 << 21), 1);  // a row wider than a band is a band of its own
    EXPECT_FALSE(UsesPngBands(1024, 1024));
    EXPECT_TRUE(UsesPngBands(1024, 1025));
}

TEST(PngBands, PixelsComeBackExactlyAndTheBytesAreTheSameForAnyNumberOfJobs) {
    struct Case {
        const char* what;
        int32_t width, height;
        std::function<int(int32_t, int32_t)> colour;
        int colour_type, bit_depth;
        std::vector<int> palette;  // the colours' order in PLTE, as numbers of Nth
    };
    const auto scattered = [](int colours) {
        return [colours](int32_t x, int32_t y) { return (x * 37 + y * 11) % colours; };
    };
    const Case cases[] = {
        {"one colour",
         1024,
         2050,
         [](int32_t, int32_t) { return 5; },
         PNG_COLOR_TYPE_PALETTE,
         1,
         {5}},
        {"two colours, rows ending inside a byte",
         1023,
         2100,
         scattered(2),
         PNG_COLOR_TYPE_PALETTE,
         1,
         {0, 1}},
        {"five colours, a last band of one row",
         1000,
         2 * 1048 + 1,
         scattered(5),
         PNG_COLOR_TYPE_PALETTE,
         4,
         {0, 2, 4, 1, 3}},
        // Colours first met in later bands come after those of the earlier ones.
        {"new colours in each band",
         2048,
         1100,
         [](int32_t x, int32_t y) { return (y / 512) * 3 + x % 3; },
         PNG_COLOR_TYPE_PALETTE,
         4,
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"256 colours", 2048, 1100, scattered(256), PNG_COLOR_TYPE_PALETTE, 8, {}},
        // Each band alone fits a palette; together they do not.
        {"200 colours in each band, 400 in all",
         2048,
         1024,
         [](int32_t x, int32_t y) { return (y / 512) * 200 + x % 200; },
         PNG_COLOR_TYPE_RGB,
         8,
         {}},
        {"257 colours", 2048, 1100, scattered(257), PNG_COLOR_TYPE_RGB, 8, {}},
        {"two columns, the dictionary thousands of rows",
         2,
         (1 << 19) + 5,
         [](int32_t, int32_t y) { return y / 1000 % 40; },
         PNG_COLOR_TYPE_PALETTE,
         8,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap image = Painted(c.width, c.height, c.colour);
        ASSERT_TRUE(UsesPngBands(c.width, c.height));
        const QByteArray file = Encoded(image, 1);
        const std::optional<StoredPng> stored = ReadStoredPng(file);
        ASSERT_TRUE(stored) << "libpng cannot read the file";
        EXPECT_EQ(stored->ColourType, c.colour_type);
        EXPECT_EQ(stored->BitDepth, c.bit_depth);
        EXPECT_EQ(stored->Pixels, image);
        if (!c.palette.empty()) {
            std::vector<TColor> expected;
            for (int k : c.palette)
                expected.push_back(Nth(k));
            EXPECT_EQ(stored->Palette, expected);
        }
        EXPECT_EQ(imagetest::Decoded(file, "PNG"), image);
        for (int32_t jobs : {2, 3, 8})
            EXPECT_EQ(Encoded(image, jobs), file) << jobs << " jobs";
    }
}

TEST(PngBands, AGivenPaletteIsKeptAndTheFileWrittenAsItIsEncodedIsTheSame) {
    const Bitmap image = Painted(2048, 1500, [](int32_t x, int32_t y) { return (x + y) % 3; });
    // Duplicates and an unused entry: each pixel takes its colour's first entry.
    const std::vector<TColor> palette = {Nth(2), Nth(0), Nth(9), Nth(1), Nth(0)};
    const QByteArray file = Encoded(image, 4, palette);
    const std::optional<StoredPng> stored = ReadStoredPng(file);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Palette, palette);
    EXPECT_EQ(stored->Pixels, image);
    EXPECT_EQ(stored->Indices[0], 1);                      // Nth(0)
    EXPECT_EQ(stored->Indices[1], 3);                      // Nth(1)
    EXPECT_EQ(stored->Indices[2], 0);                      // Nth(2)
    const std::vector<TColor> lacking = {Nth(0), Nth(1)};  // set aside: the picture stays right
    EXPECT_EQ(ReadStoredPng(Encoded(image, 4, lacking))->Pixels, image);

    const PngRowSource rows = [&](int32_t y, TColor*) { return image.Row(y); };
    for (int32_t jobs : {1, 5}) {
        MemorySink out;
        WritePngRows(image.Width(), image.Height(), rows, palette, out, false, {jobs, nullptr});
        EXPECT_EQ(out.Take(), file) << jobs << " jobs";
    }
}

// kTransparentPixel comes back with alpha 0 and every other pixel opaque: indexed with a
// tRNS entry (after a given palette's colours, or where the image first shows it) and, past
// 256 colours, as RGBA; the same bytes for any number of jobs.
TEST(PngBands, ATransparentPixelIsClearInEveryFormat) {
    const auto paint = [](int colours) {
        Bitmap image = Painted(
            2048, 1100, [colours](int32_t x, int32_t y) { return (x * 37 + y * 11) % colours; });
        for (int32_t y = 600; y < 700; ++y) {  // first met in the second band
            for (int32_t x = 100; x < 300; ++x)
                image.SetPixel(x, y, kTransparentPixel);
        }
        return image;
    };
    const std::vector<TColor> given = {Nth(0), Nth(1), Nth(2), Nth(3)};
    struct Case {
        const char* what;
        Bitmap image;
        std::vector<TColor> palette;
        QImage::Format format;
    };
    const Case cases[] = {
        {"indexed, its own colours", paint(5), {}, QImage::Format_Indexed8},
        {"indexed, a given palette and one entry more", paint(4), given, QImage::Format_Indexed8},
        {"RGBA past 256 colours", paint(300), {}, QImage::Format_ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PngRowSource rows = [&](int32_t y, TColor*) { return c.image.Row(y); };
        const QByteArray file =
            EncodePngRows(c.image.Width(), c.image.Height(), rows, c.palette, true, {1, nullptr});
        EXPECT_EQ(
            EncodePngRows(c.image.Width(), c.image.Height(), rows, c.palette, true, {6, nullptr}),
            file);
        const QImage read = QImage::fromData(file, "png");
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.format(), c.format);
        if (!c.palette.empty()) {
            const QList<QRgb> table = read.colorTable();
            ASSERT_EQ(table.size(), static_cast<qsizetype>(c.palette.size()) + 1);
            EXPECT_EQ(qAlpha(table.back()), 0);
        }
        int wrong = 0;
        for (int32_t y = 0; y < c.image.Height(); y += 7) {
            for (int32_t x = 0; x < c.image.Width(); x += 5) {
                const TColor want = c.image.Pixel(x, y);
                const QRgb got = read.pixel(x, y);
                const bool ok = want == kTransparentPixel
                                    ? qAlpha(got) == 0
                                    : qAlpha(got) == 255 && qRed(got) == GetRed(want) &&
                                          qGreen(got) == GetGreen(want) &&
                                          qBlue(got) == GetBlue(want);
                wrong += ok ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A sink that fails once it holds `room` bytes, as a full disk does.
class FullSink : public ByteSink {
  public:
    explicit FullSink(int64_t room) : room_(room) {}
    void Write(const char*, std::size_t size) override {
        if (size_ + static_cast<int64_t>(size) > room_) throw std::runtime_error("disk full");
        size_ += static_cast<int64_t>(size);
    }
    void Restart() override { size_ = 0; }
    int64_t Size() const override { return size_; }

  private:
    int64_t room_;
    int64_t size_ = 0;
};

TEST(PngBands, AFailedWriteInTheMiddleEndsTheEncodingWithItsError) {
    const Bitmap image = Painted(1024, 8192, [](int32_t x, int32_t y) { return (x * y) % 300; });
    const PngRowSource rows = [&](int32_t y, TColor*) { return image.Row(y); };
    const auto whole = static_cast<int64_t>(Encoded(image, 1).size());
    for (int32_t jobs : {1, 4}) {
        SCOPED_TRACE(jobs);
        FullSink out(whole / 2);
        try {
            WritePngRows(image.Width(), image.Height(), rows, {}, out, false, {jobs, nullptr});
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk full");
        }
    }
}

TEST(PngBands, AStopAskedForEndsTheEncoding) {
    const Bitmap image = Painted(1024, 4096, [](int32_t x, int32_t y) { return (x ^ y) % 7; });
    std::atomic<bool> stop{true};
    EXPECT_THROW(EncodePng(image, {}, WorkOptions{2, &stop}), WorkStopped);
}

}  // namespace
}  // namespace tessarine
