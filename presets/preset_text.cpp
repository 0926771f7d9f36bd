/*
 * Builds and searches the tagged lines that presets are made of. Lookups go through
 * ExtractTagView, which expands the key pattern and finds the opening and closing tags with a
 * linear search; ReadTagInt then trims the content and parses it as decimal or hexadecimal. A
 * missing tag and an empty one both come out as empty content, so callers cannot tell them apart.
 */
#include "presets/preset_text.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "model/number_text.h"

namespace tessarine {

namespace {

// First occurrence of `needle` in `text` at or after `from`. Knuth-Morris-Pratt, so the time
// stays linear however the text repeats parts of the needle (presets come from files a user
// or a fuzzer can fill with anything); memchr skips quickly to each candidate start.
size_t FindFrom(std::string_view text, std::string_view needle, size_t from) {
    const size_t n = text.size();
    const size_t m = needle.size();
    if (m == 0) return from <= n ? from : std::string_view::npos;
    // failure[q]: length of the longest proper border of needle[0..q].
    std::vector<size_t> failure(m, 0);
    // Builds the table from the needle itself: "abab" gives 0, 0, 1, 2, so after a mismatch behind
    // "abab" the last "ab" still counts as matched.
    for (size_t q = 1, k = 0; q < m; ++q) {
        while (k > 0 && needle[q] != needle[k])
            k = failure[k - 1];
        if (needle[q] == needle[k]) ++k;
        failure[q] = k;
    }
    size_t matched = 0;
    for (size_t i = from; i < n; ++i) {
        // Skipping ahead is right only with nothing matched; in the middle of a match it would
        // jump over bytes that have to be compared.
        if (matched == 0) {
            const void* hit = std::memchr(text.data() + i, needle[0], n - i);
            if (hit == nullptr) return std::string_view::npos;
            i = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        }
        // Falls back to shorter borders while i stays put, so the text is never read backwards and
        // the search stays linear.
        while (matched > 0 && text[i] != needle[matched])
            matched = failure[matched - 1];
        if (text[i] == needle[matched]) ++matched;
        // i is at the last matched byte: a needle of 3 bytes ending at 6 starts at 6 + 1 - 3 = 4.
        if (matched == m) return i + 1 - m;
    }
    return std::string_view::npos;
}

// The result points into `text` and is valid only as long as those bytes are; ExtractTag makes a
// copy for callers that keep it.
std::string_view ExtractTagView(std::string_view pattern, int32_t index, std::string_view text) {
    const std::string name = TagName(pattern, index);
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t at = FindFrom(text, open, 0);
    if (at == std::string_view::npos) return {};
    const size_t begin = at + open.size();
    // Searching from the content's start ignores a closing tag that stands before the opening one.
    const size_t end = FindFrom(text, close, begin);
    if (end == std::string_view::npos) return {};
    return text.substr(begin, end - begin);
}

std::optional<int32_t> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // The prefix is cut off before parsing, so "$1F" reaches ParseHex32 as "1F". A prefix is
    // recognised only at the very front, so text with a sign before it goes to the decimal reader.
    if (s.front() == '$' || s.front() == 'x' || s.front() == 'X') return ParseHex32(s.substr(1));
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return ParseHex32(s.substr(2));
    return ParseDecimal32(s);
}

}  // namespace

std::string TagName(std::string_view pattern, int32_t index) {
    const size_t at = pattern.find("%d");
    if (at == std::string_view::npos) return std::string(pattern);
    std::string name(pattern.substr(0, at));
    name += std::to_string(index);
    name += pattern.substr(at + 2);
    return name;
}

std::string FormatTag(std::string_view pattern, int32_t index, int32_t value) {
    const std::string name = TagName(pattern, index);
    return "<" + name + ">" + std::to_string(value) + "</" + name + ">";
}

std::string TagLine(std::string_view name, std::string_view value) {
    std::string line;
    line.append("<").append(name).append(">").append(value);
    line.append("</").append(name).append(">\r\n");
    return line;
}

std::string ExtractTag(std::string_view pattern, int32_t index, std::string_view text) {
    return std::string(ExtractTagView(pattern, index, text));
}

int32_t ParsePresetInt(std::string_view content, int32_t fallback) {
    return ParseNumber(TrimBlanks(content)).value_or(fallback);
}

int32_t ReadTagInt(std::string_view pattern, int32_t index, std::string_view text,
                   int32_t fallback) {
    // A missing tag arrives as an empty view, for which ParseNumber gives nothing, and so ends as
    // the fallback.
    return ParsePresetInt(ExtractTagView(pattern, index, text), fallback);
}

}  // namespace tessarine
