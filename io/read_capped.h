#pragma once

// Whole-file reads of the small files this program keeps (presets, "Colors.txt",
// "Settings.txt"), refused above a size cap before a byte is read: such a file is a few hundred
// bytes, and a huge one would only freeze the window.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessarine {

// Every file read here is refused above this size.
inline constexpr qint64 kMaxTextFileSize = 1024 * 1024;

// The whole content of the plain file at path, or nothing when there is no plain file there
// (nothing of that name, a folder, a FIFO, a device: opening some of these could block or
// never end). Throws FileError::TooLarge for more than kMaxTextFileSize bytes,
// FileError("Cannot open file <path>: <reason>") when the file cannot be opened or the path
// cannot be looked at (a folder on the way that may not be searched), and FileError("Cannot
// read file <path>: <reason>") when reading the open file fails. The path is taken byte for
// byte (io/path_bytes.h).
std::optional<QByteArray> ReadSmallFile(const QString& path);

// The same with a cap of its own, for files other programs write that may be larger (a level
// painted in a map editor).
std::optional<QByteArray> ReadFileCapped(const QString& path, qint64 limit);

}  // namespace tessarine
