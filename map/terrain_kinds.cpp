/*
 * Finds a painted cell from its type, IntGrid value or name by one linear search over the first
 * `offered` rows of kPaintKinds, and words the message for a value that has no match there.
 */
#include "map/terrain_kinds.h"

namespace tessarine {

namespace {

template <class Matches>
std::optional<PaintedCell> FirstKind(int32_t offered, Matches&& matches) {
    // The second bound stops an `offered` above the table's 7 rows from reading past its end; zero
    // or less finds nothing. With 2 offered, "water", which is row 2, is not found.
    for (int32_t i = 0; i < offered && i < kPaintKindCount; ++i) {
        const PaintKindInfo& kind = kPaintKinds[static_cast<std::size_t>(i)];
        if (matches(kind)) return kind.Cell;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PaintedCell> PaintedCellOfType(std::string_view type, int32_t offered) {
    return FirstKind(offered, [&](const PaintKindInfo& kind) { return type == kind.PaintType; });
}

std::optional<PaintedCell> PaintedCellOfLdtkValue(int32_t value, int32_t offered) {
    return FirstKind(offered, [&](const PaintKindInfo& kind) { return value == kind.LdtkValue; });
}

std::optional<PaintedCell> PaintedCellOfName(std::string_view name, int32_t offered) {
    return FirstKind(offered, [&](const PaintKindInfo& kind) { return name == kind.Name; });
}

std::string UnknownPaintMessage(std::string_view value, int32_t offered) {
    std::string known;
    for (int32_t i = 0; i < offered && i < kPaintKindCount; ++i) {
        if (!known.empty()) known += ", ";
        known += kPaintKinds[static_cast<std::size_t>(i)].Name;
    }
    return "Unknown painting value \"" + std::string(value) + "\": the tiles know " + known;
}

}  // namespace tessarine
