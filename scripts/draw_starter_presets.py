#!/usr/bin/python3
# Draws docs/starter_presets.png: each preset of the starter library as a part of its sample
# dungeon in the three-quarter look, rendered by the real program (Dungeon.png of the 64 x 48
# dungeon of seed 42 with four variants, at 1:1, a window of 512 x 320 pixels around the same
# cell in every preset, so a 16 px preset shows more of it than a 64 px one), labelled with its
# name and tile size, three to a row.
# Usage: draw_starter_presets.py TESSARINE_RENDER [PRESET_FOLDER [OUT_PNG]]
# (default data/presets and docs/starter_presets.png). Needs Debian's python3-pil.
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

render = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
presets = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "data", "presets")
out = sys.argv[3] if len(sys.argv) > 3 else os.path.join(root, "docs", "starter_presets.png")

COLUMNS = 3
GAP = 12
LABEL = 18
BACKGROUND = (24, 24, 28)
WINDOW = (512, 320)
# The cell the window is centred on, as far as the picture allows: pillars, walls one cell
# thick and a diagonal run lie around it in this dungeon.
CENTRE_CELL = (52, 13)


def dungeon(preset, size, folder):
    subprocess.run([render, "--preset", preset, "--seed", "42", "--tileset", "--variants", "4",
                    "--look", "three-quarter", "--dungeon", "64x48", "--dungeon-image",
                    "--format", "png", "--out", folder], check=True, stdout=subprocess.DEVNULL)
    image = Image.open(os.path.join(folder, "Dungeon.png")).convert("RGB")
    left, top = (min(max(0, (c + 0.5) * size - w // 2), whole - w)
                 for c, w, whole in zip(CENTRE_CELL, WINDOW, image.size))
    return image.crop((int(left), int(top), int(left) + WINDOW[0], int(top) + WINDOW[1]))


def tile_size(preset):
    with open(preset, encoding="latin-1") as f:
        match = re.search(r"<size>(\d+)</size>", f.read())
    return int(match.group(1)) if match else 32


names = sorted(n[:-4] for n in os.listdir(presets) if n.endswith(".txt"))
if not names:
    sys.exit(f"no presets in {presets}")
rooms = []
with tempfile.TemporaryDirectory() as work:
    for name in names:
        path = os.path.join(presets, name + ".txt")
        size = tile_size(path)
        rooms.append((name, size, dungeon(path, size, os.path.join(work, name))))

cell_w = max(r.width for _, _, r in rooms)
cell_h = max(r.height for _, _, r in rooms)
rows = (len(rooms) + COLUMNS - 1) // COLUMNS
sheet = Image.new("RGB", (GAP + COLUMNS * (cell_w + GAP), GAP + rows * (cell_h + LABEL + GAP)),
                  BACKGROUND)
draw = ImageDraw.Draw(sheet)
for i, (name, size, image) in enumerate(rooms):
    x = GAP + (i % COLUMNS) * (cell_w + GAP)
    y = GAP + (i // COLUMNS) * (cell_h + LABEL + GAP)
    draw.text((x, y + 2), f"{name}  ({size} px)", fill=(230, 230, 230))
    sheet.paste(image, (x + (cell_w - image.width) // 2, y + LABEL + (cell_h - image.height) // 2))
sheet.save(out, optimize=True)
print(out)
