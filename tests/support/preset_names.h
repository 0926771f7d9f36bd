#pragma once

// The preset names in a data folder, listed as the window lists them, for the tests of the
// preset folder.

#include <QStringList>

#include "io/folders.h"
#include "settings/data_folder.h"

namespace tessarine {

// The preset names in folders.Presets, in list order.
inline QStringList ListPresetNames(const DataFolder& folders) {
    return ListFileNames(folders.Presets, QStringLiteral(".txt"));
}

}  // namespace tessarine
