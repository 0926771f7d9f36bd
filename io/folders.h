#pragma once

// Folders, made and listed with their paths taken byte for byte (io/path_bytes.h), so that a
// name that is not UTF-8 reaches its own folder and is listed as it is.

#include <QString>
#include <QStringList>

namespace tessarine {

// Creates the folder with every missing folder above it. A link to a folder on the way is as
// good as a folder. Throws FileError("Cannot create folder <path>: <reason>"), naming the path
// as given, when that fails or something other than a folder is in the way; the reason says
// what is in the way (a file, a link to nothing, a FIFO...). Returns the folders it made, from
// the top.
QStringList MakeFolders(const QString& path);

// Removes each of the folders, from the last, while it is empty: what a failed write made
// and did not use. A folder that is not empty, or cannot be removed, stays.
void RemoveEmptyFolders(const QStringList& folders);

// The names of every entry of folder whose name ends in extension (compared without regard to
// case), of every kind (hidden entries and folders too, never "." and ".."), each without its
// last extension.size() characters, sorted ascending and case-insensitively in the user's
// locale. A missing folder, or one that cannot be read, gives an empty list.
QStringList ListFileNames(const QString& folder, const QString& extension);

}  // namespace tessarine
