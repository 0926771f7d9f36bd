#pragma once

// Failures of the file operations, each carrying the message the window shows to the user.
// what() is UTF-8; paths appear in full, in the platform's own notation.

#include <QDir>
#include <QString>
#include <stdexcept>
#include <string>

namespace tessarine {

class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
    explicit FileError(const char* message) : std::runtime_error(message) {}
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromUtf8(what()); }

    static FileError CannotCreateFile(const QString& path) {
        return FileError(QStringLiteral("Cannot create file %1").arg(Shown(path)));
    }
    static FileError CannotOpenFile(const QString& path) {
        return FileError(QStringLiteral("Cannot open file %1").arg(Shown(path)));
    }
    static FileError CannotCreateFolder(const QString& path) {
        return FileError(QStringLiteral("Cannot create folder %1").arg(Shown(path)));
    }
    static FileError CannotDeleteFile(const QString& path) {
        return FileError(QStringLiteral("Cannot delete file %1").arg(Shown(path)));
    }
    // text is the offending value as it stands in the file; it is shown with the "$" that
    // marks it as hexadecimal.
    static FileError NotAValidInteger(const std::string& text) {
        return FileError("'$" + text + "' is not a valid integer value");
    }

  private:
    static QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }
};

}  // namespace tessarine
