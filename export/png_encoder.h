#pragma once

// Tile images as PNG files, written by libpng (the library Qt itself decodes PNG with, so the
// package needs nothing more). Deterministic: the same pixels and palette give the same bytes.
//
// Tiles hold few colours: a 64 px wall of the default tiles with noise has 74, a room preview
// about 200. An image of at most 256 colours is therefore written indexed (a palette and one
// index per pixel, in the fewest bits that hold every index), which is a third of RGB before
// any compression; more colours give 8-bit RGB.
//
// Every row is left unfiltered and deflated at zlib's level 6; an indexed image is also
// deflated with Huffman codes alone, and the smaller file kept. All are measured choices
// (bench/png_size.sh, docs/performance.md): the tiles repeat a few exact colours, which the
// deflate matcher finds as they are, while the sub, up, average and Paeth filters turn them
// into differences that vary with the noise. libpng's per-row choice among all filters made
// the 64 px tileset of sixteen variants 43 % larger than no filter. Level 6 comes within 4 %
// of `optipng -o2` on every file we write in a fourteenth of its CPU time or less; level 9
// gains 4 % more for six times the time, and a user exports again after every change.
// Huffman codes alone win on noisy tiles, whose indices repeat too little for matches to
// pay: the 64 px floor shrinks by a tenth, for a third more time on a tile.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <span>

#include "io/byte_sink.h"
#include "render/bitmap.h"
#include "render/parallel_work.h"

namespace tessarine {

// A pixel of this value is written fully transparent: a value no colour takes, as a colour's
// top byte is zero. An indexed file gives it an index of its own after the palette's colours
// (black, alpha 0 in the tRNS chunk); an image of more colours is written as RGBA.
inline constexpr TColor kTransparentPixel = 0xFF000000u;

// The whole file with exactly the image's pixels; empty for an image with no pixel, which a
// PNG cannot hold.
//
// With a palette (1 to 256 colours, duplicates and unused colours allowed) the file is
// indexed, its PLTE chunk holds exactly those colours in that order, and each pixel takes the
// index of the first entry of its colour. A pixel whose colour the palette lacks, or a
// palette of more than 256 colours, is a caller's mistake: the palette is then ignored and
// the file is written as without one, so the picture is never wrong; kTransparentPixel is not
// a colour, and needs no entry of the palette. Throws
// std::runtime_error when libpng refuses the image (an image wider or higher than it writes).
QByteArray EncodePng(const Bitmap& image, std::span<const TColor> palette = {},
                     const WorkOptions& work = {});

// The same for an image that exists only row by row: row(y, scratch) returns row y, width
// pixels, either its own or written into scratch (width pixels long). For a large image made
// of copies, such as a tileset, this spares building the whole image first. A row may be asked
// for more than once: first to learn the colours, then again to write an image of more than
// 256 colours, or of colours the palette lacks. An image of more than one band of rows
// (export/png_bands.h) is encoded band by band on up to work.Jobs threads, which call `row`
// at the same time, each with a scratch of its own; its bytes are the same for any number of
// threads. work.Stop set makes the encoding throw WorkStopped.
// `transparent` says that rows may hold kTransparentPixel, which an image of more than 256
// colours then writes with an alpha channel (an indexed one finds it as it indexes).
using PngRowSource = std::function<const TColor*(int32_t y, TColor* scratch)>;
QByteArray EncodePngRows(int32_t width, int32_t height, const PngRowSource& row,
                         std::span<const TColor> palette = {}, bool transparent = false,
                         const WorkOptions& work = {});

// The same bytes as EncodePngRows, written into `out` as they are made, for an image too large
// to hold: memory holds a few rows, whatever the image's size. The rows are asked for again
// for every pass (the colours, then each encoding tried). Nothing is written for an image with
// no pixel. Throws what `out` throws, and std::runtime_error as EncodePng.
void WritePngRows(int32_t width, int32_t height, const PngRowSource& row,
                  std::span<const TColor> palette, ByteSink& out, bool transparent = false,
                  const WorkOptions& work = {});

}  // namespace tessarine
