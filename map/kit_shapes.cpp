/*
 * Converts between neighbour masks, kit indices and layout cells, and gives each cell of a
 * painting its index by way of WallMask.
 */
#include "map/kit_shapes.h"

#include <stdexcept>
#include <string>

namespace tessarine {

int32_t KitIndexOf(uint8_t mask) {
    return BlobIndexOf(mask);
}

uint8_t KitMaskAt(int32_t index) {
    if (index < 0 || index >= kBlobMaskCount)
        throw std::out_of_range("no kit shape " + std::to_string(index));
    return kBlobMasks[static_cast<std::size_t>(index)];
}

LayoutCell KitCellOf(int32_t index) {
    if (index < 0 || index > kKitFloorIndex)
        throw std::out_of_range("no kit tile " + std::to_string(index));
    // The floor, index 47, lands at column 47 % 7 = 5, row 47 / 7 = 6.
    return {index % kKitLayoutColumns, index / kKitLayoutColumns};
}

KitKind KitKindOf(uint8_t mask, Look look) {
    if (look == Look::TopDown) return KitKind::Top;
    return (mask & kSouth) == 0 ? KitKind::Face : KitKind::Top;
}

int32_t KitIndexAt(const PaintedGrid& painted, int32_t column, int32_t row) {
    // Tested first because WallMask looks only at the neighbours and would give a floor cell a
    // mask too.
    if (painted.IsFloor(column, row)) return kKitFloorIndex;
    return KitIndexOf(WallMask(painted, column, row));
}

KitGrid PlaceKit(const PaintedGrid& painted) {
    return CellsOf<int32_t>(painted, KitIndexAt);
}

}  // namespace tessarine
