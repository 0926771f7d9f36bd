#include "editor/typed_text.h"

#include <string>
#include <string_view>

namespace tessarine {

namespace {

// Text outside ASCII cannot be a number; turning it into bytes first would let a character
// such as U+FF11 pass as a digit after a lossy conversion.
std::optional<std::string> Ascii(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 127) return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    return bytes;
}

}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first].unicode()))
        ++first;
    while (last > first && IsBlank(text[last - 1].unicode()))
        --last;
    return text.mid(first, last - first);
}

std::optional<int32_t> ParseDecimal32(const QString& text) {
    const std::optional<std::string> bytes = Ascii(text);
    if (!bytes) return std::nullopt;
    return ParseDecimal32(std::string_view(*bytes));
}

std::optional<uint64_t> ParseSeed(const QString& text) {
    const std::optional<std::string> bytes = Ascii(text);
    if (!bytes) return std::nullopt;
    return ParseSeed(std::string_view(*bytes));
}

}  // namespace tessarine
