/*
 * Builds the tileset image one pixel row at a time and hands the rows to the PNG writer, so the
 * whole picture is never held in memory. The classic layout and the kit layout each have a row
 * function that finds the tile row behind an image row and lets FramedRow append it for one tile
 * after another. The Write functions check their input, size the image through TilesetGeometry and
 * pass the row function as a callback; the Encode functions run them into a byte array.
 */
#include "export/tileset_image.h"

#include <algorithm>
#include <cstring>

#include "export/png_encoder.h"

namespace tessarine {

const char* TilesetLayoutSentence(Look look) {
    if (look == Look::Classic)
        return "Tileset.png: one row per kind (wall, wall-top, floor), one column per variant.";
    return "Tileset.png: one 7 x 7 block per variant, side by side, each the 47 wall shapes by "
           "ascending mask, row by row from the top left, then the floor, the last cell empty "
           "(as docs/kit_layout.png shows).";
}

namespace {

// Needs at least one variant, since the tile size is read from the first one's wall; NormalMap and
// TileLook keep their defaults, so the look is Classic.
TilesetGeometry GeometryOf(const std::vector<TileImages>& variants, int32_t extrude) {
    return {variants.front().Wall.Width(), static_cast<int32_t>(variants.size()), extrude};
}

// One tile's row framed by copies of its edge pixels, `extrude` on each side.
TColor* FramedRow(const TColor* source, int32_t size, int32_t extrude, TColor* row) {
    std::fill_n(row, extrude, source[0]);
    std::memcpy(row + extrude, source, static_cast<std::size_t>(size) * sizeof(TColor));
    std::fill_n(row + extrude + size, extrude, source[size - 1]);
    // Points just past the framed tile, where the next one starts, so callers chain the calls
    // across the image row.
    return row + size + 2 * extrude;
}

}  // namespace

void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row) {
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    const int32_t t = geometry.TileSize;
    // With 32-pixel tiles and extrude 2 the pitch is 36: y = 71 gives kind 1 and 71 - 36 - 2 = 33,
    // clamped to tile row 31, the bottom edge repeated in the frame.
    const int32_t kind = y / geometry.Pitch();
    // The tile row this image row repeats: its own, or the nearest edge row in the frame.
    const int32_t tile_y = std::clamp(y - kind * geometry.Pitch() - extrude, 0, t - 1);
    for (const TileImages& tiles : variants) {
        row = FramedRow(TileOf(tiles, static_cast<TileKind>(kind)).Row(tile_y), t, extrude, row);
    }
}

void KitTilesetRow(const std::vector<KitImages>& kits, int32_t extrude, int32_t y, TColor* row,
                   TColor empty) {
    const int32_t t = kits.front().Floor.Width();
    const int32_t pitch = t + 2 * extrude;
    const int32_t layout_row = y / pitch;
    const int32_t tile_y = std::clamp(y - layout_row * pitch - extrude, 0, t - 1);
    for (const KitImages& kit : kits) {
        for (int32_t column = 0; column < kKitLayoutColumns; ++column) {
            const int32_t index = layout_row * kKitLayoutColumns + column;
            // In the last layout row (6), column 5 is index 47, the floor, and column 6 is index
            // 48, the empty cell; its full pitch is filled so the next variant's block stays
            // aligned.
            if (index > kKitFloorIndex) {
                std::fill_n(row, pitch, empty);
                row += pitch;
                continue;
            }
            const Bitmap& tile =
                index == kKitFloorIndex ? kit.Floor : kit.Shapes[static_cast<std::size_t>(index)];
            row = FramedRow(tile.Row(tile_y), t, extrude, row);
        }
    }
}

void WriteKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                        std::span<const TColor> palette, TColor empty, ByteSink& out,
                        const WorkOptions& work) {
    // A width of 0 would give the clamp in KitTilesetRow an upper bound below its lower one;
    // nothing is written to `out` here.
    if (kits.empty() || kits.front().Floor.Width() <= 0) return;
    // Any look but Classic gives the same sizes, so this also serves top-down kits.
    const TilesetGeometry geometry{kits.front().Floor.Width(), static_cast<int32_t>(kits.size()),
                                   extrude, Look::ThreeQuarter};
    WritePngRows(
        geometry.Width(), geometry.Height(),
        [&](int32_t y, TColor* scratch) {
            KitTilesetRow(kits, extrude, y, scratch, empty);
            return scratch;
        },
        palette, out, empty == kTransparentPixel, work);
}

QByteArray EncodeKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                               std::span<const TColor> palette, TColor empty,
                               const WorkOptions& work) {
    return ContentBytes(
        [&](ByteSink& out) { WriteKitTilesetPng(kits, extrude, palette, empty, out, work); });
}

void WriteTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                     std::span<const TColor> palette, ByteSink& out, const WorkOptions& work) {
    if (variants.empty() || variants.front().Wall.Width() <= 0) return;
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    WritePngRows(
        geometry.Width(), geometry.Height(),
        [&](int32_t y, TColor* scratch) {
            TilesetRow(variants, extrude, y, scratch);
            return scratch;
        },
        palette, out, false, work);
}

QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette, const WorkOptions& work) {
    return ContentBytes(
        [&](ByteSink& out) { WriteTilesetPng(variants, extrude, palette, out, work); });
}

}  // namespace tessarine
