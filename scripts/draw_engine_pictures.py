#!/usr/bin/python3
# The drawing half of draw_engine_pictures.sh, which runs the program and Godot first.
#   draw_engine_pictures.py painting DUNGEON_TMX
#       prints the layer "Painted" as rows of '#' wall and '.' floor
#   draw_engine_pictures.py draw VARIANTS GODOT_EXPORT GODOT_CELLS LDTK_EXPORT DOCS
#       draws DOCS/godot_result.png: the painting beside the tiles Godot's autotile placed
#       (GODOT_CELLS: the output of engine_pictures_godot.gd), and DOCS/ldtk_result.png: the
#       IntGrid painting of Tileset.ldtk beside its autoLayerTiles, each copied from the
#       tileset at src to px as an engine draws them. Both are drawn at 32 px a tile and
#       shown at half size (NEAREST) to keep the files small.
#       Before drawing, the kinds placed (wall, wall-top, floor) are compared cell by cell with
#       the layer "Tiles" of the same export's Dungeon.tmx: a difference is printed and the
#       exit status is 1 with neither picture written, so no picture shows a wrong result.
# Needs Debian's python3-pil.
import json
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

WALL, WALL_TOP, FLOOR = 0, 1, 2
KIND_NAMES = {WALL: "wall", WALL_TOP: "wall-top", FLOOR: "floor"}
TILE, SCALE, GAP, LABEL = 32, 2, 16, 18
PAINT = {"#": "#48464E", ".": "#D6CCAA"}


class Mismatch(Exception):
    pass


def tmx_layer(tmx, name, tileset_source):
    """The gids of a layer, less the firstgid of the named tileset, and the map's width."""
    root = ET.parse(tmx).getroot()
    first = next(int(t.get("firstgid")) for t in root.iter("tileset")
                 if t.get("source") == tileset_source)
    layer = next(l for l in root.iter("layer") if l.get("name") == name)
    gids = [int(g) for g in layer.find("data").text.replace("\n", "").split(",")]
    return [g - first for g in gids], int(root.get("width"))


def painting_of(tmx):
    ids, width = tmx_layer(tmx, "Painted", "Paint.tsx")
    if any(i not in (0, 1) for i in ids):
        raise Mismatch(f"{tmx}: the layer Painted holds cells that are neither wall nor floor")
    cells = "".join("#" if i == 0 else "." for i in ids)
    return [cells[i:i + width] for i in range(0, len(cells), width)]


