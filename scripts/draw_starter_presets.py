#!/usr/bin/python3
# Draws docs/starter_presets.png: each preset of the starter library as its room, rendered by
# the real program (the room preview, seed 42, at 1:1), labelled with its name and tile size,
# four to a row.
# Usage: draw_starter_presets.py TESSARINE_RENDER [PRESET_FOLDER [OUT_PNG]]
# (default data/presets and docs/starter_presets.png). Needs Debian's python3-pil.
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw

render = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
presets = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "data", "presets")
out = sys.argv[3] if len(sys.argv) > 3 else os.path.join(root, "docs", "starter_presets.png")

COLUMNS = 4
GAP = 12
LABEL = 18
BACKGROUND = (24, 24, 28)


def room(preset, folder):
    subprocess.run([render, "--preset", preset, "--seed", "42", "--preview", "--format", "png",
                    "--out", folder], check=True)
    image = Image.open(os.path.join(folder, "Preview.png")).convert("RGB")
    # The room without the preview's empty margin, whose colour is the corner's.
    margin = Image.new("RGB", image.size, image.getpixel((0, 0)))
    return image.crop(ImageChops.difference(image, margin).getbbox())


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
        rooms.append((name, tile_size(path), room(path, os.path.join(work, name))))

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
