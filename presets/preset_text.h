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

#include "model/tile_parameters.h"

namespace tessarine {

struct EditorState;

// One of the 28 parameter keys, in the order a preset lists them, and the control or state
// that holds its value.
struct ParameterKey {
    enum class Source { Channel, MortarSize, SeamSize, Factor, Plates };

    const char* Key;
    Source From;
    TColor TileParameters::*Color = nullptr;  // Channel: the colour and the channel's shift
    int32_t Shift = 0;                        // (0 red, 8 green, 16 blue)
    const FactorInfo* Factor = nullptr;       // Factor
};

// "brick_r" .. "floor_corner". "plates" (the 16th) is program state; every other key is the
// position of an up-down control.
std::span<const ParameterKey> ParameterKeys();

// What the key's control shows now (for "plates": the plate count).
int32_t ShownValue(const EditorState& state, const ParameterKey& key);

// The key name: the pattern with its first "%d" replaced by the index in decimal; a pattern
// without "%d" is the name itself.
std::string TagName(std::string_view pattern, int32_t index);

// "<name>value</name>", without a line end.
std::string FormatTag(std::string_view pattern, int32_t index, int32_t value);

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

// The whole preset for a state: "size", "layers", the layout of courses 1..Layers, then the
// 28 parameter keys. "mortar" and "seam" come from the up-down positions, everything else
// from the parameters and the layout. A state the tables cannot hold (Layers above 4, a
// count above 5) throws RangeError and yields no text.
std::string BuildPresetText(const EditorState& state);

}  // namespace tessarine
