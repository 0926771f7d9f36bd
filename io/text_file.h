#pragma once

// The small 8-bit text files (presets, "Colors.txt", "Settings.txt"): their line rules, and
// whole-file reads and writes by those rules.
//
// Line rules: a text is cut into lines at CR LF, at a lone CR and at a lone LF, and ends at
// its first NUL byte; on disk every line ends in CR LF, the last one included.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "io/atomic_write.h"

namespace tessarine {

// The lines of text. A final line end does not start another line: "a\r\n" and "a" both give
// {"a"}, "" gives {}, "\r\n" gives {""}. Everything from the first NUL on is ignored.
std::vector<std::string> SplitLines(const std::string& text);

// The same cut into lines, NUL bytes kept as they are: for a file whose every byte must
// survive a rewrite.
std::vector<std::string> SplitAllLines(const std::string& text);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The file's text with its lines re-ended in CR LF: "" when there is no plain file there or it
// is empty. Throws as ReadSmallFile (io/read_capped.h).
std::string ReadTextFile(const QString& path);

// Replaces the file's whole content by JoinLines(SplitLines(text)), as WriteFileAtomically.
std::optional<ReplacedLink> WriteTextFile(const QString& path, const std::string& text);

}  // namespace tessarine
