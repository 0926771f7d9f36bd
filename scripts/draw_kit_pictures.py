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


# The shadow's shapes of the default light, from the upper left: every set of the walls N (1),
# W (64) and NW (128) but none, ascending (map/shadow_shapes.h).
SHADOWS = [m for m in range(1, 256) if not m & ~(1 | 64 | 128)]
SHADOW_NAMES = ((1, "N"), (128, "NW"), (64, "W"))


def layout_picture(work, out):
    tileset = Image.open(os.path.join(work, "layout", "Tileset.png")).convert("RGBA")
    tile = tileset.width // 7
    rows = tileset.height // tile
    scale, pitch = 2, 2 * tile + 22
    sheet = Image.new("RGB", (7 * pitch, rows * pitch), "white")
    draw = ImageDraw.Draw(sheet)
    crop = lambda column, row: tileset.crop((column * tile, row * tile,
                                              (column + 1) * tile, (row + 1) * tile))
    floor = crop(47 % 7, 47 // 7)
    for index in range(7 * rows):
        column, row = index % 7, index // 7
        cell = crop(column, row)
        x, y = column * pitch + 4, row * pitch + 2
        if index >= 49:
            # The shadow's row, each shape shown over the floor as its layer lies over it.
            shape = index - 49
            if shape < len(SHADOWS):
                shown = Image.alpha_composite(floor, cell)
                sheet.paste(shown.convert("RGB").resize((scale * tile, scale * tile),
                                                        Image.NEAREST), (x, y))
                walls = "+".join(n for bit, n in SHADOW_NAMES if SHADOWS[shape] & bit)
                draw.text((x, y + scale * tile + 4), f"shadow {walls}", fill="black")
            continue
        if index < 48:
            sheet.paste(cell.convert("RGB").resize((scale * tile, scale * tile), Image.NEAREST),
                        (x, y))
        label = str(MASKS[index]) if index < 47 else ("floor" if index == 47 else "")
        if index < 47 and not MASKS[index] & 16:
            label += " face"
        draw.text((x, y + scale * tile + 4), label, fill="black")
    sheet.save(out, optimize=True)


def side_by_side(parts, labels, out):
    """The pictures in a row, each with its label above it."""
    w = sum(p.width for p in parts) + GAP * (len(parts) - 1)
    h = max(p.height for p in parts) + LABEL
    sheet = Image.new("RGB", (w, h), "white")
    draw = ImageDraw.Draw(sheet)
    x = 0
    for part, label in zip(parts, labels):
        sheet.paste(part.convert("RGB"), (x, LABEL))
        draw.text((x + 2, 4), label, fill="black")
        x += part.width + GAP
    sheet.save(out, optimize=True)


def main():
    work, docs = sys.argv[1], sys.argv[2]
    assert len(MASKS) == 47
    for size in (16, 32):
        looks_picture(work, size, os.path.join(docs, f"kit_looks_{size}.png"))
    layout_picture(work, os.path.join(docs, "kit_layout.png"))
    # The walls that stand alone, with their caps and shadow, beside the same without either.
    closeup = [Image.open(os.path.join(work, name)) for name in ("depth.png", "flat.png")]
    side_by_side(closeup, ["a pillar, a wall one cell thick, a diagonal chain: caps and shadow",
                           "the same without cap or shadow"],
                 os.path.join(docs, "kit_depth.png"))


main()
