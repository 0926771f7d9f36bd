#pragma once

// Whole-file reads and writes of the small 8-bit text files (presets, custom colours).
//
// Line rules: a text is cut into lines at CR LF, at a lone CR and at a lone LF, and ends at
// its first NUL byte; on disk every line ends in CR LF, the last one included.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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

// The file's text with its lines re-ended in CR LF. Anything that keeps the text from being
// read gives "": no such file, a folder or anything else that is not a plain file, a file
// that cannot be opened, an empty file, a failure while reading.
std::string ReadTextFile(const QString& path);

// Replaces the file's whole content by JoinLines(SplitLines(text)). Atomic: the new content
// appears only when every byte is written and synced; on failure any old file stays whole.
// Throws FileError("Cannot create file <path>").
void WriteTextFile(const QString& path, const std::string& text);

// The primitive under WriteTextFile and the image files: bytes become the file's content, or
// FileError("Cannot create file <path>"). The bytes go to a new file in the same folder that
// is synced and then renamed over the old one, so a failure or a crash at any point leaves
// either the old file or the new one, whole. A file that is there keeps its permissions; one
// that may not be written (read-only) or is no plain file is refused; a symbolic link is
// followed and stays a link.
void WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Several files as one: every file's new content is written under a temporary name first, and
// only when all of them are ready does each take its place. A failure before that leaves
// every old file as it was. Throws FileError("Cannot create file <path>") for the first
// file that fails.
void WriteFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files);

}  // namespace tessarine
