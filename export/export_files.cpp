/*
 * Keeps the image encoders in one table and takes file names from the export format records.
 * Encoding goes through the table's function pointer, so both formats share one signature. An
 * empty result is passed on as it is, and RefuseEmptyFile turns it into an exception.
 */
#include "export/export_files.h"

#include <vector>

#include "export/bmp_encoder.h"
#include "export/png_encoder.h"
#include "io/file_error.h"

namespace tessarine {

namespace {

QByteArray BmpBytes(const Bitmap& image, std::span<const TColor>) {
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    // This constructor copies the bytes, so the vector may go away on return.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray PngBytes(const Bitmap& image, std::span<const TColor> palette) {
    return EncodePng(image, palette);
}

// The order matters: InfoOf falls back to the first entry for a value not listed.
constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "bmp", ".bmp", BmpBytes},
    {ImageFormat::Png, "png", ".png", PngBytes},
};

}  // namespace

const ImageFormatInfo& InfoOf(ImageFormat format) {
    for (const ImageFormatInfo& info : kImageFormats) {
        if (info.Format == format) return info;
    }
    return kImageFormats[0];
}

std::optional<ImageFormat> ImageFormatNamed(const QString& name) {
    for (const ImageFormatInfo& info : kImageFormats) {
        if (name == QLatin1String(info.Name)) return info.Format;
    }
    return std::nullopt;
}

// A fixed extension wins over the chosen format: the tileset image stays "Tileset.png" under Bmp,
// while the wall becomes "Wall.bmp". A kind in no record gives an empty name.
QString ExportFileName(ExportFileKind kind, ImageFormat format) {
    for (const ExportFormatInfo& info : ExportFormats()) {
        for (const FormatFile& file : info.Files) {
            if (file.Kind != kind) continue;
            return QLatin1String(file.Stem) + QLatin1String(file.FixedExtension
                                                                ? file.FixedExtension
                                                                : InfoOf(format).Extension);
        }
    }
    return {};
}

QByteArray EncodeImage(const Bitmap& image, ImageFormat format, std::span<const TColor> palette) {
    return InfoOf(format).Encode(image, palette);
}

void RefuseEmptyFile(const QString& name, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        throw FileError::CannotCreateFile(name, QStringLiteral("a PNG cannot hold an empty image"));
    }
}

}  // namespace tessarine
