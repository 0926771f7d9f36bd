#pragma once

// The layers of a map, bottom to top, in one order in every format, so a level designer can
// hide or replace one: the placed tiles (the ground and the walls share one layer, as a cell
// holds one or the other; each format keeps its own name for it), then the walls' shadow. A
// new kind of cell adds its row where it lies: liquids and chasms above the ground, cover above
// them, both below the shadow; the formats write the layers a map has in this order.

#include <array>
#include <vector>

#include "map/room_map.h"
#include "map/shadow_shapes.h"

namespace tessarine {

enum class MapLayer : uint8_t { Placed, Shadows };

struct MapLayerInfo {
    MapLayer Layer;
    const char* Name;  // null for the placed tiles, named by each format
};

inline constexpr std::array<MapLayerInfo, 2> kMapLayers{{
    {MapLayer::Placed, nullptr},
    {MapLayer::Shadows, kShadowLayerName},
}};

// One layer of a map: which it is, its name (kMapLayers'; `placed_name` for the placed tiles)
// and its cells, tile ids of the tileset, -1 for an empty cell.
struct LayerCells {
    MapLayer Layer;
    const char* Name;
    const RoomMap* Cells;
};

// The layers a map has, in kMapLayers' order: the placed tiles, and the shadow when given.
inline std::vector<LayerCells> MapLayersOf(const char* placed_name, const RoomMap& placed,
                                           const RoomMap* shadows) {
    std::vector<LayerCells> layers;
    for (const MapLayerInfo& info : kMapLayers) {
        const RoomMap* cells = info.Layer == MapLayer::Placed ? &placed : shadows;
        if (cells != nullptr)
            layers.push_back({info.Layer, info.Name ? info.Name : placed_name, cells});
    }
    return layers;
}

}  // namespace tessarine
