/*
 * Writes the document's variation when it is not the default, and reads it back through the shared
 * strict number reader.
 */
#include "presets/preset_variation.h"

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_number_key.h"
#include "presets/preset_text.h"

namespace tessarine {

std::string VariationTags(const Document& document) {
    if (document.Variation == kVariation.Default) return {};
    return TagLine(kVariation.PresetKey, std::to_string(document.Variation));
}

void ReadVariationTag(Document& document, std::string_view text) {
    // ReadNumberKey throws while the argument is still being worked out, before SetVariation runs.
    // Without the key, the document's own value is set again.
    SetVariation(document, ReadNumberKey(text, kVariation.PresetKey, "Variation", kVariation.Range)
                               .value_or(document.Variation));
}

bool HoldsVariationKey(std::string_view text) {
    return !ExtractTag(kVariation.PresetKey, 0, text).empty();
}

}  // namespace tessarine
