#pragma once

// The 28 parameter keys of a preset, in the order a preset lists them, and the control of the
// document each one stands for.

#include <cstdint>
#include <span>

#include "editor/document_operations.h"

namespace tessarine {

struct ParameterKey {
    enum class Source { Channel, MortarSize, SeamSize, Factor, Plates };

    const char* Key;
    Source From;
    ColorGroup Group = ColorGroup::Brick;  // Channel: which colour, which channel
    Channel Component = Channel::Red;
    const FactorInfo* Factor = nullptr;  // Factor
};

// "brick_r" .. "floor_corner". "plates" (the 16th) is program state; every other key is the
// position of an up-down control.
std::span<const ParameterKey> ParameterKeys();

// What the key's control shows in the document (for "plates": the plate count).
int32_t ShownValue(const Document& document, const ParameterKey& key);

// The key's control set to `value` the way the user sets it: limited to the control's range,
// with the control's reaction (a size resets the layout). "plates" is program state: the
// count is taken as it is.
void SetKeyValue(Document& document, const ParameterKey& key, int32_t value);

}  // namespace tessarine
