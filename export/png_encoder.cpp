#include "export/png_encoder.h"

#include "export/png_bands.h"
#include "export/png_colour_index.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessarine {

namespace {

constexpr int kLevel = 6;                 // see the header: measured against level 9 and optipng
constexpr std::size_t kIdatSize = 65536;  // fewer, larger IDAT chunks than libpng's 8 KiB

// An image of at most 256 colours as its palette and one index per pixel, row by row.
struct Indexed {
    std::vector<TColor> Colours;
    std::vector<png_byte> Pixels;
};

// Each pixel's index: the first entry of its colour in `given` when that is not empty,
// otherwise in the palette this builds in order of first appearance. None when a pixel's
// colour is not in `given`, or the image has more than 256 colours.
std::optional<Indexed> IndexPixels(std::span<const TColor> given, int32_t width, int32_t height,
                                   const PngRowSource& source, TColor* scratch) {
    if (given.size() > kMaxPalette) return std::nullopt;
    Indexed image;
    image.Colours.assign(given.begin(), given.end());
    ColourIndex index;
    for (std::size_t i = 0; i < given.size(); ++i)
        index.Add(given[i], static_cast<int>(i));
    image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    png_byte* out = image.Pixels.data();
    for (int32_t y = 0; y < height; ++y) {
        const TColor* row = source(y, scratch);
        for (int32_t x = 0; x < width; ++x, ++out) {
            // Runs of one colour are common; they cost a compare, not a lookup.
            if (x > 0 && row[x] == row[x - 1]) {
                *out = out[-1];
                continue;
            }
            int found = index.Find(row[x]);
            if (found < 0) {
                if ((!given.empty() && row[x] != kTransparentPixel) ||
                    image.Colours.size() == kMaxPalette)
                    return std::nullopt;
                found = static_cast<int>(image.Colours.size());
                index.Add(row[x], found);
                image.Colours.push_back(row[x]);
            }
            *out = static_cast<png_byte>(found);
        }
    }
    return image;
}

// The fewest bits per index (1, 2, 4 or 8) that reach every palette entry.
int BitDepthFor(std::size_t palette_size) {
    int bits = 1;
    while ((std::size_t{1} << bits) < palette_size)
        bits *= 2;
    return bits;
}

void PutRgba(const TColor* row, int32_t width, png_byte* out) {
    for (int32_t x = 0; x < width; ++x) {
        const TColor c = row[x];
        const bool clear = c == kTransparentPixel;
        out[0] = clear ? 0 : static_cast<png_byte>(c);
        out[1] = clear ? 0 : static_cast<png_byte>(c >> 8);
        out[2] = clear ? 0 : static_cast<png_byte>(c >> 16);
        out[3] = clear ? 0 : 255;
        out += 4;
    }
}

void PutRgb(const TColor* row, int32_t width, png_byte* out) {
    for (int32_t x = 0; x < width; ++x) {
        const TColor c = row[x];  // 0x00BBGGRR
        out[0] = static_cast<png_byte>(c);
        out[1] = static_cast<png_byte>(c >> 8);
        out[2] = static_cast<png_byte>(c >> 16);
        out += 3;
    }
}

// What libpng's callbacks reach: where the file goes, the reason libpng gave up, and a
// failure of the sink (a full disk), to be thrown again once libpng's frames are left.
struct Sink {
    ByteSink* Out;
    std::string Error;
    std::exception_ptr Failure;
};

void Append(png_structp png, png_bytep data, std::size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    try {
        sink->Out->Write(reinterpret_cast<const char*>(data), size);
    } catch (...) {
        // No C++ exception may cross libpng's C frames; its own error path unwinds them.
        sink->Failure = std::current_exception();
        png_error(png, "the file cannot be written");
    }
}

void Flush(png_structp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
    static_cast<Sink*>(png_get_error_ptr(png))->Error = message;
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// libpng's own write structures, freed however the encoding ends.
class PngWrite {
  public:
    explicit PngWrite(Sink& sink)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, Fail, Ignore)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (!png_ || !info_) throw std::bad_alloc();
        png_set_write_fn(png_, &sink, Append, Flush);
    }
    ~PngWrite() { png_destroy_write_struct(&png_, &info_); }
    PngWrite(const PngWrite&) = delete;
    PngWrite& operator=(const PngWrite&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

  private:
    png_structp png_;
    png_infop info_;
};

// What one file is made from: the indexed pixels; or the palette, with the rows indexed as
// they are written (an image too large to hold its indices); or else the rows to write as
// RGB.
struct Picture {
    int32_t Width;
    int32_t Height;
    const Indexed* Indices;
    const PngRowSource* Rows;
    const std::vector<TColor>* Colours = nullptr;  // with Rows: indexed row by row
    const ColourIndex* Index = nullptr;
    bool Alpha = false;  // RGB rows that may hold kTransparentPixel: written as RGBA
};

// Row y's palette indices, one a byte, into `out`.
void IndexRow(const TColor* row, int32_t width, const ColourIndex& index, png_byte* out) {
    for (int32_t x = 0; x < width; ++x) {
        out[x] =
            x > 0 && row[x] == row[x - 1] ? out[x - 1] : static_cast<png_byte>(index.Find(row[x]));
    }
}

// Everything libpng is asked to do, in a frame that holds nothing to destroy: libpng reports
// an error by a long jump back to here, which skips destructors. False when it did.
bool Write(png_structp png, png_infop info, const Picture& picture, int strategy, png_byte* line,
           TColor* scratch) {
    if (setjmp(png_jmpbuf(png))) return false;
    const auto width = static_cast<png_uint_32>(picture.Width);
    const auto height = static_cast<png_uint_32>(picture.Height);
    const std::vector<TColor>* palette =
        picture.Indices ? &picture.Indices->Colours : picture.Colours;
    if (palette) {
        const std::vector<TColor>& colours = *palette;
        png_set_IHDR(png, info, width, height, BitDepthFor(colours.size()), PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color entries[kMaxPalette];
        for (std::size_t i = 0; i < colours.size(); ++i) {
            entries[i] = {static_cast<png_byte>(colours[i]), static_cast<png_byte>(colours[i] >> 8),
                          static_cast<png_byte>(colours[i] >> 16)};
        }
        png_set_PLTE(png, info, entries, static_cast<int>(colours.size()));
        // Only the entries up to the transparent one need an alpha; those after it are opaque.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            if (colours[i] != kTransparentPixel) continue;
            png_byte alpha[kMaxPalette];
            std::fill_n(alpha, i, png_byte{255});
            alpha[i] = 0;
            png_set_tRNS(png, info, alpha, static_cast<int>(i + 1), nullptr);
            break;
        }
    } else {
        png_set_IHDR(png, info, width, height, 8,
                     picture.Alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kLevel);
    png_set_compression_strategy(png, strategy);
    png_set_compression_buffer_size(png, kIdatSize);
    png_write_info(png, info);
    if (picture.Indices) {
        png_set_packing(png);  // one index a byte in, packed to the bit depth
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, picture.Indices->Pixels.data() + std::size_t{y} * width);
    } else if (palette) {
        png_set_packing(png);
        for (int32_t y = 0; y < picture.Height; ++y) {
            IndexRow((*picture.Rows)(y, scratch), picture.Width, *picture.Index, line);
            png_write_row(png, line);
        }
    } else {
        for (int32_t y = 0; y < picture.Height; ++y) {
            const TColor* row = (*picture.Rows)(y, scratch);
            if (picture.Alpha) {
                PutRgba(row, picture.Width, line);
            } else {
                PutRgb(row, picture.Width, line);
            }
            png_write_row(png, line);
        }
    }
    png_write_end(png, info);
    return true;
}

void Encode(const Picture& picture, int strategy, TColor* scratch, ByteSink& out) {
    const std::size_t line_size =
        picture.Indices   ? 0
        : picture.Colours ? static_cast<std::size_t>(picture.Width)
                          : (picture.Alpha ? 4u : 3u) * static_cast<std::size_t>(picture.Width);
    std::vector<png_byte> line(line_size);
    Sink sink{&out, {}, {}};
    PngWrite write(sink);
    if (!Write(write.Png(), write.Info(), picture, strategy, line.data(), scratch)) {
        if (sink.Failure) std::rethrow_exception(sink.Failure);
        throw std::runtime_error("Cannot encode the PNG image: " + sink.Error);
    }
}

QByteArray Encode(const Picture& picture, int strategy, TColor* scratch) {
    MemorySink out;
    Encode(picture, strategy, scratch, out);
    return out.Take();
}

// The palette of the image: `given` when every pixel's colour is in it, otherwise the image's
// own colours in order of first appearance; none for more than 256 colours. As IndexPixels,
// without keeping an index per pixel.
std::optional<std::vector<TColor>> ColoursOf(std::span<const TColor> given, int32_t width,
                                             int32_t height, const PngRowSource& source,
                                             TColor* scratch, ColourIndex& index) {
    if (given.size() > kMaxPalette) return std::nullopt;
    std::vector<TColor> colours(given.begin(), given.end());
    for (std::size_t i = 0; i < given.size(); ++i)
        index.Add(given[i], static_cast<int>(i));
    for (int32_t y = 0; y < height; ++y) {
        const TColor* row = source(y, scratch);
        for (int32_t x = 0; x < width; ++x) {
            if (x > 0 && row[x] == row[x - 1]) continue;
            if (index.Find(row[x]) >= 0) continue;
            if ((!given.empty() && row[x] != kTransparentPixel) || colours.size() == kMaxPalette)
                return std::nullopt;
            index.Add(row[x], static_cast<int>(colours.size()));
            colours.push_back(row[x]);
        }
    }
    return colours;
}

}  // namespace

