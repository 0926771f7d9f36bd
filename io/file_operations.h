#pragma once

// Renaming and deleting one file, with the system's reason when it fails.

#include <QString>

namespace tessarine {

// Renames `from` to `to` in one step (rename(2)): on a file system that does not tell case
// apart, the way to change only a name's case. Throws FileError("Cannot create file <to>: ...").
void RenameFile(const QString& from, const QString& to);

// Removes the plain file at `path`, or the link there when it is a link to one (the target
// stays). Nothing there, or something that is no plain file, is left as it is. Throws
// FileError("Cannot delete file <path>: ...") when the system refuses.
void DeleteFileIfThere(const QString& path);

}  // namespace tessarine
