#include "export/godot_files.h"

#include <QCryptographicHash>
#include <iterator>
#include <string>
#include <vector>

#include "export/tiled_files.h"
#include "map/kit_map.h"
#include "map/kit_shapes.h"

namespace tessarine {

std::string GodotResourcePath(const TilesetGeometry& geometry, std::string_view file) {
    return (geometry.IsKit() ? std::string() : std::string("res://")) + std::string(file);
}

namespace {

// Godot 3's autotile bitmask bits (TileSet::BIND_*); an ignored bit is its bit shifted left
// by 16.
constexpr uint32_t kCenter = 16;
constexpr uint32_t kAllBits = 511;

// TileSet::TileMode and TileSet::BitmaskMode.
constexpr int kAutoTile = 1;
constexpr int kBitmask3x3Minimal = 1;

// A neighbour's bit in our masks (map/placement.h) and in Godot's. Godot's 3x3 minimal mode
// keeps a corner only with both sides beside it, as our masks do, so a mask reads bit for bit.
struct GodotBit {
    uint8_t Neighbour;
    uint32_t Bind;
    const char* Name;  // the TileSet constant, as the script names it
};
constexpr GodotBit kGodotBits[] = {
    {kNorthWest, 1, "BIND_TOPLEFT"},  {kNorth, 2, "BIND_TOP"},
    {kNorthEast, 4, "BIND_TOPRIGHT"}, {kWest, 8, "BIND_LEFT"},
    {kEast, 32, "BIND_RIGHT"},        {kSouthWest, 64, "BIND_BOTTOMLEFT"},
    {kSouth, 128, "BIND_BOTTOM"},     {kSouthEast, 256, "BIND_BOTTOMRIGHT"},
};

constexpr const GodotBit& GodotBitOf(uint8_t neighbour) {
    for (const GodotBit& bit : kGodotBits) {
        if (bit.Neighbour == neighbour) return bit;
    }
    throw "not a neighbour bit";  // a compile error where it is used in a constant
}

// A subtile that matches when exactly `set` of the bits `cared` are set, whatever the others.
constexpr uint32_t Pattern(uint32_t set, uint32_t cared) {
    // Bits in set should also be in cared, or a bit would be both required and ignored. For the
    // wall, set is 16 + 128 = 144 and cared is 208, so the ignored bits are 511 - 208 = 303 and
    // the result is (303 << 16) | 144 = 19857552.
    return set | ((kAllBits & ~cared) << 16);
}

// The placement rule (WallKindOf) as subtiles: the wall-top where the cell below is floor, the
// wall where the cell below is wall and the first lower corner is not. A bitmask cannot say
// "the cell below and that corner are walls, the other corner is not" beside those, so the
// script picks that case by the second corner.
constexpr uint32_t kBelow = GodotBitOf(kFaceBelowBit).Bind;
constexpr uint32_t kFirstCorner = GodotBitOf(kFaceCornerBits[0]).Bind;
constexpr uint32_t kWallBitmask = Pattern(kCenter | kBelow, kCenter | kBelow | kFirstCorner);
constexpr uint32_t kWallTopBitmask = Pattern(kCenter, kCenter | kBelow);
constexpr uint32_t kFloorBitmask = Pattern(kCenter, kCenter);
static_assert(std::size(kFaceCornerBits) == 2, "the script decides by the one corner left");

std::string Num(int64_t value) {
    return std::to_string(value);
}

std::string Vector2(int64_t x, int64_t y) {
    return "Vector2( " + Num(x) + ", " + Num(y) + " )";
}

std::string Rect2(int64_t x, int64_t y, int64_t width, int64_t height) {
    return "Rect2( " + Num(x) + ", " + Num(y) + ", " + Num(width) + ", " + Num(height) + " )";
}

// A subtile of an autotile: its coordinate within the autotile's region and its bitmask.
struct Subtile {
    int64_t Column;
    int64_t Row;
    uint32_t Bitmask;
};

// The region of an autotile in the image, in tiles.
struct CellRect {
    int32_t Column;
    int32_t Row;
    int32_t Columns;
    int32_t Rows;
};

// One autotile over `region` of the image; only the subtiles listed have a bitmask, so Godot
// never picks another cell of the region.
std::string AutotileLines(const TilesetGeometry& g, int32_t id, const char* name,
                          const CellRect& region, const std::vector<Subtile>& subtiles,
                          const Subtile& icon) {
    const std::string p = Num(id) + "/";
    const int64_t width = int64_t{region.Columns} * g.Pitch() - g.Spacing();
    const int64_t height = int64_t{region.Rows} * g.Pitch() - g.Spacing();
    std::string bitmasks;
    for (const Subtile& subtile : subtiles) {
        if (!bitmasks.empty()) bitmasks += ", ";
        bitmasks += Vector2(subtile.Column, subtile.Row) + ", " + Num(subtile.Bitmask);
    }
    std::string out;
    out += p + "name = \"" + name + "\"\n";
    out += p + "texture = ExtResource( 1 )\n";
    if (g.NormalMap) out += p + "normal_map = ExtResource( 3 )\n";
    out += p + "tex_offset = Vector2( 0, 0 )\n";
    out += p + "modulate = Color( 1, 1, 1, 1 )\n";
    out += p + "region = " +
           Rect2(g.Margin() + int64_t{region.Column} * g.Pitch(),
                 g.Margin() + int64_t{region.Row} * g.Pitch(), width, height) +
           "\n";
    out += p + "tile_mode = " + Num(kAutoTile) + "\n";
    out += p + "autotile/bitmask_mode = " + Num(kBitmask3x3Minimal) + "\n";
    out += p + "autotile/bitmask_flags = [ " + bitmasks + " ]\n";
    out += p + "autotile/icon_coordinate = " + Vector2(icon.Column, icon.Row) + "\n";
    out += p + "autotile/tile_size = " + Vector2(g.TileSize, g.TileSize) + "\n";
    out += p + "autotile/spacing = " + Num(g.Spacing()) + "\n";
    out += p + "autotile/occluder_map = [  ]\n";
    out += p + "autotile/navpoly_map = [  ]\n";
    out += p + "autotile/priority_map = [  ]\n";
    out += p + "autotile/z_index_map = [  ]\n";
    out += p + "occluder_offset = Vector2( 0, 0 )\n";
    out += p + "navigation_offset = Vector2( 0, 0 )\n";
    out += p + "shape_offset = Vector2( 0, 0 )\n";
    out += p + "shape_transform = Transform2D( 1, 0, 0, 1, 0, 0 )\n";
    return out;
}

// Every subtile listed gets the whole-tile square, as Godot's collision editor stores it.
std::string ShapeLines(int32_t id, const std::vector<Subtile>& solid) {
    const std::string p = Num(id) + "/";
    std::string shapes;
    for (const Subtile& subtile : solid) {
        if (!shapes.empty()) shapes += ", ";
        shapes += "{\n\"autotile_coord\": " + Vector2(subtile.Column, subtile.Row) +
                  ",\n\"one_way\": false,\n\"one_way_margin\": 1.0,\n"
                  "\"shape\": SubResource( 1 ),\n"
                  "\"shape_transform\": Transform2D( 1, 0, 0, 1, 0, 0 )\n}";
    }
    std::string out;
    if (!solid.empty()) out += p + "shape = SubResource( 1 )\n";
    out += p + "shape_one_way = false\n";
    out += p + "shape_one_way_margin = " + std::string(!solid.empty() ? "1.0" : "0.0") + "\n";
    out += p + "shapes = [ " + shapes + " ]\n";
    out += p + "z_index = 0\n";
    return out;
}

// The classic autotiles: `rows` rows of the image, every column a variant, row r of the
// autotile with bitmask row_bitmasks[r].
std::vector<Subtile> ClassicSubtiles(const TilesetGeometry& g, int32_t rows,
                                     const uint32_t* row_bitmasks) {
    std::vector<Subtile> subtiles;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < g.Columns; ++column)
            subtiles.push_back({column, row, row_bitmasks[row]});
    }
    return subtiles;
}

