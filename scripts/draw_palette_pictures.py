#!/usr/bin/python3
# Draws the palette pictures of the documentation from the real program's files:
#   docs/palette_dithering.png  the default tiles (32 px, seed 7) as rendered and on the four
#                               handheld greens with no dithering, Bayer 4 x 4 and Bayer 8 x 8,
#                               each tile enlarged four times: the cases the mapping's golden
#                               test pins by hash
#   docs/palettes.png           the room preview as rendered, on PICO-8 and on DawnBringer 16
# Usage: draw_palette_pictures.py TESSARINE_RENDER
# Needs Debian's python3-pil.
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

render = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
docs = os.path.join(root, "docs")
palettes = os.path.join(docs, "palettes")


def export(out, *args):
    subprocess.run([render, "--seed", "7", "--preview", "--format", "png", "--out", out, *args],
                   check=True)
    return out


def label(image, xy, text):
    ImageDraw.Draw(image).text(xy, text, fill=(230, 230, 230))


with tempfile.TemporaryDirectory() as work:
    rows = [("rendered", [])]
    greens = os.path.join(palettes, "handheld-greens.hex")
    for mode in ("none", "bayer4", "bayer8"):
        rows.append((f"greens, {mode}", ["--palette", greens, "--dither", mode]))
    scale, tile, gap, left = 4, 32, 8, 110
    picture = Image.new("RGB", (left + 3 * (scale * tile + gap), len(rows) * (scale * tile + gap)),
                        (40, 40, 40))
    for r, (name, args) in enumerate(rows):
        out = export(os.path.join(work, f"row{r}"), *args)
        y = r * (scale * tile + gap)
        label(picture, (6, y + scale * tile // 2), name)
        for c, stem in enumerate(("Wall", "Wall_top", "Floor")):
            image = Image.open(os.path.join(out, stem + ".png")).convert("RGB")
            image = image.resize((scale * tile, scale * tile), Image.NEAREST)
            picture.paste(image, (left + c * (scale * tile + gap), y))
    picture.save(os.path.join(docs, "palette_dithering.png"))

    rooms = [("as rendered", []),
             ("PICO-8, bayer4", ["--palette", os.path.join(palettes, "pico-8.hex"),
                                 "--dither", "bayer4"]),
             ("DawnBringer 16, bayer4", ["--palette", os.path.join(palettes, "dawnbringer-16.gpl"),
                                         "--dither", "bayer4"])]
    picture = Image.new("RGB", (len(rooms) * (384 + gap), 384 + 20), (40, 40, 40))
    for k, (name, args) in enumerate(rooms):
        out = export(os.path.join(work, f"room{k}"), *args)
        picture.paste(Image.open(os.path.join(out, "Preview.png")).convert("RGB"),
                      (k * (384 + gap), 20))
        label(picture, (k * (384 + gap) + 4, 4), name)
    picture.save(os.path.join(docs, "palettes.png"))
