#pragma once

// The preset text: one tagged line per value, "<key>value</key>", CR LF after every line.
//
// A key is given as a pattern and an index: "count_%d" with the course number, "grid_%d"
// with 10 x course + joint, and the fixed keys ("size", "brick_r", ...) with index 0 and no
// "%d". Texts are 8-bit strings; nothing here looks at an encoding.
//
// Reading is forgiving by design, since presets are small files a user may edit by hand: a
// missing key, a tag without its closing tag and content that is not a number all give the
// caller's default, and nothing is reported. Every reader runs in time linear in the text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessarine {

// The key name: the pattern with its first "%d" replaced by the index in decimal; a pattern
// without "%d" is the name itself.
std::string TagName(std::string_view pattern, int32_t index);

// "<name>value</name>", without a line end.
std::string FormatTag(std::string_view pattern, int32_t index, int32_t value);

// A whole line of text: "<name>value</name>" and its CR LF.
std::string TagLine(std::string_view name, std::string_view value);

// Everything between the first "<name>" in the text and the first "</name>" that begins after
// it, unchanged; empty when either is missing. Bytes compare exactly, so names are
// case-sensitive, and "<mortar>" is not found inside "<mortar_r>".
std::string ExtractTag(std::string_view pattern, int32_t index, std::string_view text);

// The key's content read as a 32-bit number, or `fallback` when the key is missing or its
// content is not a number. Bytes 0..32 around the content are ignored. Accepted forms:
// decimal with an optional sign and any leading zeros, within -2147483648..2147483647; and
// hexadecimal after "$", "x", "X", "0x" or "0X", unsigned, at most 32 significant bits, read
// as two's complement ("$FFFFFFFF" is -1).
int32_t ReadTagInt(std::string_view pattern, int32_t index, std::string_view text,
                   int32_t fallback);

// The same number rules on a bare string: the value, or `fallback`.
int32_t ParsePresetInt(std::string_view content, int32_t fallback);

}  // namespace tessarine
