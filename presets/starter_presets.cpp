/*
 * Looks for the starter library in two places in turn, then seeds a preset folder from it; an
 * empty result of the first step turns the second into a no-op.
 */
#include "presets/starter_presets.h"

#include <QDir>
#include <optional>

#include "io/atomic_write.h"
#include "io/file_error.h"
#include "io/folders.h"
#include "io/path_status.h"
#include "io/read_capped.h"
#include "presets/preset_library.h"

namespace tessarine {

QString StarterPresetsFolder(const QString& program_folder) {
    for (const QString& relative : {QStringLiteral("/../share/tessarine/presets"),
                                    QStringLiteral("/share/tessarine/presets")}) {
        // cleanPath folds the "..": "/usr/bin" gives "/usr/share/tessarine/presets".
        const QString folder = QDir::cleanPath(program_folder + relative);
        if (IsFolder(folder)) return folder;
    }
    return {};
}

QStringList CopyStarterPresets(const QString& starter_folder, const DataFolder& folders) {
    if (starter_folder.isEmpty()) return {};
    // Checked once, ahead of the loop: inside it, the first preset copied would already stop the
    // rest.
    if (!ListFileNames(folders.Presets, kPresetExtension).isEmpty()) return {};
    QStringList copied;
    for (const QString& name : ListFileNames(starter_folder, kPresetExtension)) {
        const QString from = QDir(starter_folder).filePath(name + kPresetExtension);
        const std::optional<QByteArray> bytes = ReadSmallFile(from);
        if (!bytes) continue;  // no plain file: nothing to start from
        // Another program may have put a preset there since the folder was listed.
        if (PresetFileExists(folders, name)) continue;
        // Reached only with content in hand, so a starter folder without presets creates no folder
        // here.
        MakeFolders(folders.Presets);
        WriteFileAtomically(PresetPath(folders, name), *bytes);
        copied.append(name);
    }
    return copied;
}

}  // namespace tessarine