QByteArray EncodePng(const Bitmap& image, std::span<const TColor> palette,
                     const WorkOptions& work) {
    return EncodePngRows(
        image.Width(), image.Height(), [&image](int32_t y, TColor*) { return image.Row(y); },
        palette, false, work);
}

QByteArray EncodePngRows(int32_t width, int32_t height, const PngRowSource& source,
                         std::span<const TColor> palette, bool transparent,
                         const WorkOptions& work) {
    if (width <= 0 || height <= 0) return {};
    if (UsesPngBands(width, height)) {
        MemorySink out;
        WriteBandedPng(width, height, source, palette, transparent, work, out);
        return out.Take();
    }
    std::vector<TColor> scratch(static_cast<std::size_t>(width));
    std::optional<Indexed> indexed;
    if (!palette.empty()) indexed = IndexPixels(palette, width, height, source, scratch.data());
    if (!indexed) indexed = IndexPixels({}, width, height, source, scratch.data());
    if (!indexed) {
        const Picture rgb{width, height, nullptr, &source, nullptr, nullptr, transparent};
        return Encode(rgb, Z_DEFAULT_STRATEGY, scratch.data());
    }

    // Noisy tiles hold indices that repeat little: there the literals' Huffman code alone
    // beats a search for matches, which the choice of the smaller file finds for a tenth of
    // the first encoding's time.
    const Picture picture{width, height, &*indexed, nullptr};
    QByteArray matched = Encode(picture, Z_DEFAULT_STRATEGY, scratch.data());
    QByteArray literal = Encode(picture, Z_HUFFMAN_ONLY, scratch.data());
    return literal.size() < matched.size() ? literal : matched;
}

