#include "presets/preset_kit.h"

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_number_key.h"
#include "presets/preset_text.h"

namespace tessarine {

namespace {

std::string LookNames() {
    std::string names;
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        if (i > 0) names += i + 1 == kLooks.size() ? " and " : ", ";
        names += kLooks[i].Name;
    }
    return names;
}

}  // namespace

std::string KitTags(const Document& document) {
    const KitParameters& kit = document.Kit;
    const KitParameters defaults;
    std::string text;
    if (kit.WallLook != defaults.WallLook) text += TagLine(kLookPresetKey, LookName(kit.WallLook));
    for (const KitValueInfo& value : kKitValues) {
        if (kit.*value.Field == value.Default()) continue;
        text += FormatTag(value.PresetKey, 0, kit.*value.Field);
        text += "\r\n";
    }
    if (kit.TopColor != defaults.TopColor) {
        const int32_t channels[3] = {GetRed(kit.TopColor), GetGreen(kit.TopColor),
                                     GetBlue(kit.TopColor)};
        for (int i = 0; i < 3; ++i) {
            text += FormatTag(kTopColorPresetKeys[i], 0, channels[i]);
            text += "\r\n";
        }
    }
    return text;
}

void ReadKitTags(Document& document, std::string_view text) {
    if (!HoldsKitKey(text)) return;
    Document read = document;
    read.Kit = KitParameters{};
    if (const std::string name = ExtractTag(kLookPresetKey, 0, text); !name.empty()) {
        const std::optional<Look> look = LookFromName(name);
        if (!look) {
            throw PresetError("Look \"" + name.substr(0, 16) + "\" is not one of " + LookNames());
        }
        SetLook(read, *look);
    }
    for (const KitValueInfo& value : kKitValues) {
        SetKitValue(read, value,
                    ReadNumberKey(text, value.PresetKey, "Kit value", value.Range)
                        .value_or(value.Default()));
    }
    const TColor top = read.Kit.TopColor;
    const int32_t channels[3] = {GetRed(top), GetGreen(top), GetBlue(top)};
    int32_t read_channels[3];
    for (int i = 0; i < 3; ++i) {
        read_channels[i] =
            ReadNumberKey(text, kTopColorPresetKeys[i], "Kit top colour channel", kChannelRange)
                .value_or(channels[i]);
    }
    SetTopColor(read, MakeColor(read_channels[0], read_channels[1], read_channels[2]));
    document = read;
}

bool HoldsKitKey(std::string_view text) {
    if (!ExtractTag(kLookPresetKey, 0, text).empty()) return true;
    for (const KitValueInfo& value : kKitValues) {
        if (!ExtractTag(value.PresetKey, 0, text).empty()) return true;
    }
    for (const char* key : kTopColorPresetKeys) {
        if (!ExtractTag(key, 0, text).empty()) return true;
    }
    return false;
}

}  // namespace tessarine
