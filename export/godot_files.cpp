/*
 * Writes Godot 3 text resources by joining strings: a TileSet with one autotile for walls and one
 * for the floor, the script that completes its choice of subtiles, and a scene whose TileMap
 * stores an already placed dungeon. The three depend on the same layout: a subtile's column is its
 * variant, and in the walls autotile row 0 is the wall and row 1 the wall-top. A change to that
 * layout or to the two tile ids must be made in the resource, the script and the scene together.
 */
#include "export/godot_files.h"

#include <string>

#include "export/tiled_files.h"

namespace tessarine {

namespace {

// Godot 3's autotile bitmask bits (TileSet::BIND_*); an ignored bit is its bit shifted left
// by 16.
constexpr uint32_t kTopLeft = 1;
constexpr uint32_t kTop = 2;
constexpr uint32_t kTopRight = 4;
constexpr uint32_t kLeft = 8;
constexpr uint32_t kCenter = 16;
constexpr uint32_t kRight = 32;
constexpr uint32_t kBottomLeft = 64;
constexpr uint32_t kBottom = 128;
constexpr uint32_t kBottomRight = 256;
constexpr uint32_t kAllBits = 511;

// TileSet::TileMode and TileSet::BitmaskMode.
constexpr int kAutoTile = 1;
constexpr int kBitmask3x3Minimal = 1;

// Pattern inverts its mask within kAllBits, so a bit missing from that constant would never be
// marked as ignored.
static_assert((kTopLeft | kTop | kTopRight | kLeft | kCenter | kRight | kBottomLeft | kBottom |
               kBottomRight) == kAllBits);

// A subtile that matches when exactly `set` of the bits `cared` are set, whatever the others.
constexpr uint32_t Pattern(uint32_t set, uint32_t cared) {
    // Bits in set should also be in cared, or a bit would be both required and ignored. For the
    // wall, set is 16 + 128 = 144 and cared is 208, so the ignored bits are 511 - 208 = 303 and
    // the result is (303 << 16) | 144 = 19857552.
    return set | ((kAllBits & ~cared) << 16);
}

// A wall: the cell below counts as wall and the lower left does not (a floor beside or below
// it on the left). A wall-top: the cell below is floor. The script picks the rest.
constexpr uint32_t kWallBitmask = Pattern(kCenter | kBottom, kCenter | kBottom | kBottomLeft);
// The wall needs the bottom bit set and this one needs it clear, so no neighbourhood matches both
// masks. With bottom and bottom left both set neither matches, and the script decides.
constexpr uint32_t kWallTopBitmask = Pattern(kCenter, kCenter | kBottom);
constexpr uint32_t kFloorBitmask = Pattern(kCenter, kCenter);

std::string Num(int64_t value) {
    return std::to_string(value);
}

std::string Vector2(int64_t x, int64_t y) {
    return "Vector2( " + Num(x) + ", " + Num(y) + " )";
}

std::string Rect2(int64_t x, int64_t y, int64_t width, int64_t height) {
    return "Rect2( " + Num(x) + ", " + Num(y) + ", " + Num(width) + ", " + Num(height) + " )";
}

// One autotile over `rows` rows of the image from row `first_row`, every column a variant.
std::string AutotileLines(const TilesetGeometry& g, int32_t id, const char* name, int32_t first_row,
                          int32_t rows, const uint32_t* row_bitmasks, int32_t icon_row) {
    const std::string p = Num(id) + "/";
    // The last tile has no spacing after it, so one spacing comes off. With 4 columns, a pitch of
    // 66 and a spacing of 2 the width is 262, and the script's _variants recovers the count as
    // (262 + 2) / 66 = 4.
    const int64_t width = int64_t{g.Columns} * g.Pitch() - g.Spacing();
    const int64_t height = int64_t{rows} * g.Pitch() - g.Spacing();
    std::string bitmasks;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < g.Columns; ++column) {
            if (!bitmasks.empty()) bitmasks += ", ";
            // The list is flat, a coordinate followed by its mask. Each variant in a row gets the
            // same mask, which leaves Godot free to choose among them. row_bitmasks must hold at
            // least `rows` entries.
            bitmasks += Vector2(column, row) + ", " + Num(row_bitmasks[row]);
        }
    }
    std::string out;
    out += p + "name = \"" + name + "\"\n";
    out += p + "texture = ExtResource( 1 )\n";
    out += p + "tex_offset = Vector2( 0, 0 )\n";
    out += p + "modulate = Color( 1, 1, 1, 1 )\n";
    // The region starts at the autotile's first image row, so subtile coordinates count from 0
    // inside it, whichever row of the image that is.
    out += p + "region = " +
           Rect2(g.Margin(), g.Margin() + int64_t{first_row} * g.Pitch(), width, height) + "\n";
    out += p + "tile_mode = " + Num(kAutoTile) + "\n";
    out += p + "autotile/bitmask_mode = " + Num(kBitmask3x3Minimal) + "\n";
    out += p + "autotile/bitmask_flags = [ " + bitmasks + " ]\n";
    out += p + "autotile/icon_coordinate = " + Vector2(0, icon_row) + "\n";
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

// Every subtile of the rows gets the whole-tile square, as Godot's collision editor stores it.
std::string ShapeLines(const TilesetGeometry& g, int32_t id, int32_t rows) {
    // Passing 0 rows makes a tile without collision: the loops add no shapes, the line naming a
    // default shape is dropped and the margin becomes 0.0.
    const std::string p = Num(id) + "/";
    std::string shapes;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < g.Columns; ++column) {
            if (!shapes.empty()) shapes += ", ";
            // SubResource( 1 ) is the square that GodotTilesetTres declares, so these lines are
            // only valid in a file with that sub-resource.
            shapes += "{\n\"autotile_coord\": " + Vector2(column, row) +
                      ",\n\"one_way\": false,\n\"one_way_margin\": 1.0,\n"
                      "\"shape\": SubResource( 1 ),\n"
                      "\"shape_transform\": Transform2D( 1, 0, 0, 1, 0, 0 )\n}";
        }
    }
    std::string out;
    if (rows > 0) out += p + "shape = SubResource( 1 )\n";
    out += p + "shape_one_way = false\n";
    out += p + "shape_one_way_margin = " + std::string(rows > 0 ? "1.0" : "0.0") + "\n";
    out += p + "shapes = [ " + shapes + " ]\n";
    out += p + "z_index = 0\n";
    return out;
}

}  // namespace

