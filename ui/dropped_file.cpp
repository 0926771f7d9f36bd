/*
 * Tells from a path's extension alone, without opening the file, which kind of dropped file it is.
 */
#include "ui/dropped_file.h"

#include <QFileInfo>

#include "export/painting_files.h"
#include "export/palette_files.h"
#include "io/file_error.h"
#include "presets/preset_library.h"
#include "settings/file_messages.h"

namespace tessarine {

DroppedFileKind DroppedFileKindOf(const QString& path) {
    // suffix() gives only what follows the last dot, without the dot, so it is put back to match
    // the tables' form: "Cave.v2.PNG" becomes ".png".
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const PaletteFormatInfo& info : PaletteFormats()) {
        if (suffix == QLatin1String(info.Extension)) return DroppedFileKind::Palette;
    }
    if (suffix == kPresetExtension) return DroppedFileKind::Preset;
    if (PaintingFormatOf(path)) return DroppedFileKind::Painting;
    throw FileError(QStringLiteral("%1 is not a preset (.txt), a palette (.gpl, .hex, .pal or "
                                   ".png) or a painting (.tmx, .tmj or .ldtk)")
                        .arg(ShownFileName(path)));
}

}  // namespace tessarine
