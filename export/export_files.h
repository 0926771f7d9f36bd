#pragma once

// The image formats of the tiles and the encoders behind them, and the name of every file an
// export can write (from the format records of export/export_formats.h). A caller asks for a
// kind of file; the name, the extension and the encoder come from here, so the window,
// tessarine-render and the tests cannot disagree.

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

#include "export/export_formats.h"
#include "export/export_plan.h"
#include "render/bitmap.h"

namespace tessarine {

struct ImageFormatInfo {
    ImageFormat Format;
    const char* Name;       // as the command line takes it: "bmp", "png"
    const char* Extension;  // with its dot
    // The palette as EncodePng takes it; formats without one ignore it.
    QByteArray (*Encode)(const Bitmap& image, std::span<const TColor> palette);
};

const ImageFormatInfo& InfoOf(ImageFormat format);
// The format of that command-line name, exactly as listed ("png", not "PNG").
std::optional<ImageFormat> ImageFormatNamed(const QString& name);

// The file's name inside the export folder, as its format's record says: "Wall.png",
// "Tileset.tsx".
QString ExportFileName(ExportFileKind kind, ImageFormat format);

// The bytes of an image file with exactly the image's pixels; empty when the format cannot
// hold the image (a PNG of a 0 x 0 image). A PNG is indexed with the palette's colours in its
// order when the palette holds every pixel's colour (see EncodePng); a BMP is always 24-bit.
QByteArray EncodeImage(const Bitmap& image, ImageFormat format,
                       std::span<const TColor> palette = {});

// Throws FileError("Cannot create file <name>: a PNG cannot hold an empty image") when the
// bytes made for file `name` are empty: the one way our encoders fail (a PNG of a 0 x 0 image).
void RefuseEmptyFile(const QString& name, const QByteArray& bytes);

}  // namespace tessarine
