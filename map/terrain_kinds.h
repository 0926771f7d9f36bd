#pragma once

// The kinds a painting's cell can be, written once: wall and floor, the lowered kinds a wall
// cannot stand in (water, lava, chasm) and the ground cover drawn over the floor (grass,
// sand). Every format that paints or reads a painting (Paint.tsx and its tile types, LDtk's
// IntGrid values, the map window) and every layer a kind is placed on take them from here.
//
// A kit tileset offers every kind; the classic tiles know only wall and floor, so their
// painting offers those two and places every other kind as floor.
//
// Each kind other than wall and floor is a blob set of its own, placed from the mask of its
// neighbours of the same kind (map/terrain_placement.h). Outside the map counts as wall for
// a painting (PaintedGrid::At) and as the same kind for a kind's own mask: a pool or a river
// reaching the map's edge runs on past it, and Tiled's OverflowBorder, which reads an outside
// cell as its nearest edge cell, reads it the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "map/placement.h"
#include "model/color.h"

namespace tessarine {

// The layers a map is drawn in, bottom to top; each kind lies on one of them.
enum class TerrainLayer : uint8_t { Ground, Liquids, Cover, Walls };

struct PaintKindInfo {
    PaintedCell Cell;
    // The kind's identifier: LDtk's IntGrid value name, and "paint-" + Name Paint.tsx's type.
    const char* Name;
    const char* PaintType;
    // The IntGrid value; wall and floor keep theirs, the others follow in this order.
    int32_t LdtkValue;
    // The paint tile's fill and frame (a painted cell stands apart from its neighbours).
    TColor PaintFill;
    TColor PaintFrame;
    TerrainLayer Layer;
    // A lowered kind shows the floor's edge dropping into it on its north side.
    bool Lowered;
    // Water and lava move; their tiles come in frames.
    bool Animated;
    // A cell a walker cannot enter: a game reads it for collision, apart from walls.
    bool Solid;
};

// In paint tile order: a kind's place here is its tile id in Paint.tsx.
inline constexpr std::array<PaintKindInfo, 7> kPaintKinds{{
    {PaintedCell::Wall, "wall", "paint-wall", 1, MakeColor(72, 70, 78), MakeColor(40, 38, 44),
     TerrainLayer::Walls, false, false, true},
    {PaintedCell::Floor, "floor", "paint-floor", 2, MakeColor(214, 204, 170),
     MakeColor(176, 164, 128), TerrainLayer::Ground, false, false, false},
    {PaintedCell::Water, "water", "paint-water", 3, MakeColor(58, 112, 186), MakeColor(30, 66, 120),
     TerrainLayer::Liquids, true, true, true},
    {PaintedCell::Lava, "lava", "paint-lava", 4, MakeColor(232, 96, 28), MakeColor(140, 40, 12),
     TerrainLayer::Liquids, true, true, true},
    {PaintedCell::Chasm, "chasm", "paint-chasm", 5, MakeColor(24, 20, 30), MakeColor(90, 84, 96),
     TerrainLayer::Liquids, true, false, true},
    {PaintedCell::Grass, "grass", "paint-grass", 6, MakeColor(96, 160, 64), MakeColor(56, 104, 36),
     TerrainLayer::Cover, false, false, false},
    {PaintedCell::Sand, "sand", "paint-sand", 7, MakeColor(226, 202, 132), MakeColor(180, 150, 82),
     TerrainLayer::Cover, false, false, false},
}};
inline constexpr int32_t kPaintKindCount = static_cast<int32_t>(kPaintKinds.size());
// The classic tiles paint the first two kinds only.
inline constexpr int32_t kClassicPaintKindCount = 2;

constexpr bool PaintKindTableInOrder() {
    for (int32_t i = 0; i < kPaintKindCount; ++i) {
        const PaintKindInfo& kind = kPaintKinds[static_cast<std::size_t>(i)];
        if (static_cast<int32_t>(kind.Cell) != i || kind.LdtkValue != i + 1) return false;
    }
    return true;
}
static_assert(PaintKindTableInOrder(),
              "a kind's row is its PaintedCell, its paint tile id, and its IntGrid value - 1");

// How many kinds a tileset offers: every one with the kit, wall and floor with the classic
// tiles.
constexpr int32_t PaintKindsOffered(bool kit) {
    return kit ? kPaintKindCount : kClassicPaintKindCount;
}

constexpr const PaintKindInfo& PaintKindOf(PaintedCell cell) {
    return kPaintKinds[static_cast<std::size_t>(cell)];
}

// The layers the kinds beyond wall and floor are placed on, by name, as every map format names
// them; the walls and the floor under every other kind keep the walls' layer, below them.
struct KindLayerInfo {
    TerrainLayer Layer;
    const char* Name;
};
inline constexpr std::array<KindLayerInfo, 2> kKindLayers{{
    {TerrainLayer::Liquids, "Water"},
    {TerrainLayer::Cover, "Cover"},
}};

// The kinds other than wall and floor, each a blob set of its own.
constexpr bool IsTerrainKind(PaintedCell cell) {
    return cell != PaintedCell::Wall && cell != PaintedCell::Floor;
}

// A painting's value read from a file: the kind of that paint type ("paint-water"), IntGrid
// value or name among the `offered` first kinds, or nothing.
std::optional<PaintedCell> PaintedCellOfType(std::string_view type, int32_t offered);
std::optional<PaintedCell> PaintedCellOfLdtkValue(int32_t value, int32_t offered);
std::optional<PaintedCell> PaintedCellOfName(std::string_view name, int32_t offered);

// The one line that refuses a value no kind has: what was found, and what the kit knows.
std::string UnknownPaintMessage(std::string_view value, int32_t offered);

}  // namespace tessarine
