/*
 * Writes the terrain numbers and colours that differ from their defaults, and reads them back
 * strictly. Both directions walk the same two tables, kTerrainValues and kTerrainColors, whose
 * entries carry the preset key and a member pointer into the terrain parameters, so a new table
 * entry is written and read without a change here.
 */
#include "presets/preset_terrain.h"

#include <cstdio>

#include "editor/document_operations.h"
#include "model/number_text.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

std::string Hex(TColor color) {
    char text[8];
    // Two digits per channel, zero-padded: a channel of 5 gives "05". Without the padding the text
    // could fall short of the six digits ParseHexColor demands.
    std::snprintf(text, sizeof text, "%02x%02x%02x", GetRed(color), GetGreen(color),
                  GetBlue(color));
    return text;
}

// Takes either letter case but no blanks or prefix, since the length must be exactly six. "2c68a8"
// gives red 44, green 104 and blue 168.
std::optional<TColor> ParseHexColor(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    uint32_t value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        // Shifts the earlier digits up by one hex place: "2c" goes from 2 to 2 * 16 + 12 = 44.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return MakeColor(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                     static_cast<int>(value & 0xFF));
}

// The content as shown in a message: short, so a huge value cannot make a huge line.
std::string Shown(const std::string& content) {
    return content.size() > 16 ? content.substr(0, 16) + "..." : content;
}

}  // namespace

std::string TerrainTags(const Document& document) {
    std::string text;
    for (const TerrainValueInfo& value : kTerrainValues) {
        if (document.Terrain.*value.Field == value.Default()) continue;
        text += FormatTag(value.PresetKey, 0, document.Terrain.*value.Field);
        text += "\r\n";
    }
    const TerrainParameters defaults;
    for (const TerrainColorInfo& color : kTerrainColors) {
        const TColor c = document.Terrain.*color.Field;
        if (c != defaults.*color.Field) text += TagLine(color.PresetKey, Hex(c));
    }
    return text;
}

void ReadTerrainTags(Document& document, std::string_view text) {
    // All changes go to this copy, so a bad key late in the text cannot leave the earlier ones
    // applied to the document.
    Document read = document;
    for (const TerrainValueInfo& value : kTerrainValues) {
        const std::string content = ExtractTag(value.PresetKey, 0, text);
        if (content.empty()) continue;
        const std::optional<int32_t> number = ParseDecimal32(content);
        // Clamp gives back a number inside the range unchanged, so one comparison tests both ends.
        if (!number || *number != value.Range.Clamp(*number)) {
            throw PresetError(std::string("Preset key ") + value.PresetKey + ": \"" +
                              Shown(content) + "\" is not a whole number from " +
                              std::to_string(value.Range.Min) + " to " +
                              std::to_string(value.Range.Max));
        }
        SetTerrainValue(read, value, *number);
    }
    for (const TerrainColorInfo& color : kTerrainColors) {
        const std::string content = ExtractTag(color.PresetKey, 0, text);
        if (content.empty()) continue;
        const std::optional<TColor> parsed = ParseHexColor(content);
        if (!parsed) {
            throw PresetError(std::string("Preset key ") + color.PresetKey + ": \"" +
                              Shown(content) + "\" is not a colour of six hex digits, RRGGBB");
        }
        SetTerrainColor(read, color, *parsed);
    }
    document = read;
}

}  // namespace tessarine
