/*
 * Puts text read and text written into the same form. ReadTextFile and WriteTextFile both pass it
 * through SplitLines, which drops what follows the first NUL and leaves the cutting to
 * SplitAllLines, and then through JoinLines.
 */
#include "io/text_file.h"

#include <algorithm>

#include "io/read_capped.h"

namespace tessarine {

std::vector<std::string> SplitLines(const std::string& text) {
    // Without a NUL, find returns npos, which min turns into the whole size.
    return SplitAllLines(text.substr(0, std::min(text.find('\0'), text.size())));
}

std::vector<std::string> SplitAllLines(const std::string& text) {
    const std::size_t end = text.size();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        lines.emplace_back(text, start, stop - start);
        // An optional CR, then an optional LF: CR LF is one line end, but LF CR is two and gives
        // an empty line between them.
        if (stop < end && text[stop] == '\r') ++stop;
        if (stop < end && text[stop] == '\n') ++stop;
        start = stop;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string ReadTextFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) return {};
    return JoinLines(SplitLines(bytes->toStdString()));
}

std::optional<ReplacedLink> WriteTextFile(const QString& path, const std::string& text) {
    const std::string content = JoinLines(SplitLines(text));
    return WriteFileAtomically(
        path, QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

}  // namespace tessarine
