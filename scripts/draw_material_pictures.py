#!/usr/bin/python3
# The drawing half of draw_material_pictures.sh: draw_material_pictures.py WORK DOCS, WORK
# holding the exports that script made. Needs Debian's python3-pil.
import os
import sys

from PIL import Image, ImageDraw

PAIRS = [("brick", "plates"), ("stone", "cobble"), ("rock", "dirt"), ("timber", "planks")]
# The part of the 64 x 48 dungeon shown, in cells: left, top, width, height.
CROP = (4, 2, 20, 14)
GAP, LABEL = 12, 20
REPEAT = 3
VARIANTS = 4


def tile_of(tileset, size, row, column):
    return tileset.crop((column * size, row * size, (column + 1) * size, (row + 1) * size))


def repeated(tile, times):
    w, h = tile.size
    out = Image.new("RGB", (w * times, h * times))
    for y in range(times):
        for x in range(times):
            out.paste(tile, (x * w, y * h))
    return out


def tiles_picture(work, size, out):
    # The classic tileset: one row per kind (wall, wall-top, floor), one column per variant.
    zoom = 64 // size * 2
    rows = []
    for wall, floor in PAIRS:
        tileset = Image.open(os.path.join(work, f"{wall}-{size}-classic", "Tileset.png")).convert("RGB")
        parts = [(wall, repeated(tile_of(tileset, size, 0, 0), REPEAT))]
        parts.append((floor, repeated(tile_of(tileset, size, 2, 0), REPEAT)))
        for v in range(VARIANTS):
            parts.append((f"{wall} {v + 1}", tile_of(tileset, size, 0, v)))
        for v in range(VARIANTS):
            parts.append((f"{floor} {v + 1}", tile_of(tileset, size, 2, v)))
        rows.append(parts)
    big = REPEAT * size * zoom
    small = size * zoom
    width = 2 * (big + GAP) + 2 * VARIANTS * (small + GAP) // 2
    width = 2 * (big + GAP) + VARIANTS * (small + GAP)
    height = len(rows) * (big + LABEL + GAP)
    sheet = Image.new("RGB", (width, height), "white")
    draw = ImageDraw.Draw(sheet)
    for r, parts in enumerate(rows):
        y = r * (big + LABEL + GAP)
        x = 0
        for i, (label, image) in enumerate(parts):
            scaled = image.resize((image.size[0] * zoom, image.size[1] * zoom), Image.NEAREST)
            if i < 2:
                sheet.paste(scaled, (x, y + LABEL))
                draw.text((x, y + 4), f"{label}, repeated {REPEAT} x {REPEAT}", fill="black")
                x += big + GAP
            else:
                k = i - 2
                column, line = k % VARIANTS, k // VARIANTS
                px = x + column * (small + GAP)
                py = y + LABEL + line * (small + LABEL)
                sheet.paste(scaled, (px, py))
                draw.text((px, py - LABEL + 4 if line == 0 else py - LABEL + 6), label, fill="black")
    sheet.save(out, optimize=True)


def dungeon_picture(work, size, out):
    left, top, width, height = CROP
    parts = []
    for wall, floor in PAIRS:
        dungeon = Image.open(os.path.join(work, f"{wall}-{size}", "Dungeon.png")).convert("RGB")
        box = (left * size, top * size, (left + width) * size, (top + height) * size)
        parts.append((f"{wall} walls, {floor} floor", dungeon.crop(box)))
    w, h = parts[0][1].size
    sheet = Image.new("RGB", (2 * w + GAP, 2 * (h + LABEL) + GAP), "white")
    draw = ImageDraw.Draw(sheet)
    for i, (label, part) in enumerate(parts):
        x = (i % 2) * (w + GAP)
        y = (i // 2) * (h + LABEL + GAP)
        draw.text((x, y + 4), label, fill="black")
        sheet.paste(part, (x, y + LABEL))
    sheet.save(out, optimize=True)


def main():
    work, docs = sys.argv[1], sys.argv[2]
    for size in (16, 32):
        tiles_picture(work, size, os.path.join(docs, f"materials_tiles_{size}.png"))
        dungeon_picture(work, size, os.path.join(docs, f"materials_dungeon_{size}.png"))


if __name__ == "__main__":
    main()
