// The PNG files as they are stored: exact pixels through libpng's own reader, indexed or RGB
// by the number of colours, the smallest bit depth, a caller's palette kept as given, and
// the same bytes for the same pixels.

#include "export/png_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/tileset_image.h"
#include "render/random_source.h"
#include "render/render_tiles.h"
#include "support/default_tile_state.h"
#include "support/image_helpers.h"
#include "support/png_reading.h"

namespace tessarine {
namespace {

using pngtest::ReadStoredPng;
using pngtest::StoredPng;

// Colour k of `count` distinct colours, with all three channels in play.
TColor Nth(int k) {
    return MakeColor(k % 256, (k * 7 + 3) % 256, (k / 256) * 64 + (k * 13) % 64);
}

// An image of exactly `colours` colours, scattered so no two neighbours tell the next.
Bitmap WithColours(int32_t width, int32_t height, int colours) {
    Bitmap image(width, height);
    int k = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Every colour at least once (k counts up first), then a scramble of them.
            const int c = k < colours ? k : (k * 37 + y * 11) % colours;
            image.SetPixel(x, y, Nth(c));
            ++k;
        }
    }
    return image;
}

StoredPng Stored(const QByteArray& file) {
    std::optional<StoredPng> stored = ReadStoredPng(file);
    if (!stored) {
        ADD_FAILURE() << "libpng cannot read the file";
        return {};
    }
    return *stored;
}

