#pragma once

// Tile files written straight from images, for the tests of the encoders and of writing a set:
// what "Export tiles" does once the tiles are rendered, with images a test chooses.

#include <optional>
#include <utility>
#include <vector>

#include "export/export_files.h"
#include "export/export_plan.h"
#include "io/atomic_write.h"
#include "render/tile_images.h"
#include "settings/data_folder.h"

namespace tessarine::tilefiles {

// Writes image to path as a 24-bit BMP or a PNG with exactly its pixels, as WriteFileAtomically
// writes, and returns the link it replaced, if any. Throws FileError("Cannot create file
// <path>: <reason>"); a PNG cannot hold an empty image.
inline std::optional<ReplacedLink> WriteImageFile(const QString& path, const Bitmap& image,
                                                  ImageFormat format) {
    const QByteArray bytes = EncodeImage(image, format);
    RefuseEmptyFile(path, bytes);
    return WriteFileAtomically(path, bytes);
}

// Writes "Wall.bmp", "Wall_top.bmp" and "Floor.bmp" into folders.Tiles as one set, as the
// window's export does, and returns the links replaced.
inline std::vector<ReplacedLink> ExportTiles(const DataFolder& folders, const Bitmap& wall,
                                             const Bitmap& wall_top, const Bitmap& floor) {
    const std::pair<ExportFileKind, const Bitmap*> images[] = {
        {ExportFileKind::Wall, &wall},
        {ExportFileKind::WallTop, &wall_top},
        {ExportFileKind::Floor, &floor},
    };
    std::vector<ExportFile> files;
    for (const auto& [kind, image] : images) {
        const QString name = ExportFileName(kind, ImageFormat::Bmp);
        files.push_back({name, EncodeImage(*image, ImageFormat::Bmp)});
    }
    return WriteExport(folders.Tiles, files);
}

}  // namespace tessarine::tilefiles