// A shape's bitmask: the cell itself and each neighbour bit of its mask, no bit ignored. Godot's
// minimal mode reduces the corners of the bitmask it computes as our masks are reduced, so a
// wall cell's bitmask equals exactly one of these.
uint32_t KitBitmask(uint8_t mask) {
    uint32_t bitmask = kCenter;
    for (const GodotBit& bit : kGodotBits) {
        if ((mask & bit.Neighbour) != 0) bitmask |= bit.Bind;
    }
    return bitmask;
}

// Where a kit tile lies in the image, as the subtile of an autotile over the whole image.
Subtile KitSubtile(int32_t index, int32_t variant, int32_t variants, uint32_t bitmask) {
    const int32_t id = KitTileId(index, variant, variants);
    const int32_t columns = KitImageColumns(variants);
    return {id % columns, id / columns, bitmask};
}

// Both kit autotiles cover the whole image, so a subtile's coordinate is its cell in the image
// and the empty cells, which hold no shape, have no bitmask.
CellRect KitRegion(const TilesetGeometry& g) {
    return {0, 0, g.ImageColumns(), g.ImageRows()};
}

// The kit's tiles, listed variant by variant, each variant's shapes in the layout's order.
std::vector<Subtile> KitShapeSubtiles(const TilesetGeometry& g) {
    std::vector<Subtile> subtiles;
    for (int32_t variant = 1; variant <= g.Columns; ++variant) {
        for (int32_t index = 0; index < kBlobMaskCount; ++index)
            subtiles.push_back(KitSubtile(index, variant, g.Columns, KitBitmask(KitMaskAt(index))));
    }
    return subtiles;
}

