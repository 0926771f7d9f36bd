#include "presets/tile_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "presets/file_error.h"
#include "presets/text_file.h"
#include "render/bmp_encoder.h"

namespace tessarine {

QImage ToQImage(const Bitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return {};
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const TColor* src = image.Row(y);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int32_t x = 0; x < image.Width(); ++x) {
            dst[x] = qRgb(GetRed(src[x]), GetGreen(src[x]), GetBlue(src[x]));
        }
    }
    return out;
}

QByteArray EncodeImage(const Bitmap& image, ImageFormat format) {
    if (format == ImageFormat::Bmp) {
        const std::vector<uint8_t> bytes = EncodeBmp(image);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(image).save(&buffer, "PNG")) return {};
    return png;
}

std::optional<ReplacedLink> WriteImageFile(const QString& path, const Bitmap& image,
                                           ImageFormat format) {
    // Encoded in memory first, so the file itself only ever sees one atomic write.
    const QByteArray bytes = EncodeImage(image, format);
    if (bytes.isEmpty()) {
        throw FileError::CannotCreateFile(path, QStringLiteral("a PNG cannot hold an empty image"));
    }
    return WriteFileAtomically(path, bytes);
}

std::vector<ReplacedLink> ExportTiles(const ProgramFolders& folders, const Bitmap& wall,
                                      const Bitmap& wall_top, const Bitmap& floor) {
    MakeFolders(folders.Tiles);
    std::vector<ReplacedLink> links;
    const std::pair<QString, const Bitmap*> tiles[] = {
        {QStringLiteral("Wall.bmp"), &wall},
        {QStringLiteral("Wall_top.bmp"), &wall_top},
        {QStringLiteral("Floor.bmp"), &floor},
    };
    for (const auto& [name, tile] : tiles) {
        if (auto link = WriteImageFile(folders.Tiles + name, *tile, ImageFormat::Bmp)) {
            links.push_back(std::move(*link));
        }
    }
    return links;
}

}  // namespace tessarine
