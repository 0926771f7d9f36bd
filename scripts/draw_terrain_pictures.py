"""Assembles the pictures of scripts/draw_terrain_pictures.sh from the exported files."""
import shutil
import sys
import xml.etree.ElementTree as ET

from PIL import Image

work, docs = sys.argv[1], sys.argv[2]
shutil.copy(f"{work}/dungeon16/Dungeon.png", f"{docs}/terrain_dungeon.png")

folder = f"{work}/dungeon32"
tileset = ET.parse(f"{folder}/Tileset.tsx").getroot()
size = int(tileset.get("tilewidth"))
columns = int(tileset.get("columns"))
sheet = Image.open(f"{folder}/Tileset.png").convert("RGBA")
frames_of = {}
for tile in tileset.iter("tile"):
    animation = tile.find("animation")
    if animation is not None:
        frames_of[int(tile.get("id"))] = [int(f.get("tileid")) for f in animation]
duration = int(next(iter(tileset.iter("frame"))).get("duration"))
count = len(next(iter(frames_of.values())))

dungeon = ET.parse(f"{folder}/Dungeon.tmx").getroot()
width, height = int(dungeon.get("width")), int(dungeon.get("height"))
first = next(int(t.get("firstgid")) for t in dungeon.iter("tileset")
             if t.get("source") == "Tileset.tsx")
layers = {}
for layer in dungeon.iter("layer"):
    gids = [int(g) for g in layer.find("data").text.replace("\n", "").split(",")]
    layers[layer.get("name")] = gids


def tile_image(gid):
    tid = gid - first
    x, y = tid % columns * size, tid // columns * size
    return sheet.crop((x, y, x + size, y + size))


def kind_box(kind_ids):
    """The cells around the Water layer's cells whose first frame is one of kind_ids."""
    cells = [i for i, g in enumerate(layers["Water"]) if g and (g - first) in kind_ids]
    cs, rs = [i % width for i in cells], [i // width for i in cells]
    return (max(min(cs) - 2, 0), max(min(rs) - 2, 0), min(max(cs) + 3, width),
            min(max(rs) + 3, height))


# Water's first frames come before lava's in the layout: the lower half of the moving ids.
moving = sorted(frames_of)
water, lava = set(moving[:len(moving) // 2]), set(moving[len(moving) // 2:])
boxes = [kind_box(water), kind_box(lava)]
gap = size // 2
picture_w = sum((b[2] - b[0]) * size for b in boxes) + gap * (len(boxes) + 1)
picture_h = max((b[3] - b[1]) * size for b in boxes) + 2 * gap
frames = []
for f in range(count):
    picture = Image.new("RGBA", (picture_w, picture_h), (24, 22, 28, 255))
    left = gap
    for c0, r0, c1, r1 in boxes:
        for r in range(r0, r1):
            for c in range(c0, c1):
                i = r * width + c
                at = (left + (c - c0) * size, gap + (r - r0) * size)
                for name in ("Tiles", "Water", "Cover"):
                    gid = layers[name][i]
                    if not gid:
                        continue
                    tid = gid - first
                    if tid in frames_of:
                        gid = first + frames_of[tid][f]
                    tile = tile_image(gid)
                    picture.alpha_composite(tile, at)
        left += (c1 - c0) * size + gap
    frames.append(picture.convert("RGB").resize((picture_w * 2, picture_h * 2), Image.NEAREST))
frames[0].save(f"{docs}/terrain_motion.gif", save_all=True, append_images=frames[1:],
               duration=duration, loop=0, optimize=False)