std::vector<Subtile> KitFloorSubtiles(const TilesetGeometry& g) {
    std::vector<Subtile> subtiles;
    for (int32_t variant = 1; variant <= g.Columns; ++variant)
        subtiles.push_back(KitSubtile(kKitFloorIndex, variant, g.Columns, kFloorBitmask));
    return subtiles;
}

std::string TilesetHead(const TilesetGeometry& geometry) {
    const int64_t size = geometry.TileSize;
    // One step per resource: the image, the script, the shape, the tileset; and the normals.
    std::string out = std::string("[gd_resource type=\"TileSet\" load_steps=") +
                      (geometry.NormalMap ? "5" : "4") + " format=2]\n\n";
    out += "[ext_resource path=\"" + GodotResourcePath(geometry, kTilesetImageSource) +
           "\" type=\"Texture\" id=1]\n";
    out += "[ext_resource path=\"" + GodotResourcePath(geometry, kGodotScriptSource) +
           "\" type=\"Script\" id=2]\n";
    if (geometry.NormalMap) {
        out += "[ext_resource path=\"" + GodotResourcePath(geometry, kNormalMapSource) +
               "\" type=\"Texture\" id=3]\n";
    }
    out += "\n";
    out += "[sub_resource type=\"ConvexPolygonShape2D\" id=1]\n";
    out += "points = PoolVector2Array( 0, 0, " + Num(size) + ", 0, " + Num(size) + ", " +
           Num(size) + ", 0, " + Num(size) + " )\n\n";
    out += "[resource]\n";
    out += "script = ExtResource( 2 )\n";
    return out;
}

QByteArray KitTilesetTres(const TilesetGeometry& geometry) {
    std::string out = TilesetHead(geometry);
    const std::vector<Subtile> shapes = KitShapeSubtiles(geometry);
    // The icon, shown where no subtile matches (never, with all 47 masks), is the full top.
    const Subtile icon = KitSubtile(KitIndexOf(255), 1, geometry.Columns, 0);
    out += AutotileLines(geometry, kGodotWallsTile, "Walls", KitRegion(geometry), shapes, icon);
    out += ShapeLines(kGodotWallsTile, shapes);
    const std::vector<Subtile> floors = KitFloorSubtiles(geometry);
    out += AutotileLines(geometry, kGodotFloorTile, "Floor", KitRegion(geometry), floors,
                         floors.front());
    out += ShapeLines(kGodotFloorTile, {});
    return QByteArray::fromStdString(out);
}

}  // namespace

