/*
 * Draws a square room of kit tiles into the preview, centred on the background. The room is first
 * a painting, then a grid of tile ids for the kit and, if wanted, a second one for the shadow.
 * Each id is turned back into an image, whose pixel rows are copied before the shadow's go on top.
 */
#include "map/kit_preview.h"

#include <algorithm>

#include "map/kit_map.h"
#include "render/room_preview.h"
#include "render/shadow_tiles.h"

namespace tessarine {

void ComposeKitPreview(int32_t tile_size, const KitImages& kit, uint8_t casters,
                       std::span<const TColor> palette, Bitmap& preview, TColor background) {
    // Filled before the checks below, so that each early return leaves a plain background.
    preview.Fill(background);
    const int64_t width = preview.Width(), height = preview.Height();
    const int64_t t = tile_size;
    if (t <= 0 || kit.Floor.Width() != t || kit.Floor.Height() != t) return;
    const int64_t n = RoomSide(width, t);
    if (n < 1) return;
    // The room and a 32 pixel margin on either side are centred together: width 384 and tile size
    // 48 give n = 6 and x0 = (384 - 288 - 64) / 2 + 32 = 48.
    const int64_t x0 = (width - n * t - 64) / 2 + 32;
    const int64_t y0 = (height - n * t - 64) / 2 + 32;
    const auto side = static_cast<int32_t>(n);
    const PaintedGrid room = PaintedRoom(side, side);
    const RoomMap tiles = UnscatteredKitTiles(room, 1);
    const bool shadowed = casters != 0 && !kit.Shadows.empty();
    const RoomMap shadows = shadowed ? KitShadowTiles(room, casters, 1) : RoomMap{};
    const auto shapes = static_cast<int32_t>(kit.Shadows.size());
    ShadowOverlay overlay(palette);
    for (int32_t row = 0; row < side; ++row) {
        for (int32_t column = 0; column < side; ++column) {
            const int32_t index = KitIndexOfTileId(tiles.At(column, row), 1);
            const Bitmap& tile = index == kKitFloorIndex || index < 0
                                     ? kit.Floor
                                     : kit.Shapes[static_cast<std::size_t>(index)];
            // Without a shadow the map has no cells and At checks no bounds, so it must not be
            // read then.
            const int32_t shape =
                shadowed ? KitShadowOfTileId(shadows.At(column, row), 1, shapes) : -1;
            const int64_t left = x0 + column * t;
            const int64_t visible = std::min<int64_t>(t, width - left);
            if (left < 0 || visible <= 0) continue;
            for (int32_t y = 0; y < tile_size; ++y) {
                const int64_t py = y0 + row * t + y;
                // n comes from the width alone, so in a lower preview the room's top and bottom
                // pixel rows are cut here.
                if (py < 0 || py >= height) continue;
                TColor* to = preview.Row(static_cast<int32_t>(py)) + left;
                std::copy(tile.Row(y), tile.Row(y) + visible, to);
                if (shape >= 0) {
                    overlay.Lay(kit.Shadows[static_cast<std::size_t>(shape)].Row(y),
                                static_cast<int32_t>(visible), to);
                }
            }
        }
    }
}

}  // namespace tessarine
