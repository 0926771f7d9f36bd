#pragma once

// PNG files read back by libpng as they are stored: the header's colour type and bit depth,
// the PLTE chunk in its order and each pixel's palette index, besides the colours. Qt's reader
// hides all but the colours.

#include <png.h>

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "render/bitmap.h"

namespace tessarine::pngtest {

struct StoredPng {
    int ColourType = -1;  // PNG_COLOR_TYPE_PALETTE (3) or PNG_COLOR_TYPE_RGB (2)
    int BitDepth = 0;
    std::vector<TColor> Palette;   // the PLTE chunk, in order
    std::vector<uint8_t> Indices;  // an indexed file's pixels, row by row, one index a byte
    Bitmap Pixels;                 // every file's colours
};

namespace detail {

struct Input {
    const QByteArray* Bytes;
    qsizetype At = 0;
};

inline void ReadFrom(png_structp png, png_bytep out, std::size_t size) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (input->At + static_cast<qsizetype>(size) > input->Bytes->size()) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, input->Bytes->constData() + input->At, size);
    input->At += static_cast<qsizetype>(size);
}

// libpng's long jump on an error lands here, in a frame with nothing to destroy.
inline bool Read(png_structp png, png_infop info, StoredPng* stored, std::vector<uint8_t>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    stored->ColourType = png_get_color_type(png, info);
    stored->BitDepth = png_get_bit_depth(png, info);
    png_colorp plte = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &plte, &entries) & PNG_INFO_PLTE) {
        for (int i = 0; i < entries; ++i)
            stored->Palette.push_back(MakeColor(plte[i].red, plte[i].green, plte[i].blue));
    }
    png_set_packing(png);
    png_read_update_info(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    rows->resize(stride * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, rows->data() + y * stride, nullptr);
    png_read_end(png, nullptr);
    stored->Pixels.SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    return true;
}

}  // namespace detail

// Nothing for bytes that are no PNG file libpng reads to the end.
inline std::optional<StoredPng> ReadStoredPng(const QByteArray& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_error_fn(
        png, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    detail::Input input{&bytes};
    png_set_read_fn(png, &input, detail::ReadFrom);
    StoredPng stored;
    std::vector<uint8_t> rows;
    const bool read = detail::Read(png, info, &stored, &rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return std::nullopt;

    const int32_t width = stored.Pixels.Width();
    for (int32_t y = 0; y < stored.Pixels.Height(); ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (stored.ColourType == PNG_COLOR_TYPE_PALETTE) {
                const uint8_t index = rows[at];
                stored.Indices.push_back(index);
                if (index >= stored.Palette.size()) return std::nullopt;
                stored.Pixels.SetPixel(x, y, stored.Palette[index]);
            } else {
                const uint8_t* rgb = rows.data() + 3 * at;
                stored.Pixels.SetPixel(x, y, MakeColor(rgb[0], rgb[1], rgb[2]));
            }
        }
    }
    return stored;
}

}  // namespace tessarine::pngtest
