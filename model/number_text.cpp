/*
 * Reads numbers and colours from text and writes colours back as text. Each parser must use up its
 * whole input and answers with an empty optional at the first character or size that does not fit.
 * None of them trims, so a caller that allows blanks calls TrimBlanks first. ParseRgbHex builds on
 * ParseHex32, and RgbHex writes the form it reads.
 */
#include "model/number_text.h"

#include <limits>

namespace tessarine {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Still a view into the caller's characters, valid only as long as they are; all-blank text
    // ends up empty.
    return text;
}

std::optional<int32_t> ParseHex32(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        // Leading zeros keep the value 0, so only significant digits can exceed 32 bits.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<TColor> ParseRgbHex(std::string_view digits) {
    if (digits.size() != 6) return std::nullopt;
    // Six digits reach at most 0xFFFFFF, so the value is never negative here: "ff8000" gives 255,
    // 128, 0.
    const std::optional<int32_t> value = ParseHex32(digits);
    if (!value) return std::nullopt;
    return MakeColor((*value >> 16) & 0xFF, (*value >> 8) & 0xFF, *value & 0xFF);
}

std::string RgbHex(TColor color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const int channel : {GetRed(color), GetGreen(color), GetBlue(color)}) {
        text += kDigits[channel / 16];
        text += kDigits[channel % 16];
    }
    return text;
}

std::optional<int32_t> ParseDecimal32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    constexpr int64_t kMagnitudeLimit = int64_t{1} << 31;  // |INT32_MIN|
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked per digit, so long input cannot overflow the int64_t.
        if (magnitude > kMagnitudeLimit) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only +2147483648 gets this far and fails; with a minus it is INT32_MIN.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<uint64_t> ParseSeed(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since uint64_t would wrap: after 1844674407370955161 a 5
        // still fits, a 6 does not.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace tessarine
