#pragma once

// The starter library: presets worth starting from, installed with the program and copied
// into a preset folder that holds no preset yet, so that a first start lists something to
// load and the examples of the README work.

#include <QString>
#include <QStringList>

#include "settings/data_folder.h"

namespace tessarine {

// Where the starter presets are for a program in `program_folder`: "../share/tessarine/presets"
// beside an installed program (/usr/bin/tessarine), else "share/tessarine/presets" in it (a
// build folder, where the build puts a copy). Empty when neither is a folder.
QString StarterPresetsFolder(const QString& program_folder);

// Copies every preset of `starter_folder` byte for byte into the preset folder when that holds
// no preset at all: it is missing, or holds no "*.txt" entry. A preset folder with any preset
// is never touched, and no file there is ever replaced: a name taken meanwhile is skipped.
// Returns the names copied, sorted as the list shows them; none for an empty `starter_folder`.
// Throws FileError for a starter that cannot be read or a preset that cannot be written; the
// presets copied before it stay.
QStringList CopyStarterPresets(const QString& starter_folder, const DataFolder& folders);

}  // namespace tessarine
