#include "presets/preset_light.h"

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"

namespace tessarine {

std::string LightTags(const Document& document) {
    if (document.BevelSteepness == kBevelSteepness.Default) return {};
    return FormatTag(kBevelSteepness.PresetKey, 0, document.BevelSteepness) + "\r\n";
}

void ReadLightTags(Document& document, std::string_view text) {
    const int32_t steepness =
        ReadTagInt(kBevelSteepness.PresetKey, 0, text, kBevelSteepness.Default);
    if (steepness != kBevelSteepness.Range.Clamp(steepness))
        throw PresetRangeError(kBevelSteepness.PresetKey, steepness);
    SetBevelSteepness(document, steepness);
}

}  // namespace tessarine
