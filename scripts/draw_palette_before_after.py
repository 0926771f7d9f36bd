#!/usr/bin/python3
# Draws docs/palette_shading.png from two builds of the real program: the default room (seed
# 7, Bayer 4 x 4) and a 16 px dungeon (seed 7, four variants at a variation of 2, no
# dithering) on PICO-8 and on DawnBringer 16, each as the older build maps it (the nearest
# colour alone, a fixed dithering spread) beside the newer one (shading kept in its direction,
# dithering sized to the palette, variants of their own structure), enlarged twice.
# Usage: draw_palette_before_after.py BEFORE_TESSARINE_RENDER AFTER_TESSARINE_RENDER
# Needs Debian's python3-pil.
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

before, after = sys.argv[1], sys.argv[2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
docs = os.path.join(root, "docs")
palettes = os.path.join(docs, "palettes")
PALETTES = [("PICO-8", os.path.join(palettes, "pico-8.hex")),
            ("DawnBringer 16", os.path.join(palettes, "dawnbringer-16.gpl"))]
SCALE, GAP, HEAD = 2, 8, 18


def run(render, out, *args):
    subprocess.run([render, "--seed", "7", "--format", "png", "--out", out, *args], check=True,
                   stdout=subprocess.DEVNULL)
    return out


with tempfile.TemporaryDirectory() as work:
    # An older build does not know the variation or the look and ignores them; both builds draw
    # the classic tiles, so the pair differs in the mapping alone.
    dungeon_preset = os.path.join(work, "dungeon16.txt")
    with open(dungeon_preset, "w", newline="") as f:
        f.write("<size>16</size>\r\n<variation>2</variation>\r\n<look>classic</look>\r\n")
    rows = []
    for name, palette in PALETTES:
        pair = []
        for k, render in enumerate((before, after)):
            out = run(render, os.path.join(work, f"room-{name}-{k}"), "--preview",
                      "--palette", palette, "--dither", "bayer4")
            pair.append(Image.open(os.path.join(out, "Preview.png")).convert("RGB"))
        rows.append((f"the default room on {name}, Bayer 4 x 4", pair))
    for name, palette in PALETTES:
        pair = []
        for k, render in enumerate((before, after)):
            out = run(render, os.path.join(work, f"dungeon-{name}-{k}"), "--preset",
                      dungeon_preset, "--palette", palette, "--tileset", "--variants", "4",
                      "--dungeon", "24x16", "--dungeon-image")
            pair.append(Image.open(os.path.join(out, "Dungeon.png")).convert("RGB"))
        rows.append((f"a 16 px dungeon on {name}, four variants", pair))

    width = max(SCALE * image.width for _, pair in rows for image in pair)
    height = sum(HEAD + SCALE * pair[0].height + GAP for _, pair in rows)
    picture = Image.new("RGB", (2 * width + GAP, height), (40, 40, 40))
    draw = ImageDraw.Draw(picture)
    y = 0
    for title, pair in rows:
        for k, image in enumerate(pair):
            x = k * (width + GAP)
            draw.text((x + 4, y + 3), ("before: " if k == 0 else "after: ") + title,
                      fill=(230, 230, 230))
            picture.paste(image.resize((SCALE * image.width, SCALE * image.height),
                                       Image.NEAREST), (x, y + HEAD))
        y += HEAD + SCALE * pair[0].height + GAP
    picture.save(os.path.join(docs, "palette_shading.png"), optimize=True)
