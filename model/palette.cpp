/*
 * Linear searches of the dither table: a mode not listed falls back to the "none" row, while an
 * unknown name, compared case-sensitively, gives nullopt.
 */
#include "model/palette.h"

namespace tessarine {

std::span<const DitherInfo> DitherModes() {
    return kDitherModes;
}

const DitherInfo& InfoOf(DitherMode mode) {
    for (const DitherInfo& info : kDitherModes) {
        if (info.Mode == mode) return info;
    }
    return kDitherModes[0];
}

std::optional<DitherMode> DitherNamed(std::string_view name) {
    for (const DitherInfo& info : kDitherModes) {
        if (name == info.Name) return info.Mode;
    }
    return std::nullopt;
}

}  // namespace tessarine