QByteArray GodotTilesetTres(const TilesetGeometry& geometry) {
    const int64_t size = geometry.TileSize;
    // load_steps counts the texture, the script, the polygon and the TileSet itself, so it changes
    // when a resource is added or removed.
    std::string out = "[gd_resource type=\"TileSet\" load_steps=4 format=2]\n\n";
    out += "[ext_resource path=\"res://" + std::string(kTilesetImageSource) +
           "\" type=\"Texture\" id=1]\n";
    out += "[ext_resource path=\"res://" + std::string(kGodotScriptSource) +
           "\" type=\"Script\" id=2]\n\n";
    out += "[sub_resource type=\"ConvexPolygonShape2D\" id=1]\n";
    // The four corners go round the tile in order, from (0, 0) to (size, 0), (size, size) and (0,
    // size); a crossed order would not describe a convex shape.
    out += "points = PoolVector2Array( 0, 0, " + Num(size) + ", 0, " + Num(size) + ", " +
           Num(size) + ", 0, " + Num(size) + " )\n\n";
    out += "[resource]\n";
    out += "script = ExtResource( 2 )\n";
    // The values of TileKind serve as image rows here. The walls autotile spans two rows from
    // TileKind::Wall, so the wall-top row must come directly after the wall row, in the order of
    // these masks.
    const uint32_t wall_rows[] = {kWallBitmask, kWallTopBitmask};
    out += AutotileLines(geometry, kGodotWallsTile, "Walls", static_cast<int32_t>(TileKind::Wall),
                         2, wall_rows, 1);
    out += ShapeLines(geometry, kGodotWallsTile, 2);
    const uint32_t floor_rows[] = {kFloorBitmask};
    out += AutotileLines(geometry, kGodotFloorTile, "Floor", static_cast<int32_t>(TileKind::Floor),
                         1, floor_rows, 0);
    // The floor gets no collision shape, so bodies can move over it.
    out += ShapeLines(geometry, kGodotFloorTile, 0);
    return QByteArray::fromStdString(out);
}

