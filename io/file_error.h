#pragma once

// Failures of the file operations, each carrying the message the window shows to the user.
// what() is UTF-8; paths appear in full, as ShownPath shows them, followed by the system's
// reason where there is one: "Cannot create file /a/b.txt: Permission denied".

#include <QDir>
#include <QString>
#include <cstring>
#include <stdexcept>
#include <string>

#include "io/path_bytes.h"

namespace tessarine {

class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
    explicit FileError(const char* message) : std::runtime_error(message) {}
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}

    // `error` is the errno value of the call that failed; 0 adds no reason.
    static FileError CannotCreateFile(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot create file"), path, Reason(error));
    }
    // For a failure the system did not report, with the reason in words.
    static FileError CannotCreateFile(const QString& path, const QString& reason) {
        return Failed(QStringLiteral("Cannot create file"), path, reason);
    }
    static FileError CannotOpenFile(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot open file"), path, Reason(error));
    }
    static FileError CannotOpenFile(const QString& path, const QString& reason) {
        return Failed(QStringLiteral("Cannot open file"), path, reason);
    }
    // The file was opened, but reading it failed (an I/O error of the disk, a file that
    // vanished on a network file system).
    static FileError CannotReadFile(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot read file"), path, Reason(error));
    }
    static FileError CannotOpenFolder(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot open folder"), path, Reason(error));
    }
    static FileError CannotCreateFolder(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot create folder"), path, Reason(error));
    }
    static FileError CannotCreateFolder(const QString& path, const QString& reason) {
        return Failed(QStringLiteral("Cannot create folder"), path, reason);
    }
    static FileError CannotDeleteFile(const QString& path, int error) {
        return Failed(QStringLiteral("Cannot delete file"), path, Reason(error));
    }
    // A file refused before it is read, for holding more than `limit` bytes.
    static FileError TooLarge(const QString& path, qint64 size, qint64 limit) {
        return FileError(QStringLiteral("File %1 is too large: %2 bytes, at most %3 bytes are read")
                             .arg(ShownPath(path))
                             .arg(size)
                             .arg(limit));
    }

    static QString Reason(int error) {
        return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
    }

  private:
    static FileError Failed(const QString& what, const QString& path, const QString& reason) {
        QString message = what + QLatin1Char(' ') + ShownPath(path);
        if (!reason.isEmpty()) message += QStringLiteral(": ") + reason;
        return FileError(message);
    }
};

}  // namespace tessarine