QByteArray GodotTilesetTres(const TilesetGeometry& geometry) {
    if (geometry.IsKit()) return KitTilesetTres(geometry);
    std::string out = TilesetHead(geometry);
    const int32_t columns = geometry.Columns;
    const uint32_t wall_rows[] = {kWallBitmask, kWallTopBitmask};
    const std::vector<Subtile> walls = ClassicSubtiles(geometry, 2, wall_rows);
    out += AutotileLines(geometry, kGodotWallsTile, "Walls",
                         {0, static_cast<int32_t>(TileKind::Wall), columns, 2}, walls, {0, 1, 0});
    out += ShapeLines(kGodotWallsTile, walls);
    const uint32_t floor_rows[] = {kFloorBitmask};
    out += AutotileLines(geometry, kGodotFloorTile, "Floor",
                         {0, static_cast<int32_t>(TileKind::Floor), columns, 1},
                         ClassicSubtiles(geometry, 1, floor_rows), {0, 0, 0});
    out += ShapeLines(kGodotFloorTile, {});
    return QByteArray::fromStdString(out);
}

QByteArray GodotTilesetScript(const TilesetGeometry& geometry) {
    if (geometry.IsKit()) {
        return QByteArray(
            "tool\n"
            "extends TileSet\n"
            "\n"
            "# The terrain kit's walls as one autotile: the bitmasks of its subtiles are the 47\n"
            "# a wall cell can have, so Godot picks each cell's shape itself.\n"
            "\n"
            "const WALLS = 0\n"
            "const FLOOR = 1\n"
            "\n"
            "# Cells outside the map and empty cells count as wall.\n"
            "func _is_tile_bound(drawn_id, neighbor_id):\n"
            "\treturn drawn_id == WALLS and neighbor_id != FLOOR\n");
    }
    const std::string below = std::string("TileSet.") + GodotBitOf(kFaceBelowBit).Name;
    const std::string first = std::string("TileSet.") + GodotBitOf(kFaceCornerBits[0]).Name;
    const std::string second = std::string("TileSet.") + GodotBitOf(kFaceCornerBits[1]).Name;
    return QByteArray::fromStdString(
        "tool\n"
        "extends TileSet\n"
        "\n"
        "# Walls and wall-tops of one autotile, as Tessarine places them: a wall cell shows its\n"
        "# face when the cell below is no floor and a floor lies to its left or right or\n"
        "# diagonally below it; every other wall cell shows its top.\n"
        "\n"
        "const WALLS = 0\n"
        "const FLOOR = 1\n"
        "\n"
        "# Cells outside the map and empty cells count as wall.\n"
        "func _is_tile_bound(drawn_id, neighbor_id):\n"
        "\treturn drawn_id == WALLS and neighbor_id != FLOOR\n"
        "\n"
        "# The subtiles' bitmasks pick the wall where the lower left is floor and the wall-top\n"
        "# where the cell below is floor. A bitmask cannot say \"the cell below and both lower\n"
        "# corners are walls\" beside those, so that case, where the lower right decides, is\n"
        "# picked here, a variant at random as Godot picks among matching subtiles.\n"
        "func _forward_subtile_selection(autotile_id, bitmask, tilemap, tile_location):\n"
        "\tif autotile_id != WALLS:\n"
        "\t\treturn null\n"
        "\tif (bitmask & " +
        below + ") == 0 or (bitmask & " + first +
        ") == 0:\n"
        "\t\treturn null\n"
        "\tvar row = 1 if (bitmask & " +
        second +
        ") != 0 else 0\n"
        "\treturn Vector2(randi() % _variants(autotile_id), row)\n"
        "\n"
        "func _variants(id):\n"
        "\tvar spacing = autotile_get_spacing(id)\n"
        "\tvar step = autotile_get_size(id).x + spacing\n"
        "\treturn int((tile_get_region(id).size.x + spacing) / step)\n");
}

