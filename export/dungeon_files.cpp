/*
 * Writes a placed dungeon as a JSON map and as a PNG picture. The two picture writers differ only
 * in how they find the image for a tile id: each passes such a lookup to a shared row callback,
 * which assembles one pixel row at a time for the PNG writer. The in-memory versions run the same
 * writers into a memory sink.
 */
#include "export/dungeon_files.h"

#include <algorithm>

#include "export/automap_files.h"
#include "export/png_encoder.h"
#include "export/tiled_files.h"

namespace tessarine {

QByteArray DungeonTmj(const TilesetGeometry& geometry, const PaintedGrid& painted,
                      const RoomMap& tiles) {
    // The layer list below holds a pointer to this local, so it has to live until MapJson returns.
    // Paint ids are numbered from their own first gid, which keeps them apart from the placed
    // tiles' ids.
    const RoomMap paint = PaintIds(painted);
    const int32_t paint_first_gid = PaintFirstGid(geometry);
    return MapJson(
        painted.Columns, painted.Rows, geometry.TileSize,
        {{kPaintedLayerName, &paint, paint_first_gid}, {kPlacedLayerName, &tiles, kFirstGid}},
        {TilesetJson(geometry, kFirstGid), PaintTilesetJson(geometry.TileSize, paint_first_gid)});
}

namespace {

// The placed map drawn tile by tile into `out`; tile(id) is the image of a tile id.
template <class TileOfId>
void WriteMapPng(const RoomMap& tiles, int32_t size, TileOfId&& tile,
                 std::span<const TColor> palette, ByteSink& out, const WorkOptions& work) {
    // Picture row y crosses a single row of cells: with 64 px tiles, y = 200 takes pixel row 8 of
    // the tiles in cell row 3. Exactly `size` pixels are copied per tile, so each image must be at
    // least that wide and high.
    const auto row = [&](int32_t y, TColor* scratch) -> const TColor* {
        const int32_t cell_row = y / size, tile_y = y % size;
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const TColor* source = tile(tiles.At(column, cell_row)).Row(tile_y);
            std::copy(source, source + size, scratch + static_cast<std::ptrdiff_t>(column) * size);
        }
        return scratch;
    };
    WritePngRows(tiles.Columns * size, tiles.Rows * size, row, palette, out, false, work);
}

}  // namespace

void WriteDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                     std::span<const TColor> palette, ByteSink& out, const WorkOptions& work) {
    // The list must not be empty, and the first wall's width sets the tile size for every variant.
    // The count goes into decoding because the same id can mean another tile when the number of
    // variants differs.
    const int32_t count = static_cast<int32_t>(variants.size());
    WriteMapPng(
        tiles, variants.front().Wall.Width(),
        [&](int32_t id) -> const Bitmap& {
            // Variants are numbered from 1, so variant 1 is element 0.
            const TileImages& variant =
                variants[static_cast<std::size_t>(VariantOfTileId(id, count) - 1)];
            return TileOf(variant, KindOfTileId(id, count));
        },
        palette, out, work);
}

void WriteKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                        std::span<const TColor> palette, ByteSink& out, const WorkOptions& work) {
    const int32_t count = static_cast<int32_t>(kits.size());
    WriteMapPng(
        tiles, kits.front().Floor.Width(),
        [&](int32_t id) -> const Bitmap& {
            const KitImages& kit =
                kits[static_cast<std::size_t>(KitVariantOfTileId(id, count) - 1)];
            // A negative index draws the floor instead of reaching before the first shape. The
            // variant was already looked up, so it must be in range even then.
            const int32_t index = KitIndexOfTileId(id, count);
            return index == kKitFloorIndex || index < 0
                       ? kit.Floor
                       : kit.Shapes[static_cast<std::size_t>(index)];
        },
        palette, out, work);
}

QByteArray EncodeDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                            std::span<const TColor> palette) {
    // The finished file is held whole here, and the work options stay at their defaults.
    MemorySink out;
    WriteDungeonPng(variants, tiles, palette, out);
    return out.Take();
}

QByteArray EncodeKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                               std::span<const TColor> palette) {
    MemorySink out;
    WriteKitDungeonPng(kits, tiles, palette, out);
    return out.Take();
}

}  // namespace tessarine
