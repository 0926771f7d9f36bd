#include "presets/preset_number_key.h"

#include <string>

#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

// The content as a message shows it: blanks around dropped, on one line, short.
std::string Shown(const std::string& content) {
    constexpr std::size_t kShownBytes = 24;
    std::size_t begin = 0;
    std::size_t end = content.size();
    while (begin < end && static_cast<unsigned char>(content[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(content[end - 1]) <= ' ')
        --end;
    std::string shown;
    for (std::size_t i = begin; i < end && shown.size() < kShownBytes; ++i) {
        const auto c = static_cast<unsigned char>(content[i]);
        shown += c < ' ' || c > '~' ? '?' : static_cast<char>(c);
    }
    return end - begin > kShownBytes ? shown + "..." : shown;
}

}  // namespace

std::optional<int32_t> ReadNumberKey(std::string_view text, std::string_view key,
                                     std::string_view label, IntRange range) {
    const std::string content = ExtractTag(key, 0, text);
    if (content.empty()) return std::nullopt;
    // No fallback tells a number from none: two different ones agree only on a number.
    const int32_t read = ParsePresetInt(content, 0);
    const bool number = read == ParsePresetInt(content, 1);
    if (number && read == range.Clamp(read)) return read;
    const std::string bounds = std::to_string(range.Min) + " to " + std::to_string(range.Max);
    throw PresetError(std::string(label) + " " +
                      (number ? std::to_string(read) : "\"" + Shown(content) + "\"") +
                      " is not supported (key " + std::string(key) + ", " +
                      (number ? bounds : "a whole number from " + bounds) + ")");
}

}  // namespace tessarine
