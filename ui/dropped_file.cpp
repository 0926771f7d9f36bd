#include "ui/dropped_file.h"

#include <QFileInfo>

#include "export/palette_files.h"
#include "io/file_error.h"
#include "presets/preset_library.h"
#include "settings/file_messages.h"

namespace tessarine {

DroppedFileKind DroppedFileKindOf(const QString& path) {
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const PaletteFormatInfo& info : PaletteFormats()) {
        if (suffix == QLatin1String(info.Extension)) return DroppedFileKind::Palette;
    }
    if (suffix == kPresetExtension) return DroppedFileKind::Preset;
    throw FileError(QStringLiteral("%1 is neither a preset (.txt) nor a palette (.gpl, .hex, "
                                   ".pal or .png)")
                        .arg(ShownFileName(path)));
}

}  // namespace tessarine
