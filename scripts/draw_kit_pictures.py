#!/usr/bin/python3
# The drawing half of draw_kit_pictures.sh: draw_kit_pictures.py WORK DOCS, WORK holding the
# exports that script made. Needs Debian's python3-pil.
import os
import sys

from PIL import Image, ImageDraw

LOOKS = ["classic", "three-quarter", "top-down"]
# The part of the 64 x 48 dungeon shown, in cells: left, top, width, height.
CROP = (4, 2, 28, 18)
GAP, LABEL = 12, 20
# The 47 masks in the order of the layout (map/kit_shapes.h), row by row.
MASKS = [m for m in range(256)
         if all(not (m & c) or ((m & a) and (m & b))
                for c, a, b in ((2, 1, 4), (8, 4, 16), (32, 16, 64), (128, 64, 1)))]


def looks_picture(work, size, out):
    left, top, width, height = CROP
    parts = []
    for look in LOOKS:
        dungeon = Image.open(os.path.join(work, f"{look}-{size}", "Dungeon.png")).convert("RGB")
        box = (left * size, top * size, (left + width) * size, (top + height) * size)
        parts.append(dungeon.crop(box))
    w, h = parts[0].size
    sheet = Image.new("RGB", (3 * w + 2 * GAP, h + LABEL), "white")
    draw = ImageDraw.Draw(sheet)
    for i, (look, part) in enumerate(zip(LOOKS, parts)):
        x = i * (w + GAP)
        sheet.paste(part, (x, LABEL))
        draw.text((x + 2, 4), f"{look}, {size} px", fill="black")
    sheet.save(out, optimize=True)


def layout_picture(work, out):
    tileset = Image.open(os.path.join(work, "layout", "Tileset.png")).convert("RGB")
    tile = tileset.width // 7
    scale, pitch = 2, 2 * tile + 22
    sheet = Image.new("RGB", (7 * pitch, 7 * pitch), "white")
    draw = ImageDraw.Draw(sheet)
    for index in range(49):
        column, row = index % 7, index // 7
        cell = tileset.crop((column * tile, row * tile, (column + 1) * tile, (row + 1) * tile))
        x, y = column * pitch + 4, row * pitch + 2
        if index < 48:
            sheet.paste(cell.resize((scale * tile, scale * tile), Image.NEAREST), (x, y))
        label = str(MASKS[index]) if index < 47 else ("floor" if index == 47 else "")
        if index < 47 and not MASKS[index] & 16:
            label += " face"
        draw.text((x, y + scale * tile + 4), label, fill="black")
    sheet.save(out, optimize=True)


def main():
    work, docs = sys.argv[1], sys.argv[2]
    assert len(MASKS) == 47
    for size in (16, 32):
        looks_picture(work, size, os.path.join(docs, f"kit_looks_{size}.png"))
    layout_picture(work, os.path.join(docs, "kit_layout.png"))


main()