void WritePngRows(int32_t width, int32_t height, const PngRowSource& source,
                  std::span<const TColor> palette, ByteSink& out, bool transparent,
                  const WorkOptions& work) {
    if (width <= 0 || height <= 0) return;
    if (UsesPngBands(width, height)) {
        WriteBandedPng(width, height, source, palette, transparent, work, out);
        return;
    }
    std::vector<TColor> scratch(static_cast<std::size_t>(width));
    auto index = std::make_unique<ColourIndex>();
    std::optional<std::vector<TColor>> colours;
    if (!palette.empty())
        colours = ColoursOf(palette, width, height, source, scratch.data(), *index);
    if (!colours) {
        index = std::make_unique<ColourIndex>();
        colours = ColoursOf({}, width, height, source, scratch.data(), *index);
    }
    if (!colours) {
        const Picture rgb{width, height, nullptr, &source, nullptr, nullptr, transparent};
        Encode(rgb, Z_DEFAULT_STRATEGY, scratch.data(), out);
        return;
    }
    // The same choice as EncodePngRows makes, without holding either file: the Huffman
    // codes alone are measured first, the matched file written, and replaced by the other
    // only when that is smaller.
    const Picture picture{width, height, nullptr, &source, &*colours, index.get()};
    CountingSink literal;
    Encode(picture, Z_HUFFMAN_ONLY, scratch.data(), literal);
    Encode(picture, Z_DEFAULT_STRATEGY, scratch.data(), out);
    if (literal.Size() < out.Size()) {
        out.Restart();
        Encode(picture, Z_HUFFMAN_ONLY, scratch.data(), out);
    }
}

}  // namespace tessarine