QByteArray GodotTilesetScript() {
    // WALLS and FLOOR are written out as 0 and 1 and must equal kGodotWallsTile and
    // kGodotFloorTile. Returning null leaves the choice to Godot's bitmasks. With bottom and
    // bottom left set, a set bottom right bit gives row 1, the wall-top, and a clear one gives row
    // 0, the wall. The variant count is read from the tile's region, so the text is the same for
    // every export. The \t escapes are GDScript's indentation and carry meaning.
    return QByteArrayLiteral(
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
        "\tif (bitmask & TileSet.BIND_BOTTOM) == 0 or (bitmask & TileSet.BIND_BOTTOMLEFT) == 0:\n"
        "\t\treturn null\n"
        "\tvar row = 1 if (bitmask & TileSet.BIND_BOTTOMRIGHT) != 0 else 0\n"
        "\treturn Vector2(randi() % _variants(autotile_id), row)\n"
        "\n"
        "func _variants(id):\n"
        "\tvar spacing = autotile_get_spacing(id)\n"
        "\tvar step = autotile_get_size(id).x + spacing\n"
        "\treturn int((tile_get_region(id).size.x + spacing) / step)\n");
}

QByteArray GodotDungeonTscn(const TilesetGeometry& geometry, const RoomMap& tiles) {
    std::string data;
    for (int32_t row = 0; row < tiles.Rows; ++row) {
        for (int32_t column = 0; column < tiles.Columns; ++column) {
            const int32_t id = tiles.At(column, row);
            // geometry.Columns is the number of variants, and it must be the number the ids were
            // made with, or both kind and variant decode wrongly.
            const TileKind kind = KindOfTileId(id, geometry.Columns);
            const int64_t variant = VariantOfTileId(id, geometry.Columns) - 1;
            // Wall and wall-top share one autotile and differ only in the subtile row, so both map
            // to the walls tile.
            const int64_t tile = kind == TileKind::Floor ? kGodotFloorTile : kGodotWallsTile;
            const int64_t coord_row = kind == TileKind::WallTop ? 1 : 0;
            // TileMap format 1: the cell as (row << 16) | column, the tile id, the autotile
            // coordinate as (y << 16) | x.
            if (!data.empty()) data += ", ";
            // Three numbers per cell. Column 5 of row 2 is (2 << 16) | 5 = 131077, and a wall-top
            // of variant 3 has the coordinate (1 << 16) | 2 = 65538. The column and the variant
            // must stay below 65536, or they would spill into the upper half.
            data += Num((int64_t{row} << 16) | column) + ", " + Num(tile) + ", " +
                    Num((coord_row << 16) | variant);
        }
    }
    // Two load steps: the TileSet and the scene itself.
    std::string out = "[gd_scene load_steps=2 format=2]\n\n";
    out += "[ext_resource path=\"res://" + std::string(kGodotTilesetSource) +
           "\" type=\"TileSet\" id=1]\n\n";
    out += "[node name=\"Dungeon\" type=\"Node2D\"]\n\n";
    out += "[node name=\"Tiles\" type=\"TileMap\" parent=\".\"]\n";
    out += "tile_set = ExtResource( 1 )\n";
    out += "cell_size = " + Vector2(geometry.TileSize, geometry.TileSize) + "\n";
    out += "format = 1\n";
    out += "tile_data = PoolIntArray( " + data + " )\n";
    return QByteArray::fromStdString(out);
}

}  // namespace tessarine
