/*
 * Builds a document whose selector items and up-down positions are read off its own parameters,
 * and maps a tile size or plate count to its selector item.
 */
#include "editor/document.h"

#include <iterator>

namespace tessarine {

namespace {

// Items are array positions, found by a linear search: 64 among 32, 48, 64 gives 2, while 16 gives
// -1.
template <size_t N>
int32_t ItemOf(const int32_t (&values)[N], int32_t value) {
    for (size_t i = 0; i < N; ++i) {
        if (values[i] == value) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

Document StartupDocument() {
    Document document;
    ResetLayout(document.Tile);
    document.TileSizeItem = TileSizeItemFor(document.Tile.Params.TileSize);
    document.PlatesItem = PlatesItemFor(document.Tile.Params.Plates);
    document.MortarPosition = document.Tile.Params.MortarSize;
    document.SeamPosition = document.Tile.Params.SeamSize;
    return document;
}

Document DefaultDocument() {
    Document document = StartupDocument();
    ApplyDefaultColors(document.Tile.Params);
    return document;
}

// Compared field by field because the defaulted equality would also count Seed; a new field of
// Document takes part only once it is added here.
bool SameContent(const Document& a, const Document& b) {
    return a.Tile == b.Tile && a.TileSizeItem == b.TileSizeItem && a.PlatesItem == b.PlatesItem &&
           a.MortarPosition == b.MortarPosition && a.SeamPosition == b.SeamPosition &&
           a.Palette == b.Palette && a.Dither == b.Dither && a.Kit == b.Kit &&
           a.Variation == b.Variation && a.BevelSteepness == b.BevelSteepness &&
           a.Terrain == b.Terrain;
}

int32_t TileSizeItemFor(int32_t tile_size) {
    return ItemOf(kTileSizeOfItem, tile_size);
}

int32_t PlatesItemFor(int32_t plates) {
    return ItemOf(kPlatesOfItem, plates);
}

}  // namespace tessarine
