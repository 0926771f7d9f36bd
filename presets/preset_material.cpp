#include "presets/preset_material.h"

#include <limits>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

// The content as a message shows it: short, and on one line.
std::string Shown(const std::string& content) {
    std::string shown;
    for (const char c : content.substr(0, 24))
        shown +=
            static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126 ? '?' : c;
    return shown;
}

std::string RangeText(IntRange range) {
    return std::to_string(range.Min) + " to " + std::to_string(range.Max);
}

int32_t ReadValue(const MaterialValueInfo& value, std::string_view text) {
    const std::string content = ExtractTag(value.PresetKey, 0, text);
    if (content.empty()) return value.Default();
    // Two fallbacks tell a number from no number: no number gives each its own.
    const int32_t low = ParsePresetInt(content, std::numeric_limits<int32_t>::min());
    const int32_t high = ParsePresetInt(content, std::numeric_limits<int32_t>::max());
    if (low != high) {
        throw PresetError(std::string("Key ") + value.PresetKey + ": \"" + Shown(content) +
                          "\" is not a number (" + RangeText(value.Range) + ")");
    }
    if (low != value.Range.Clamp(low)) {
        throw PresetError(std::string("Key ") + value.PresetKey + ": " + std::to_string(low) +
                          " is out of range (" + RangeText(value.Range) + ")");
    }
    return low;
}

template <class Material>
Material ReadName(const char* key, std::string_view text, Material fallback,
                  std::optional<Material> (*named)(std::string_view), const std::string& names) {
    const std::string content = ExtractTag(key, 0, text);
    if (content.empty()) return fallback;
    const std::optional<Material> material = named(content);
    if (!material) {
        throw PresetError(std::string("Key ") + key + ": \"" + Shown(content) +
                          "\" is not one of " + names);
    }
    return *material;
}

}  // namespace

std::string MaterialTags(const Document& document) {
    const MaterialParameters& m = document.Tile.Params.Materials;
    const MaterialParameters defaults;
    std::string text;
    if (m.Wall != defaults.Wall) text += TagLine(kWallMaterialKey, InfoOf(m.Wall).Name);
    if (m.Floor != defaults.Floor) text += TagLine(kFloorMaterialKey, InfoOf(m.Floor).Name);
    for (const MaterialValueInfo& value : kMaterialValues) {
        if (m.*value.Field == value.Default()) continue;
        text += FormatTag(value.PresetKey, 0, m.*value.Field);
        text += "\r\n";
    }
    return text;
}

void ReadMaterialTags(Document& document, std::string_view text) {
    Document read = document;
    read.Tile.Params.Materials = MaterialParameters{};
    SetWallMaterial(read, ReadName(kWallMaterialKey, text, WallMaterial::Brick, &WallMaterialNamed,
                                   WallMaterialNames()));
    SetFloorMaterial(read, ReadName(kFloorMaterialKey, text, FloorMaterial::Plates,
                                    &FloorMaterialNamed, FloorMaterialNames()));
    for (const MaterialValueInfo& value : kMaterialValues)
        SetMaterialValue(read, value, ReadValue(value, text));
    document = read;
}

bool HoldsMaterialKey(std::string_view text) {
    if (!ExtractTag(kWallMaterialKey, 0, text).empty()) return true;
    if (!ExtractTag(kFloorMaterialKey, 0, text).empty()) return true;
    for (const MaterialValueInfo& value : kMaterialValues) {
        if (!ExtractTag(value.PresetKey, 0, text).empty()) return true;
    }
    return false;
}

}  // namespace tessarine