QByteArray GodotDungeonTscn(const TilesetGeometry& geometry, const RoomMap& tiles) {
    const int32_t image_columns = geometry.ImageColumns();
    std::string data;
    for (int32_t row = 0; row < tiles.Rows; ++row) {
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const int32_t id = tiles.At(column, row);
            int64_t tile = 0, coord_column = 0, coord_row = 0;
            if (geometry.IsKit()) {
                // The kit's autotiles cover the whole image: the coordinate is the tile's cell.
                const bool floor = KitIndexOfTileId(id, geometry.Columns) == kKitFloorIndex;
                tile = floor ? kGodotFloorTile : kGodotWallsTile;
                coord_column = id % image_columns;
                coord_row = id / image_columns;
            } else {
                const TileKind kind = KindOfTileId(id, geometry.Columns);
                tile = kind == TileKind::Floor ? kGodotFloorTile : kGodotWallsTile;
                coord_column = VariantOfTileId(id, geometry.Columns) - 1;
                coord_row = kind == TileKind::WallTop ? 1 : 0;
            }
            // TileMap format 1: the cell as (row << 16) | column, the tile id, the autotile
            // coordinate as (y << 16) | x.
            if (!data.empty()) data += ", ";
            data += Num((int64_t{row} << 16) | column) + ", " + Num(tile) + ", " +
                    Num((coord_row << 16) | coord_column);
        }
    }
    std::string out = "[gd_scene load_steps=2 format=2]\n\n";
    out += "[ext_resource path=\"" + GodotResourcePath(geometry, kGodotTilesetSource) +
           "\" type=\"TileSet\" id=1]\n\n";
    out += "[node name=\"Dungeon\" type=\"Node2D\"]\n\n";
    out += "[node name=\"Tiles\" type=\"TileMap\" parent=\".\"]\n";
    out += "tile_set = ExtResource( 1 )\n";
    out += "cell_size = " + Vector2(geometry.TileSize, geometry.TileSize) + "\n";
    out += "format = 1\n";
    out += "tile_data = PoolIntArray( " + data + " )\n";
    return QByteArray::fromStdString(out);
}

QByteArray GodotTextureImport() {
    // Godot names the imported file after the source's path and that path's MD5, so the
    // first import finds the name it would have chosen.
    const std::string source = "res://" + std::string(kTilesetImageSource);
    const std::string imported =
        "res://.import/" + std::string(kTilesetImageSource) + "-" +
        QCryptographicHash::hash(QByteArray::fromStdString(source), QCryptographicHash::Md5)
            .toHex()
            .toStdString() +
        ".stex";
    return QByteArray::fromStdString(
        "[remap]\n"
        "\n"
        "importer=\"texture\"\n"
        "type=\"StreamTexture\"\n"
        "path=\"" +
        imported +
        "\"\n"
        "metadata={\n"
        "\"vram_texture\": false\n"
        "}\n"
        "\n"
        "[deps]\n"
        "\n"
        "source_file=\"" +
        source +
        "\"\n"
        "dest_files=[ \"" +
        imported +
        "\" ]\n"
        "\n"
        "[params]\n"
        "\n"
        "compress/mode=0\n"
        "compress/lossy_quality=0.7\n"
        "compress/hdr_mode=0\n"
        "compress/bptc_ldr=0\n"
        "compress/normal_map=0\n"
        "flags/repeat=0\n"
        "flags/filter=false\n"
        "flags/mipmaps=false\n"
        "flags/anisotropic=false\n"
        "flags/srgb=2\n"
        "process/fix_alpha_border=true\n"
        "process/premult_alpha=false\n"
        "process/HDR_as_SRGB=false\n"
        "process/invert_color=false\n"
        "stream=false\n"
        "size_limit=0\n"
        "detect_3d=false\n"
        "svg/scale=1.0\n");
}

}  // namespace tessarine
