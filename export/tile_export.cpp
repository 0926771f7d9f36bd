/*
 * Encodes all three tile bitmaps in memory under their export names, then passes the finished set
 * to WriteExport, so encoding is over before any writing starts.
 */
#include "export/tile_export.h"

#include "export/export_files.h"

namespace tessarine {

std::vector<ExportFile> TileFiles(const TileImages& tiles, ImageFormat format) {
    // The table holds pointers, so the loop reads the caller's bitmaps in place; its order is the
    // order of the files.
    const std::pair<ExportFileKind, const Bitmap*> images[] = {
        {ExportFileKind::Wall, &tiles.Wall},
        {ExportFileKind::WallTop, &tiles.WallTop},
        {ExportFileKind::Floor, &tiles.Floor},
    };
    std::vector<ExportFile> files;
    for (const auto& [kind, image] : images) {
        const QString name = ExportFileName(kind, format);
        files.push_back({name, EncodeImageFile(name, *image, format)});
    }
    return files;
}

std::vector<ReplacedLink> ExportTiles(const ProgramFolders& folders, const Bitmap& wall,
                                      const Bitmap& wall_top, const Bitmap& floor) {
    return WriteExport(folders.Tiles, TileFiles({wall, wall_top, floor}, ImageFormat::Bmp));
}

}  // namespace tessarine
