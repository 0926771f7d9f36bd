/*
 * Looks up looks and their names in one table, and resolves stored kit values to a colour or a
 * pixel length.
 */
#include "model/kit_parameters.h"

#include <cmath>

namespace tessarine {

const char* LookName(Look look) {
    for (const LookInfo& info : kLooks) {
        if (info.Value == look) return info.Name;
    }
    // A value outside the table reads as "classic", so the result is never null.
    return kLooks[0].Name;
}

std::optional<Look> LookFromName(std::string_view name) {
    for (const LookInfo& info : kLooks) {
        if (name == info.Name) return info.Value;
    }
    return std::nullopt;
}

TColor TopColorOf(const KitParameters& kit, const TileParameters& params) {
    if (kit.TopColor != 0) return kit.TopColor;
    return ScaleColor(params.BrickColor, Factor(kDerivedTopPercent));
}

int32_t KitPixels(int32_t value, int32_t tile_size) {
    if (value <= 0 || tile_size <= 0) return 0;
    // The product is taken in double, so it cannot overflow int32_t; 5 at tile size 16 gives 2.5,
    // which rounds to 2.
    const long scaled = std::lrint(static_cast<double>(value) * tile_size / 32.0);
    return scaled < 1 ? 1 : static_cast<int32_t>(scaled);
}

}  // namespace tessarine
