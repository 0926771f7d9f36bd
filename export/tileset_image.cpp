/*
 * Composes the tileset picture one pixel row at a time from the variants' bitmaps.
 * EncodeTilesetPng hands the PNG encoder a callback that fills the scratch row through TilesetRow,
 * which needs at least one variant.
 */
#include "export/tileset_image.h"

#include <algorithm>
#include <cstring>

#include "export/png_encoder.h"

namespace tessarine {

namespace {

TilesetGeometry GeometryOf(const std::vector<TileImages>& variants, int32_t extrude) {
    return {variants.front().Wall.Width(), static_cast<int32_t>(variants.size()), extrude};
}

}  // namespace

void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row) {
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    const int32_t t = geometry.TileSize;
    // With 16-pixel tiles and an extrusion of 2 the pitch is 20: y = 21 gives kind 1, and 21 - 20
    // - 2 = -1 is clamped to tile row 0.
    const int32_t kind = y / geometry.Pitch();
    // The tile row this image row repeats: its own, or the nearest edge row in the frame.
    const int32_t tile_y = std::clamp(y - kind * geometry.Pitch() - extrude, 0, t - 1);
    for (const TileImages& tiles : variants) {
        const TColor* source = TileOf(tiles, static_cast<TileKind>(kind)).Row(tile_y);
        std::fill_n(row, extrude, source[0]);
        std::memcpy(row + extrude, source, static_cast<std::size_t>(t) * sizeof(TColor));
        std::fill_n(row + extrude + t, extrude, source[t - 1]);
        row += geometry.Pitch();
    }
}

QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette) {
    // Comes before GeometryOf, which reads the first variant; a zero width without extrusion would
    // also make the pitch 0, by which TilesetRow divides.
    if (variants.empty() || variants.front().Wall.Width() <= 0) return {};
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    return EncodePngRows(
        geometry.Width(), geometry.Height(),
        [&](int32_t y, TColor* scratch) {
            TilesetRow(variants, extrude, y, scratch);
            return scratch;
        },
        palette);
}

}  // namespace tessarine
