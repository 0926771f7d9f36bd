#include "export/godot4_files.h"

#include <string>

#include "export/godot_files.h"
#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"
#include "map/tile_id.h"

namespace tessarine {

namespace {

// TileSet::TerrainMode, the Variant types of the custom data layers, and CanvasItem's
// TEXTURE_FILTER_NEAREST.
constexpr int kMatchCornersAndSides = 0;
constexpr int kVariantInt = 2;
constexpr int kVariantString = 4;
constexpr int kNearestFilter = 1;

// The peering bits of a square tile in mode "match corners and sides", in Godot's order
// (TileSet::CellNeighbor), with the neighbour of our masks each stands for.
struct PeeringBit {
    uint8_t Neighbour;
    const char* Name;
};
constexpr PeeringBit kPeeringBits[] = {
    {kEast, "right_side"},   {kSouthEast, "bottom_right_corner"},
    {kSouth, "bottom_side"}, {kSouthWest, "bottom_left_corner"},
    {kWest, "left_side"},    {kNorthWest, "top_left_corner"},
    {kNorth, "top_side"},    {kNorthEast, "top_right_corner"},
};

// The kinds "kind" holds, in TileKind's order and in KitKind's.
const char* const kClassicKinds[kTileKinds] = {"wall", "wall-top", "floor"};
const char* const kKitKinds[] = {"top", "face", "floor"};

constexpr char kWallColor[] = "Color(0.55, 0.38, 0.28, 1)";
constexpr char kFloorColor[] = "Color(0.42, 0.62, 0.42, 1)";

std::string Num(int64_t value) {
    return std::to_string(value);
}

std::string Vector2i(int64_t x, int64_t y) {
    return "Vector2i(" + Num(x) + ", " + Num(y) + ")";
}

std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// What the TileSet says of one tile of the image.
struct AtlasTile {
    bool Present = true;   // the empty cell of a kit block is no tile
    int32_t Terrain = -1;  // -1: none
    uint8_t WallBits = 0;  // with a terrain: the peering bits that are Wall, the others Floor
    bool Solid = false;
    const char* Kind = "";
    int32_t Mask = 0;
};

AtlasTile TileOfId(const TilesetGeometry& geometry, int32_t id) {
    if (!geometry.IsKit()) {
        const TileKind kind = KindOfTileId(id, geometry.Columns);
        AtlasTile tile{.Kind = kClassicKinds[static_cast<int>(kind)]};
        if (kind == TileKind::Floor) {
            tile.Terrain = kGodot4FloorTerrain;
        } else {
            tile.Solid = true;
        }
        return tile;
    }
    const int32_t index = KitIndexOfTileId(id, geometry.Columns);
    if (index < 0) return {.Present = false};
    if (index == kKitFloorIndex) {
        return {.Terrain = kGodot4FloorTerrain,
                .Kind = kKitKinds[static_cast<int>(KitKind::Floor)]};
    }
    const uint8_t mask = KitMaskAt(index);
    return {.Terrain = kGodot4WallTerrain,
            .WallBits = mask,
            .Solid = true,
            .Kind = kKitKinds[static_cast<int>(KitKindOf(mask, geometry.TileLook))],
            .Mask = mask};
}

// Half a tile's side, as Godot writes a number: "16", or "16.5" for an odd side.
std::string HalfOf(int64_t side, bool negative) {
    std::string half = Num(side / 2) + (side % 2 != 0 ? ".5" : "");
    return negative ? "-" + half : half;
}

// The whole tile as a polygon around its centre, where Godot puts a tile's origin.
std::string SquareAroundCentre(int64_t side) {
    const std::string lo = HalfOf(side, true);
    const std::string hi = HalfOf(side, false);
    return "PackedVector2Array(" + lo + ", " + lo + ", " + hi + ", " + lo + ", " + hi + ", " + hi +
           ", " + lo + ", " + hi + ")";
}

std::string TileLines(const TilesetGeometry& geometry, int32_t column, int32_t row,
                      const AtlasTile& tile) {
    const std::string p = Num(column) + ":" + Num(row) + "/0";
    std::string out = p + " = 0\n";
    if (tile.Terrain >= 0) {
        out += p + "/terrain_set = 0\n";
        out += p + "/terrain = " + Num(tile.Terrain) + "\n";
        for (const PeeringBit& bit : kPeeringBits) {
            const bool wall = (tile.WallBits & bit.Neighbour) != 0;
            out += p + "/terrains_peering_bit/" + bit.Name + " = " +
                   Num(wall ? kGodot4WallTerrain : kGodot4FloorTerrain) + "\n";
        }
    }
    out += p + "/probability = 1.0\n";
    if (tile.Solid) {
        out += p + "/physics_layer_0/polygon_0/points = " + SquareAroundCentre(geometry.TileSize) +
               "\n";
    }
    out += p + "/custom_data_0 = " + Quoted(tile.Kind) + "\n";
    // Godot leaves out a value equal to its type's default, as here.
    if (tile.Mask != 0) out += p + "/custom_data_1 = " + Num(tile.Mask) + "\n";
    return out;
}

// The atlas's texture, kept to this one place: the resources it needs, written before the
// atlas, and how the atlas names it.
struct AtlasTexture {
    std::string Resources;
    int32_t ResourceCount;
    std::string Reference;
};

// With the normal map the atlas's texture is a CanvasTexture, Tileset.png its diffuse
// texture and Tileset_n.png its normal texture, which Godot 4's 2D lights read.
AtlasTexture TilesetTexture(const TilesetGeometry& geometry) {
    const std::string image = "[ext_resource type=\"Texture2D\" path=\"" +
                              GodotResourcePath(geometry, kTilesetImageSource) +
                              "\" id=\"1_tileset\"]\n";
    if (!geometry.NormalMap) return {image + "\n", 1, "ExtResource(\"1_tileset\")"};
    return {image + "[ext_resource type=\"Texture2D\" path=\"" +
                GodotResourcePath(geometry, kNormalMapSource) + "\" id=\"2_normals\"]\n\n" +
                "[sub_resource type=\"CanvasTexture\" id=\"CanvasTexture_tileset\"]\n" +
                "diffuse_texture = ExtResource(\"1_tileset\")\n" +
                "normal_texture = ExtResource(\"2_normals\")\n\n",
            3, "SubResource(\"CanvasTexture_tileset\")"};
}

constexpr char kAtlasId[] = "TileSetAtlasSource_tileset";

}  // namespace

QByteArray Godot4TilesetTres(const TilesetGeometry& geometry) {
    const AtlasTexture texture = TilesetTexture(geometry);
    // The texture's resources, the atlas, and the TileSet itself.
    const int32_t load_steps = texture.ResourceCount + 2;
    std::string out =
        "[gd_resource type=\"TileSet\" load_steps=" + Num(load_steps) + " format=3]\n\n";
    out += texture.Resources;
    out += "[sub_resource type=\"TileSetAtlasSource\" id=\"" + std::string(kAtlasId) + "\"]\n";
    out += "texture = " + texture.Reference + "\n";
    out += "margins = " + Vector2i(geometry.Margin(), geometry.Margin()) + "\n";
    out += "separation = " + Vector2i(geometry.Spacing(), geometry.Spacing()) + "\n";
    out += "texture_region_size = " + Vector2i(geometry.TileSize, geometry.TileSize) + "\n";
    const int32_t columns = geometry.ImageColumns();
    for (int32_t id = 0; id < geometry.TileCount(); ++id) {
        const AtlasTile tile = TileOfId(geometry, id);
        if (tile.Present) out += TileLines(geometry, id % columns, id / columns, tile);
    }
    out += "\n[resource]\n";
    out += "tile_size = " + Vector2i(geometry.TileSize, geometry.TileSize) + "\n";
    out += "physics_layer_0/collision_layer = 1\n";
    out += "terrain_set_0/mode = " + Num(kMatchCornersAndSides) + "\n";
    out += "terrain_set_0/terrain_" + Num(kGodot4WallTerrain) + "/name = \"Wall\"\n";
    out += "terrain_set_0/terrain_" + Num(kGodot4WallTerrain) + "/color = " + kWallColor + "\n";
    out += "terrain_set_0/terrain_" + Num(kGodot4FloorTerrain) + "/name = \"Floor\"\n";
    out += "terrain_set_0/terrain_" + Num(kGodot4FloorTerrain) + "/color = " + kFloorColor + "\n";
    out += "custom_data_layer_0/name = \"kind\"\n";
    out += "custom_data_layer_0/type = " + Num(kVariantString) + "\n";
    out += "custom_data_layer_1/name = \"mask\"\n";
    out += "custom_data_layer_1/type = " + Num(kVariantInt) + "\n";
    out += "sources/" + Num(kGodot4AtlasSource) + " = SubResource(\"" + kAtlasId + "\")\n";
    return QByteArray::fromStdString(out);
}

QByteArray Godot4MapTscn(const TilesetGeometry& geometry, const RoomMap& tiles,
                         const char* root_name) {
    // TileMapLayer's tile_map_data: format 0 as a little-endian uint16, then per cell six
    // little-endian 16-bit fields: x, y (signed), source, atlas x, atlas y, alternative.
    std::string data;
    data.reserve(static_cast<std::size_t>(tiles.Columns) * tiles.Rows * 12 * 4 + 8);
    const auto add16 = [&data](int64_t value) {
        const auto bits = static_cast<uint16_t>(value);
        data += Num(bits & 0xff) + ", " + Num(bits >> 8) + ", ";
    };
    add16(0);
    const int32_t columns = geometry.ImageColumns();
    for (int32_t row = 0; row < tiles.Rows; ++row) {
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const int32_t id = tiles.At(column, row);
            add16(column);
            add16(row);
            add16(kGodot4AtlasSource);
            add16(id % columns);
            add16(id / columns);
            add16(0);
        }
    }
    data.resize(data.size() - 2);  // the last ", "

    std::string out = "[gd_scene load_steps=2 format=3]\n\n";
    out += "[ext_resource type=\"TileSet\" path=\"" +
           GodotResourcePath(geometry, kGodot4TilesetSource) + "\" id=\"1_tileset\"]\n\n";
    out += "[node name=\"" + std::string(root_name) + "\" type=\"Node2D\"]\n\n";
    out += "[node name=\"Tiles\" type=\"TileMapLayer\" parent=\".\"]\n";
    out += "texture_filter = " + Num(kNearestFilter) + "\n";
    out += "tile_map_data = PackedByteArray(" + data + ")\n";
    out += "tile_set = ExtResource(\"1_tileset\")\n";
    return QByteArray::fromStdString(out);
}

}  // namespace tessarine
