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

TilesetGeometry GeometryOf(const std::vector<TileImages>& variants, int32_t extrude) {
    return {variants.front().Wall.Width(), static_cast<int32_t>(variants.size()), extrude};
}

// One tile's row framed by copies of its edge pixels, `extrude` on each side.
TColor* FramedRow(const TColor* source, int32_t size, int32_t extrude, TColor* row) {
    std::fill_n(row, extrude, source[0]);
    std::memcpy(row + extrude, source, static_cast<std::size_t>(size) * sizeof(TColor));
    std::fill_n(row + extrude + size, extrude, source[size - 1]);
    return row + size + 2 * extrude;
}

}  // namespace

void TilesetRow(const std::vector<TileImages>& variants, int32_t extrude, int32_t y, TColor* row) {
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    const int32_t t = geometry.TileSize;
    const int32_t kind = y / geometry.Pitch();
    // The tile row this image row repeats: its own, or the nearest edge row in the frame.
    const int32_t tile_y = std::clamp(y - kind * geometry.Pitch() - extrude, 0, t - 1);
    for (const TileImages& tiles : variants) {
        row = FramedRow(TileOf(tiles, static_cast<TileKind>(kind)).Row(tile_y), t, extrude, row);
    }
}

void KitTilesetRow(const std::vector<KitImages>& kits, int32_t extrude, int32_t y, TColor* row,
                   TColor empty, std::span<const ShapeBlock> blocks,
                   const TerrainParameters& layout) {
    const int32_t t = kits.front().Floor.Width();
    const int32_t pitch = t + 2 * extrude;
    const int32_t image_row = y / pitch;
    const int32_t layout_row = image_row % kKitLayoutRows;
    const int32_t block_row = image_row / kKitLayoutRows;  // 0: the walls
    const int32_t tile_y = std::clamp(y - image_row * pitch - extrude, 0, t - 1);
    const auto variants = static_cast<int32_t>(kits.size());
    for (int32_t k = 0; k < variants; ++k) {
        const KitImages& kit = kits[static_cast<std::size_t>(k)];
        const int32_t block = block_row == 0 || blocks.empty()
                                  ? -1
                                  : TerrainBlockAt({k, block_row - 1}, layout, variants);
        for (int32_t column = 0; column < kKitLayoutColumns; ++column) {
            const int32_t index = layout_row * kKitLayoutColumns + column;
            const Bitmap* tile = nullptr;
            if (block_row == 0) {
                if (index <= kKitFloorIndex)
                    tile = index == kKitFloorIndex ? &kit.Floor
                                                   : &kit.Shapes[static_cast<std::size_t>(index)];
            } else if (block >= 0 && index < kBlobMaskCount) {
                tile = &blocks[static_cast<std::size_t>(block)][static_cast<std::size_t>(index)];
            }
            if (!tile) {
                std::fill_n(row, pitch, empty);
                row += pitch;
                continue;
            }
            row = FramedRow(tile->Row(tile_y), t, extrude, row);
        }
    }
}

void WriteKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                        std::span<const TColor> palette, TColor empty, ByteSink& out,
                        std::span<const ShapeBlock> blocks, const TerrainParameters& layout) {
    if (kits.empty() || kits.front().Floor.Width() <= 0) return;
    const auto variants = static_cast<int32_t>(kits.size());
    const int32_t pitch = kits.front().Floor.Width() + 2 * extrude;
    const int32_t rows =
        kKitLayoutRows * (1 + (blocks.empty() ? 0 : TerrainBlockRows(layout, variants)));
    // The cover's tiles let the floor through: the file keeps their alpha.
    WritePngRows(
        KitImageColumns(variants) * pitch, rows * pitch,
        [&](int32_t y, TColor* scratch) {
            KitTilesetRow(kits, extrude, y, scratch, empty, blocks, layout);
            return scratch;
        },
        palette, out, empty == kTransparentPixel || !blocks.empty());
}

QByteArray EncodeKitTilesetPng(const std::vector<KitImages>& kits, int32_t extrude,
                               std::span<const TColor> palette, TColor empty,
                               std::span<const ShapeBlock> blocks,
                               const TerrainParameters& layout) {
    return ContentBytes([&](ByteSink& out) {
        WriteKitTilesetPng(kits, extrude, palette, empty, out, blocks, layout);
    });
}

void WriteTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                     std::span<const TColor> palette, ByteSink& out) {
    if (variants.empty() || variants.front().Wall.Width() <= 0) return;
    const TilesetGeometry geometry = GeometryOf(variants, extrude);
    WritePngRows(
        geometry.Width(), geometry.Height(),
        [&](int32_t y, TColor* scratch) {
            TilesetRow(variants, extrude, y, scratch);
            return scratch;
        },
        palette, out);
}

QByteArray EncodeTilesetPng(const std::vector<TileImages>& variants, int32_t extrude,
                            std::span<const TColor> palette) {
    return ContentBytes([&](ByteSink& out) { WriteTilesetPng(variants, extrude, palette, out); });
}

}  // namespace tessarine
