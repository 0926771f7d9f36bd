#include "presets/preset_light.h"

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_number_key.h"
#include "presets/preset_text.h"

namespace tessarine {

std::string LightTags(const Document& document) {
    if (document.BevelSteepness == kBevelSteepness.Default) return {};
    return FormatTag(kBevelSteepness.PresetKey, 0, document.BevelSteepness) + "\r\n";
}

void ReadLightTags(Document& document, std::string_view text) {
    SetBevelSteepness(document, ReadNumberKey(text, kBevelSteepness.PresetKey, "Bevel steepness",
                                              kBevelSteepness.Range)
                                    .value_or(kBevelSteepness.Default));
}

bool HoldsLightKey(std::string_view text) {
    return !ExtractTag(kBevelSteepness.PresetKey, 0, text).empty();
}

}  // namespace tessarine