def kinds_of_tiles_layer(tmx, variants):
    ids, width = tmx_layer(tmx, "Tiles", "Tileset.tsx")
    return [[i // variants for i in ids[y:y + width]] for y in range(0, len(ids), width)]


def compare(name, placed, expected):
    faults = [(x, y) for y, row in enumerate(expected) for x, kind in enumerate(row)
              if placed[y][x] != kind]
    for x, y in faults[:10]:
        print(f"FAIL: {name}: cell {x},{y} is {KIND_NAMES.get(placed[y][x], placed[y][x])}, "
              f"the layer Tiles of Dungeon.tmx has {KIND_NAMES[expected[y][x]]}")
    if faults:
        raise Mismatch(f"{name}: {len(faults)} of {len(expected) * len(expected[0])} cells differ")
    print(f"{name}: all {len(expected) * len(expected[0])} cells hold the kind of Dungeon.tmx's "
          "layer Tiles")


def draw_painting(rows, colours):
    image = Image.new("RGB", (len(rows[0]) * TILE, len(rows) * TILE), "white")
    draw = ImageDraw.Draw(image)
    for y, row in enumerate(rows):
        for x, cell in enumerate(row):
            # A two-pixel gap keeps a one-pixel seam between the squares at half size.
            draw.rectangle((x * TILE, y * TILE, (x + 1) * TILE - 3, (y + 1) * TILE - 3),
                           fill=colours[cell])
    return image


def compose(target, halves, titles):
    halves = [h.resize((h.width // SCALE, h.height // SCALE), Image.NEAREST) for h in halves]
    width, height = halves[0].size
    caption = f"Shown at half size: a {TILE} px tile is {TILE // SCALE} px here."
    picture = Image.new("RGB", (2 * width + 3 * GAP, height + 2 * LABEL + 2 * GAP), "white")
    draw = ImageDraw.Draw(picture)
    for i, (half, title) in enumerate(zip(halves, titles)):
        x = GAP + i * (width + GAP)
        draw.text((x, GAP - 4), title, fill="black")
        picture.paste(half, (x, GAP + LABEL - 4))
    draw.text((GAP, GAP + LABEL + height + 2), caption, fill=(90, 90, 90))
    picture.save(target, optimize=True)
    print("wrote", target)


def godot_picture(variants, export, cells_file, target):
    painting = painting_of(os.path.join(export, "Dungeon.tmx"))
    columns, rows = len(painting[0]), len(painting)
    sheet = Image.open(os.path.join(export, "Tileset.png")).convert("RGBA")
    placed = [[None] * columns for _ in range(rows)]
    tiles = Image.new("RGB", (columns * TILE, rows * TILE), "black")
    with open(cells_file) as f:
        for line in f:
            if not line.startswith("CELL "):
                continue
            x, y, tile, ax, ay, sx, sy, w, h = (int(v) for v in line.split()[1:])
            if not 0 <= ax < variants:
                kind = f"autotile coordinate {ax},{ay}"
            elif tile == 0 and ay in (0, 1):
                kind = WALL if ay == 0 else WALL_TOP
            elif tile == 1 and ay == 0:
                kind = FLOOR
            else:
                kind = f"tile {tile} at {ax},{ay}"
            if (tile == 0) != (painting[y][x] == "#"):
                raise Mismatch(f"Godot: cell {x},{y} holds tile {tile}, painted "
                               f"{'wall' if painting[y][x] == '#' else 'floor'}")
            placed[y][x] = kind
            tiles.paste(sheet.crop((sx, sy, sx + w, sy + h)), (x * TILE, y * TILE))
    missing = sum(row.count(None) for row in placed)
    if missing:
        raise Mismatch(f"Godot reported no tile for {missing} cells")
    compare("Godot 3 autotile", placed,
            kinds_of_tiles_layer(os.path.join(export, "Dungeon.tmx"), variants))
    return target, [draw_painting(painting, PAINT), tiles], \
        ["Painted", "Placed by Godot 3's autotile"]


def ldtk_picture(variants, export, target):
    with open(os.path.join(export, "Tileset.ldtk")) as f:
        project = json.load(f)
    layer = project["levels"][0]["layerInstances"][0]
    grid, columns, rows = layer["__gridSize"], layer["__cWid"], layer["__cHei"]
    values = {v["value"]: v["color"] for v in project["defs"]["layers"][0]["intGridValues"]}
    csv = layer["intGridCsv"]
    intgrid = [csv[y * columns:(y + 1) * columns] for y in range(rows)]
    painting = painting_of(os.path.join(export, "Dungeon.tmx"))
    if ["".join("#" if v == 1 else "." if v == 2 else "?" for v in row)
            for row in intgrid] != painting:
        raise Mismatch("LDtk: intGridCsv is not the painting of Dungeon.tmx")

    sheet = Image.open(os.path.join(export, layer["__tilesetRelPath"])).convert("RGBA")
    tiles = Image.new("RGB", (columns * grid, rows * grid), "black")
    placed = [[None] * columns for _ in range(rows)]
    for tile in layer["autoLayerTiles"]:
        (px, py), (sx, sy) = tile["px"], tile["src"]
        image = sheet.crop((sx, sy, sx + grid, sy + grid))
        if tile["f"] & 1:
            image = image.transpose(Image.FLIP_LEFT_RIGHT)
        if tile["f"] & 2:
            image = image.transpose(Image.FLIP_TOP_BOTTOM)
        opacity = tile.get("a", 1)
        tiles.paste(image, (px, py), image.getchannel("A").point(lambda v: round(v * opacity)))
        x, y = px // grid, py // grid
        if placed[y][x] is not None:
            raise Mismatch(f"LDtk: cell {x},{y} holds more than one tile")
        if px % grid or py % grid or sx % grid or sy % grid or tile["f"]:
            placed[y][x] = f"tile at src {sx},{sy}, px {px},{py}, flip {tile['f']}"
        else:
            placed[y][x] = sy // grid
    missing = sum(row.count(None) for row in placed)
    if missing:
        raise Mismatch(f"LDtk: {missing} cells hold no tile")
    compare("LDtk autoLayerTiles", placed,
            kinds_of_tiles_layer(os.path.join(export, "Dungeon.tmx"), variants))
    return target, [draw_painting(intgrid, values), tiles], \
        ["IntGrid painting", "autoLayerTiles as an engine draws them"]


def main():
    try:
        if sys.argv[1] == "painting":
            print("\n".join(painting_of(sys.argv[2])))
        elif sys.argv[1] == "draw":
            variants = int(sys.argv[2])
            godot, cells, ldtk, docs = sys.argv[3:7]
            # Both are checked before either is written: no picture of a wrong result.
            pictures = [
                godot_picture(variants, godot, cells, os.path.join(docs, "godot_result.png")),
                ldtk_picture(variants, ldtk, os.path.join(docs, "ldtk_result.png"))]
            for picture in pictures:
                compose(*picture)
        else:
            sys.exit(f"unknown command {sys.argv[1]}")
    except Mismatch as error:
        print("FAIL:", error)
        sys.exit(1)


if __name__ == "__main__":
    main()
