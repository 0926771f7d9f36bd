#pragma once

// Where an export goes: the folder the user entered in an export dialog, made a path. The
// folder is resolved the moment it is used, so a relative folder follows the data folder.

#include <QString>

#include "settings/data_folder.h"

namespace tessarine {

// The folder `entered` names: a path without a folder above it lies in the data folder, "~"
// and "~/..." are the home folder, an absolute path stays; native separators are taken. The
// result ends in "/". Throws std::invalid_argument for a blank entry.
QString ExportFolder(const DataFolder& folder, const QString& entered);

// Where a dialog choosing a folder starts for `path`: the path when it is a folder, else its
// nearest folder above that is one; empty when none is (a relative path with no folder).
QString NearestFolder(const QString& path);

}  // namespace tessarine
