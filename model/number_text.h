#pragma once

// Numbers and blanks in text, with the rules every reader of this program shares: presets,
// "Colors.txt", the window's numeric edits, preset names and the command line's seed. The
// same rules for Qt's strings, as the user types them, are in editor/typed_text.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/color.h"

namespace tessarine {

// Bytes and characters of code 0..32 (controls and the space) count as blanks.
constexpr bool IsBlank(char32_t c) {
    return c <= 32;
}

// Without blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// 0..15 for a hexadecimal digit of either case, -1 for anything else.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits, at least one, any leading zeros, at most 32 significant bits, read as
// two's complement: "FFFFFFFF" is -1.
std::optional<int32_t> ParseHex32(std::string_view digits);

// A colour as RRGGBB: exactly six hexadecimal digits of either case, nothing else. The
// palette files and the preset's palette key read colours so.
std::optional<TColor> ParseRgbHex(std::string_view digits);
// A colour as six lowercase hexadecimal digits, RRGGBB.
std::string RgbHex(TColor color);

// An optional sign and at least one ASCII digit, nothing else (no blanks), within int32_t.
std::optional<int32_t> ParseDecimal32(std::string_view text);

// ASCII digits only, at least one, within 0..18446744073709551615: a noise seed.
std::optional<uint64_t> ParseSeed(std::string_view text);

}  // namespace tessarine
