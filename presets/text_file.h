#pragma once

// Whole-file reads and writes of the small 8-bit text files (presets, custom colours).
//
// Line rules: a text is cut into lines at CR LF, at a lone CR and at a lone LF, and ends at
// its first NUL byte; on disk every line ends in CR LF, the last one included.
//
// Paths are taken byte for byte (presets/path_bytes.h), so a name that is not UTF-8 reaches
// its own file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessarine {

// The lines of text. A final line end does not start another line: "a\r\n" and "a" both give
// {"a"}, "" gives {}, "\r\n" gives {""}. Everything from the first NUL on is ignored.
std::vector<std::string> SplitLines(const std::string& text);

// The same cut into lines, NUL bytes kept as they are: for a file whose every byte must
// survive a rewrite.
std::vector<std::string> SplitAllLines(const std::string& text);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Every file read here is refused above this size, before a byte of it is read: a preset or a
// "Colors.txt" is a few hundred bytes, and a huge one would only freeze the window.
inline constexpr qint64 kMaxTextFileSize = 1024 * 1024;

// The whole content of the plain file at path, or nothing when there is no plain file there
// (nothing of that name, a folder, a FIFO, a device: opening some of these could block or
// never end). Throws FileError::TooLarge for more than kMaxTextFileSize bytes, and
// FileError("Cannot open file <path>: <reason>") when the file cannot be opened or read or
// the path cannot be looked at (a folder on the way that may not be searched).
std::optional<QByteArray> ReadSmallFile(const QString& path);

// The file's text with its lines re-ended in CR LF: "" when there is no plain file there or it
// is empty. Throws as ReadSmallFile.
std::string ReadTextFile(const QString& path);

// A symbolic link found at the name a file was written to. The write replaced the link itself
// and never followed it, so whatever it pointed to was left as it was.
struct ReplacedLink {
    QString Path;
    QString Target;  // as the link holds it

    friend bool operator==(const ReplacedLink&, const ReplacedLink&) = default;
};

// What the user is told about a replaced link.
QString LinkNotice(const ReplacedLink& link);

// Replaces the file's whole content by JoinLines(SplitLines(text)), as WriteFileAtomically.
std::optional<ReplacedLink> WriteTextFile(const QString& path, const std::string& text);

// The primitive under WriteTextFile and the image files: bytes become the file's content, or
// FileError("Cannot create file <path>: <reason>"). The bytes go to a new file in the folder of
// the name as given; it is synced and then renamed over the old one, so a failure or a crash
// at any point leaves either the old file or the new one, whole. A file that is there keeps
// its permissions; one that may not be written (read-only) or is no plain file (a folder, a
// FIFO) is refused. A symbolic link is never followed: the link itself is replaced by the new
// file, and returned so that the user can be told.
std::optional<ReplacedLink> WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Several files as one: every file's new content is written under a temporary name first, and
// only when all of them are ready does each take its place. A failure before that leaves
// every old file as it was. before_commit, when given, runs once all are ready and before the
// first takes its place; if it throws, nothing is replaced either. Throws FileError("Cannot
// create file <path>: <reason>") for the first file that fails. Returns the links replaced.
std::vector<ReplacedLink> WriteFilesAtomically(
    const std::vector<std::pair<QString, QByteArray>>& files,
    const std::function<void()>& before_commit = {});

// Creates the folder with every missing folder above it, the path taken byte for byte. Throws
// FileError("Cannot create folder <path>: <reason>") when that fails or something other than
// a folder is in the way.
void MakeFolders(const QString& path);

// From now on SIGINT, SIGTERM and SIGHUP remove every temporary file the writers above have
// made and end the process with status 128 + the signal. A set of files that is being put in
// place is finished first, so that it is either the old set or the new one, whole. A signal
// that was ignored when this is called stays ignored.
void EndOnTerminationSignals();

}  // namespace tessarine
