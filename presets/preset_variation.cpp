#include "presets/preset_variation.h"

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

std::string VariationTags(const Document& document) {
    if (document.Variation == kVariation.Default) return {};
    return TagLine(kVariation.PresetKey, std::to_string(document.Variation));
}

void ReadVariationTag(Document& document, std::string_view text) {
    const int32_t value = ReadTagInt(kVariation.PresetKey, 0, text, document.Variation);
    if (value != kVariation.Range.Clamp(value)) {
        throw PresetError("Variation " + std::to_string(value) + " is not supported (key " +
                          kVariation.PresetKey + ", " + std::to_string(kVariation.Range.Min) +
                          " to " + std::to_string(kVariation.Range.Max) + ")");
    }
    SetVariation(document, value);
}

bool HoldsVariationKey(std::string_view text) {
    return !ExtractTag(kVariation.PresetKey, 0, text).empty();
}

}  // namespace tessarine
