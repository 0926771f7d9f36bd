#include "export/dungeon_files.h"

#include <algorithm>

#include "export/automap_files.h"
#include "export/png_encoder.h"
#include "export/tiled_files.h"
#include "map/terrain_layout.h"
#include "map/terrain_placement.h"

namespace tessarine {

QByteArray DungeonTmj(const TilesetGeometry& geometry, const PaintedGrid& painted,
                      const RoomMap& tiles) {
    const RoomMap paint = PaintIds(painted, PaintKindsOf(geometry));
    const int32_t paint_first_gid = PaintFirstGid(geometry);
    std::vector<JsonTileLayer> layers = {{kPaintedLayerName, &paint, paint_first_gid},
                                         {kPlacedLayerName, &tiles, kFirstGid}};
    // The kinds' layers as Dungeon.tmx has them, their cells global ids (0: none).
    std::vector<RoomMap> kinds;
    kinds.reserve(kKindLayers.size());
    for (const KindLayerInfo& info : kKindLayers) {
        if (!geometry.HasTerrain()) break;
        RoomMap& gids = kinds.emplace_back(RoomMap{painted.Columns, painted.Rows, {}});
        for (const int32_t id :
             KindLayerIds(painted, info.Layer, geometry.Columns, geometry.TerrainLayout()))
            gids.Cells.push_back(id < 0 ? 0 : kFirstGid + id);
        layers.push_back({info.Name, &gids, 0});
    }
    return MapJson(painted.Columns, painted.Rows, geometry.TileSize, layers,
                   {TilesetJson(geometry, kFirstGid),
                    PaintTilesetJson(geometry.TileSize, paint_first_gid, PaintKindsOf(geometry))});
}

namespace {

// The placed map drawn tile by tile into `out`; tile(id) is the image of a tile id.
template <class TileOfId>
void WriteMapPng(const RoomMap& tiles, int32_t size, TileOfId&& tile,
                 std::span<const TColor> palette, ByteSink& out) {
    const auto row = [&](int32_t y, TColor* scratch) -> const TColor* {
        const int32_t cell_row = y / size, tile_y = y % size;
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const TColor* source = tile(tiles.At(column, cell_row)).Row(tile_y);
            std::copy(source, source + size, scratch + static_cast<std::ptrdiff_t>(column) * size);
        }
        return scratch;
    };
    WritePngRows(tiles.Columns * size, tiles.Rows * size, row, palette, out);
}

}  // namespace

void WriteDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                     std::span<const TColor> palette, ByteSink& out) {
    const int32_t count = static_cast<int32_t>(variants.size());
    WriteMapPng(
        tiles, variants.front().Wall.Width(),
        [&](int32_t id) -> const Bitmap& {
            const TileImages& variant =
                variants[static_cast<std::size_t>(VariantOfTileId(id, count) - 1)];
            return TileOf(variant, KindOfTileId(id, count));
        },
        palette, out);
}

namespace {

// A product of two bytes over 255, rounded as Qt's painter rounds it, so the picture is the
// very one Tiled's renderer draws from the layers.
int ByteProduct(int x, int a) {
    const int t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// `above` over an opaque `below` by its alpha, as a painter composes a tile with alpha over
// another: the premultiplied colour plus what of the colour below shows through.
TColor Over(TColor below, TColor above) {
    const int alpha = AlphaOf(above);
    if (alpha == 255) return above & 0xFFFFFFu;
    if (alpha == 0) return below;
    const auto mix = [alpha](int b, int a) {
        return ByteProduct(a, alpha) + ByteProduct(b, 255 - alpha);
    };
    return MakeColor(mix(GetRed(below), GetRed(above)), mix(GetGreen(below), GetGreen(above)),
                     mix(GetBlue(below), GetBlue(above)));
}

}  // namespace

void WriteKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                        const KindsOver& kinds, std::span<const TColor> palette, ByteSink& out) {
    const auto variants = static_cast<int32_t>(kits.size());
    const int32_t size = kits.front().Floor.Width();
    // Each kinds' layer as the block and shape of every cell (-1: none), in layer order.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> layers;
    for (const KindLayerInfo& info : kKindLayers) {
        std::vector<std::pair<int32_t, int32_t>>& cells = layers.emplace_back();
        for (const int32_t id : KindLayerIds(*kinds.Painted, info.Layer, variants, kinds.Layout)) {
            const TerrainTileAt at = TerrainTileOfId(id, variants, kinds.Layout);
            cells.emplace_back(at.Found ? TerrainBlockOf(at.Kind, at.Frame, kinds.Layout) : -1,
                               at.Index);
        }
    }
    const auto row = [&](int32_t y, TColor* scratch) -> const TColor* {
        const int32_t cell_row = y / size, tile_y = y % size;
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const int32_t id = tiles.At(column, cell_row);
            const KitImages& kit =
                kits[static_cast<std::size_t>(KitVariantOfTileId(id, variants) - 1)];
            const int32_t index = KitIndexOfTileId(id, variants);
            const Bitmap& tile = index == kKitFloorIndex || index < 0
                                     ? kit.Floor
                                     : kit.Shapes[static_cast<std::size_t>(index)];
            TColor* to = scratch + static_cast<std::ptrdiff_t>(column) * size;
            std::copy(tile.Row(tile_y), tile.Row(tile_y) + size, to);
            const std::size_t cell = CellIndex(tiles.Columns, column, cell_row);
            for (const auto& layer : layers) {
                const auto [block, shape] = layer[cell];
                if (block < 0) continue;
                const TColor* above = (*kinds.Blocks)[static_cast<std::size_t>(block)]
                                                     [static_cast<std::size_t>(shape)]
                                                         .Row(tile_y);
                for (int32_t x = 0; x < size; ++x)
                    to[x] = Over(to[x], above[x]);
            }
        }
        return scratch;
    };
    WritePngRows(tiles.Columns * size, tiles.Rows * size, row, palette, out);
}

void WriteKitDungeonPng(const std::vector<KitImages>& kits, const RoomMap& tiles,
                        std::span<const TColor> palette, ByteSink& out) {
    const int32_t count = static_cast<int32_t>(kits.size());
    WriteMapPng(
        tiles, kits.front().Floor.Width(),
        [&](int32_t id) -> const Bitmap& {
            const KitImages& kit =
                kits[static_cast<std::size_t>(KitVariantOfTileId(id, count) - 1)];
            const int32_t index = KitIndexOfTileId(id, count);
            return index == kKitFloorIndex || index < 0
                       ? kit.Floor
                       : kit.Shapes[static_cast<std::size_t>(index)];
        },
        palette, out);
}

QByteArray EncodeDungeonPng(const std::vector<TileImages>& variants, const RoomMap& tiles,
                            std::span<const TColor> palette) {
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
