#include "presets/preset_text.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "presets/editor_state.h"

namespace tessarine {

namespace {

using Source = ParameterKey::Source;

constexpr ParameterKey Channel(const char* key, TColor TileParameters::*color, int32_t shift) {
    return {key, Source::Channel, color, shift, nullptr};
}

constexpr ParameterKey FactorKey(size_t i) {
    return {kFactors[i].PresetKey, Source::Factor, nullptr, 0, &kFactors[i]};
}

constexpr std::array<ParameterKey, 28> kParameterKeys{{
    Channel("brick_r", &TileParameters::BrickColor, 0),
    Channel("brick_g", &TileParameters::BrickColor, 8),
    Channel("brick_b", &TileParameters::BrickColor, 16),
    {"mortar", Source::MortarSize},
    Channel("mortar_r", &TileParameters::MortarColor, 0),
    Channel("mortar_g", &TileParameters::MortarColor, 8),
    Channel("mortar_b", &TileParameters::MortarColor, 16),
    FactorKey(0),  // wall_noise
    FactorKey(1),
    FactorKey(2),
    FactorKey(3),
    FactorKey(4),
    FactorKey(5),
    FactorKey(6),
    FactorKey(7),  // wall_darken_end
    {"plates", Source::Plates},
    Channel("plate_r", &TileParameters::PlateColor, 0),
    Channel("plate_g", &TileParameters::PlateColor, 8),
    Channel("plate_b", &TileParameters::PlateColor, 16),
    {"seam", Source::SeamSize},
    Channel("seam_r", &TileParameters::SeamColor, 0),
    Channel("seam_g", &TileParameters::SeamColor, 8),
    Channel("seam_b", &TileParameters::SeamColor, 16),
    FactorKey(8),  // floor_noise
    FactorKey(9),
    FactorKey(10),
    FactorKey(11),
    FactorKey(12),  // floor_corner
}};

// First occurrence of `needle` in `text` at or after `from`. Knuth-Morris-Pratt, so the time
// stays linear however the text repeats parts of the needle (presets come from files a user
// or a fuzzer can fill with anything); memchr skips quickly to each candidate start.
size_t FindFrom(std::string_view text, std::string_view needle, size_t from) {
    const size_t n = text.size();
    const size_t m = needle.size();
    if (m == 0) return from <= n ? from : std::string_view::npos;
    // failure[q]: length of the longest proper border of needle[0..q].
    std::vector<size_t> failure(m, 0);
    for (size_t q = 1, k = 0; q < m; ++q) {
        while (k > 0 && needle[q] != needle[k])
            k = failure[k - 1];
        if (needle[q] == needle[k]) ++k;
        failure[q] = k;
    }
    size_t matched = 0;
    for (size_t i = from; i < n; ++i) {
        if (matched == 0) {
            const void* hit = std::memchr(text.data() + i, needle[0], n - i);
            if (hit == nullptr) return std::string_view::npos;
            i = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        }
        while (matched > 0 && text[i] != needle[matched])
            matched = failure[matched - 1];
        if (text[i] == needle[matched]) ++matched;
        if (matched == m) return i + 1 - m;
    }
    return std::string_view::npos;
}

std::string_view ExtractTagView(std::string_view pattern, int32_t index, std::string_view text) {
    const std::string name = TagName(pattern, index);
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t at = FindFrom(text, open, 0);
    if (at == std::string_view::npos) return {};
    const size_t begin = at + open.size();
    const size_t end = FindFrom(text, close, begin);
    if (end == std::string_view::npos) return {};
    return text.substr(begin, end - begin);
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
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

std::optional<int32_t> ParseDecimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    constexpr int64_t kMagnitudeLimit = int64_t{1} << 31;  // |INT32_MIN|
    int64_t magnitude = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMagnitudeLimit) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '$' || s.front() == 'x' || s.front() == 'X') return ParseHex(s.substr(1));
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return ParseHex(s.substr(2));
    return ParseDecimal(s);
}

}  // namespace

std::span<const ParameterKey> ParameterKeys() {
    return kParameterKeys;
}

int32_t ShownValue(const EditorState& state, const ParameterKey& key) {
    const TileParameters& p = state.Tile.Params;
    switch (key.From) {
        case Source::Channel:
            return static_cast<int32_t>((p.*key.Color >> key.Shift) & 0xFFu);
        case Source::MortarSize:
            return state.MortarPosition;
        case Source::SeamSize:
            return state.SeamPosition;
        case Source::Factor:
            return p.*(key.Factor->Field);
        case Source::Plates:
            return p.Plates;
    }
    return 0;
}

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

std::string ExtractTag(std::string_view pattern, int32_t index, std::string_view text) {
    return std::string(ExtractTagView(pattern, index, text));
}

int32_t ParsePresetInt(std::string_view content, int32_t fallback) {
    return ParseNumber(TrimBlanks(content)).value_or(fallback);
}

int32_t ReadTagInt(std::string_view pattern, int32_t index, std::string_view text,
                   int32_t fallback) {
    return ParsePresetInt(ExtractTagView(pattern, index, text), fallback);
}

std::string BuildPresetText(const EditorState& state) {
    const TileParameters& p = state.Tile.Params;
    const BrickLayout& bricks = state.Tile.Bricks;
    std::string text;
    auto line = [&text](std::string_view pattern, int32_t index, int32_t value) {
        text += FormatTag(pattern, index, value);
        text += "\r\n";
    };
    line("size", 0, p.TileSize);
    line("layers", 0, p.Layers);
    // The checked accessors stop at course 5 or joint 6 with RangeError, so a state the
    // tables cannot hold never produces a text.
    for (int32_t c = 1; c <= p.Layers; ++c) {
        const int32_t count = bricks.BrickCount(c);
        line("count_%d", c, count);
        for (int32_t k = 1; k <= count; ++k)
            line("grid_%d", 10 * c + k, bricks.Grid(c, k));
    }
    for (const ParameterKey& key : kParameterKeys)
        line(key.Key, 0, ShownValue(state, key));
    return text;
}

}  // namespace tessarine