TEST(PngEncoder, PixelsComeBackExactlyInTheSmallestFormatThatHoldsThem) {
    struct Case {
        const char* what;
        int32_t width, height;
        int colours;
        int colour_type, bit_depth;
    };
    const Case cases[] = {
        {"one colour", 5, 3, 1, PNG_COLOR_TYPE_PALETTE, 1},
        {"two colours, rows ending inside a byte", 13, 7, 2, PNG_COLOR_TYPE_PALETTE, 1},
        {"three colours", 9, 5, 3, PNG_COLOR_TYPE_PALETTE, 2},
        {"four colours", 3, 11, 4, PNG_COLOR_TYPE_PALETTE, 2},
        {"five colours", 7, 7, 5, PNG_COLOR_TYPE_PALETTE, 4},
        {"sixteen colours", 17, 9, 16, PNG_COLOR_TYPE_PALETTE, 4},
        {"seventeen colours", 17, 9, 17, PNG_COLOR_TYPE_PALETTE, 8},
        {"256 colours", 64, 64, 256, PNG_COLOR_TYPE_PALETTE, 8},
        {"257 colours", 64, 64, 257, PNG_COLOR_TYPE_RGB, 8},
        {"thousands of colours, odd width", 301, 97, 301 * 97, PNG_COLOR_TYPE_RGB, 8},
        {"one pixel", 1, 1, 1, PNG_COLOR_TYPE_PALETTE, 1},
        {"one column", 1, 40, 40, PNG_COLOR_TYPE_PALETTE, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap image = WithColours(c.width, c.height, c.colours);
        const StoredPng stored = Stored(EncodePng(image));
        EXPECT_EQ(stored.ColourType, c.colour_type);
        EXPECT_EQ(stored.BitDepth, c.bit_depth);
        EXPECT_EQ(stored.Pixels, image);
        if (c.colour_type == PNG_COLOR_TYPE_PALETTE) {
            // Only the colours the image has, each once.
            EXPECT_EQ(stored.Palette.size(), static_cast<std::size_t>(c.colours));
        }
        // Qt's reader, which the window's tests use, agrees.
        EXPECT_EQ(imagetest::Decoded(EncodePng(image), "PNG"), image);
    }
}

TEST(PngEncoder, RowsFromASourceGiveTheSameFileAsTheWholeImage) {
    // A source that writes each row into the scratch row, as the tileset's does, and one that
    // hands out rows of its own: the encoder asks for rows more than once, and must neither
    // keep a scratch row nor care where a row lives.
    for (const int colours : {12, 5000}) {
        SCOPED_TRACE(colours);
        const Bitmap image = WithColours(37, 23, colours);
        const PngRowSource into_scratch = [&image](int32_t y, TColor* scratch) {
            std::copy_n(image.Row(y), image.Width(), scratch);
            return static_cast<const TColor*>(scratch);
        };
        const QByteArray file = EncodePngRows(image.Width(), image.Height(), into_scratch);
        EXPECT_EQ(file, EncodePng(image));
        EXPECT_EQ(Stored(file).Pixels, image);
    }
}

TEST(PngEncoder, TilesetImageIsItsRowsExactly) {
    std::vector<TileImages> variants(3);
    for (std::size_t k = 0; k < variants.size(); ++k) {
        RandomSource random(100 + k);
        RenderTiles(DefaultTileState(), variants[k], random);
    }
    for (const int32_t extrude : {0, 3}) {
        SCOPED_TRACE(extrude);
        const TilesetGeometry geometry{variants[0].Wall.Width(), 3, extrude};
        Bitmap expected(geometry.Width(), geometry.Height());
        for (int32_t y = 0; y < geometry.Height(); ++y)
            TilesetRow(variants, extrude, y, expected.Row(y));
        EXPECT_EQ(Stored(EncodeTilesetPng(variants, extrude)).Pixels, expected);
    }
}

TEST(PngEncoder, GivenPaletteIsStoredAsGivenAndEachPixelTakesItsFirstEntry) {
    const TColor red = MakeColor(255, 0, 0), green = MakeColor(0, 255, 0);
    const TColor blue = MakeColor(0, 0, 255), white = MakeColor(255, 255, 255);
    Bitmap image(5, 2);
    const TColor pixels[] = {green, red, blue, red, green, blue, blue, green, red, red};
    for (int i = 0; i < 10; ++i)
        image.SetPixel(i % 5, i / 5, pixels[i]);

    struct Case {
        const char* what;
        std::vector<TColor> palette;
        int bit_depth;
        std::vector<uint8_t> indices;
    };
    const Case cases[] = {
        {"duplicates and an unused entry",
         {red, green, red, blue, white, green},
         4,
         {1, 0, 3, 0, 1, 3, 3, 1, 0, 0}},
        {"exactly the colours, in an order of their own",
         {blue, green, red},
         2,
         {1, 2, 0, 2, 1, 0, 0, 1, 2, 2}},
        {"256 entries, the colours at the end",
         [&] {
             std::vector<TColor> p(253, white);
             p.insert(p.end(), {blue, red, green});
             return p;
         }(),
         8,
         {255, 254, 253, 254, 255, 253, 253, 255, 254, 254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredPng stored = Stored(EncodePng(image, c.palette));
        EXPECT_EQ(stored.ColourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(stored.BitDepth, c.bit_depth);
        EXPECT_EQ(stored.Palette, c.palette);
        EXPECT_EQ(stored.Indices, c.indices);
        EXPECT_EQ(stored.Pixels, image);
    }

    // One colour in a palette of one.
    Bitmap plain(3, 3);
    plain.Fill(white);
    const StoredPng one = Stored(EncodePng(plain, std::vector<TColor>{white}));
    EXPECT_EQ(one.BitDepth, 1);
    EXPECT_EQ(one.Palette, std::vector<TColor>{white});
    EXPECT_EQ(one.Pixels, plain);
}

// A translucent pixel (the shadow's) keeps its alpha: indexed, its entry carries it, after a
// given palette's own entries, which keep their order; past 256 colours the file has an alpha
// channel. Read back by Qt, every pixel is the same colour at the same alpha.
TEST(PngEncoder, TranslucentPixelsKeepTheirAlphaIndexedOrNot) {
    const TColor shadow = WithAlpha(MakeColor(10, 10, 10), 89);
    const TColor clear = WithAlpha(MakeColor(10, 10, 10), 0);
    const auto with_shadow = [&](Bitmap image) {
        for (int32_t x = 0; x < image.Width(); ++x) {
            image.SetPixel(x, 0, shadow);
            image.SetPixel(x, 1, clear);
        }
        return image;
    };
    const Bitmap few = with_shadow(WithColours(9, 5, 3));
    const Bitmap many = with_shadow(WithColours(64, 64, 300));
    const std::vector<TColor> palette = {Nth(2), Nth(0), Nth(1), MakeColor(10, 10, 10)};
    struct Case {
        const char* what;
        const Bitmap* image;
        std::vector<TColor> palette;
        int colour_type;
    };
    const Case cases[] = {
        {"few colours", &few, {}, PNG_COLOR_TYPE_PALETTE},
        {"a palette given", &few, palette, PNG_COLOR_TYPE_PALETTE},
        {"many colours", &many, {}, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = EncodePng(*c.image, c.palette);
        const std::optional<StoredPng> stored = ReadStoredPng(file);
        if (c.colour_type == PNG_COLOR_TYPE_RGB_ALPHA) {
            // The test's reader reads no alpha channel; libpng's header says it is there.
            ASSERT_GT(file.size(), 26);
            EXPECT_EQ(static_cast<uint8_t>(file[25]), PNG_COLOR_TYPE_RGB_ALPHA);
        } else {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->ColourType, c.colour_type);
            for (std::size_t i = 0; i < c.palette.size(); ++i)
                EXPECT_EQ(stored->Palette.at(i), c.palette[i]) << "entry " << i;
        }
        EXPECT_EQ(imagetest::Decoded(file, "PNG"), *c.image);
    }
}

TEST(PngEncoder, RowsWrittenAsTheyAreEncodedGiveTheSameFileAsTheFileInMemory) {
    // Every way a file is chosen: its own palette with either deflate strategy the smaller
    // (few colours in runs, and colours scattered), RGB, a given palette that holds every
    // colour, and one that lacks a colour.
    const Bitmap runs = WithColours(64, 48, 3);
    const Bitmap scattered = WithColours(61, 47, 200);
    const Bitmap many = WithColours(40, 30, 5000);
    const std::vector<TColor> holds_all = {Nth(2), Nth(0), Nth(1), Nth(1)};
    const std::vector<TColor> lacks_one = {Nth(1), Nth(0)};
    const struct {
        const char* what;
        const Bitmap& image;
        std::vector<TColor> palette;
    } cases[] = {
        {"few colours in runs", runs, {}},
        {"colours scattered", scattered, {}},
        {"more than 256 colours", many, {}},
        {"a palette that holds them", runs, holds_all},
        {"a palette that lacks one", runs, lacks_one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PngRowSource rows = [&c](int32_t y, TColor*) { return c.image.Row(y); };
        MemorySink streamed;
        streamed.Write("left over from a try", 20);
        streamed.Restart();
        WritePngRows(c.image.Width(), c.image.Height(), rows, c.palette, streamed);
        const QByteArray file = streamed.Take();
        EXPECT_EQ(file, EncodePng(c.image, c.palette));
        EXPECT_EQ(Stored(file).Pixels, c.image);
    }
    MemorySink empty;
    WritePngRows(
        0, 5, [](int32_t, TColor* scratch) { return scratch; }, {}, empty);
    EXPECT_EQ(empty.Size(), 0);
}

TEST(PngEncoder, PaletteThatCannotHoldTheImageIsSetAsideForTheRightPicture) {
    const Bitmap few = WithColours(20, 10, 6);
    const Bitmap many = WithColours(20, 20, 300);
    // In an order of its own, so a palette merely extended by the missing colour shows.
    const std::vector<TColor> lacks_one = {Nth(4), Nth(3), Nth(2), Nth(1), Nth(0)};
    std::vector<TColor> too_long(257, Nth(0));
    for (int k = 0; k < 6; ++k)
        too_long[static_cast<std::size_t>(k)] = Nth(k);

    struct Case {
        const char* what;
        const Bitmap& image;
        std::vector<TColor> palette;
    };
    const Case cases[] = {
        {"a colour missing", few, lacks_one},
        {"more than 256 entries", few, too_long},
        {"a palette for an image of more than 256 colours", many, lacks_one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = EncodePng(c.image, c.palette);
        EXPECT_EQ(file, EncodePng(c.image));
        EXPECT_EQ(Stored(file).Pixels, c.image);
    }
}

TEST(PngEncoder, SamePixelsGiveTheSameBytes) {
    TileImages tiles;
    RandomSource random(7);
    RenderTiles(DefaultTileState(), tiles, random);
    for (const Bitmap* image : {&tiles.Wall, &tiles.Floor}) {
        const QByteArray first = EncodePng(*image);
        const Bitmap copy = *image;
        EXPECT_EQ(EncodePng(copy), first);
        EXPECT_EQ(Stored(first).Pixels, *image);
    }
    EXPECT_TRUE(EncodePng(Bitmap()).isEmpty());
    EXPECT_TRUE(EncodePng(Bitmap(0, 5), std::vector<TColor>{0}).isEmpty());
}

}  // namespace
}  // namespace tessarine
