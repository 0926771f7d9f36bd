#!/usr/bin/env bash
# Every kind of PNG file an export writes, as other programs read it: pngcheck must find no
# fault in any, and Python's PIL must load every pixel, equal to those of the BMP files
# exported from the same seed (the tileset's first column to the three tiles); on a palette,
# PIL must see an indexed image whose palette is the palette file's, in its order; a picture
# joined from bands holds the tiles its map places.
# Usage: png_readers_test.sh TESSARINE_RENDER
set -u
render=$1
python=/usr/bin/python3  # Debian's, which python3-pil is for
# shellcheck source=../support/client_checks.sh
source "$(dirname "$0")/../support/client_checks.sh"
need_programs pngcheck
if ! "$python" -c 'import PIL' 2>/dev/null; then
    echo "SKIP: python3-pil is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

palettes=$(cd "$(dirname "$0")/../../docs/palettes" && pwd)

# PNG and BMP exports of one state: 32, 48 and 64 px, with noise (indexed or RGB by the
# colours it makes) and without (few colours, small bit depths), tileset with extrusion.
printf '<size>%d</size>\r\n' 64 >"$work/size64.txt"
printf '<size>%d</size>\r\n' 48 >"$work/size48.txt"
cases=(
    "default|--seed 5"
    "no-noise|--seed 5 --no-noise"
    "48px|--seed 9 --preset $work/size48.txt"
    "64px|--seed 7 --preset $work/size64.txt"
)
for c in "${cases[@]}"; do
    name=${c%%|*}
    read -r -a args <<<"${c#*|}"
    out="$work/$name"
    if ! "$render" "${args[@]}" --preview --tileset --look classic --variants 16 --extrude 1 --automap-rules \
        --format png --out "$out/png" 2>"$work/err"; then
        fail "$name: png export: $(cat "$work/err")"
        continue
    fi
    if ! "$render" "${args[@]}" --preview --format bmp --out "$out/bmp" 2>"$work/err"; then
        fail "$name: bmp export: $(cat "$work/err")"
        continue
    fi
    for f in Wall Wall_top Floor Preview Tileset Paint; do
        if ! report=$(pngcheck "$out/png/$f.png" 2>&1); then
            fail "$name: pngcheck $f.png: $report"
        fi
    done
    if ! report=$("$python" - "$out" 1 <<'PY' 2>&1
import sys
from PIL import Image

folder, extrude = sys.argv[1], int(sys.argv[2])

def pixels(path):
    image = Image.open(path)
    image.load()  # every pixel decoded, not just the header
    return image.convert("RGB")

problems = []
tiles = {}
for name in ["Wall", "Wall_top", "Floor", "Preview"]:
    png = pixels(f"{folder}/png/{name}.png")
    bmp = pixels(f"{folder}/bmp/{name}.bmp")
    if png.size != bmp.size or list(png.getdata()) != list(bmp.getdata()):
        problems.append(f"{name}.png ({png.mode} before conversion) differs from {name}.bmp")
    tiles[name] = bmp
tileset = pixels(f"{folder}/png/Tileset.png")
side = tiles["Wall"].size[0]
pitch = side + 2 * extrude
for row, name in enumerate(["Wall", "Wall_top", "Floor"]):
    x, y = extrude, row * pitch + extrude
    tile = tileset.crop((x, y, x + side, y + side))
    if list(tile.getdata()) != list(tiles[name].getdata()):
        problems.append(f"the tileset's first {name} differs from {name}.bmp")
paint = pixels(f"{folder}/png/Paint.png")
if paint.size != (2 * side, side) or len(set(paint.getdata())) < 2:
    problems.append(f"Paint.png is {paint.size} with {len(set(paint.getdata()))} colours")
if tileset.size != (16 * pitch, 3 * pitch):
    problems.append(f"the tileset is {tileset.size}, not {(16 * pitch, 3 * pitch)}")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
    ); then
        fail "$name: $report"
    fi
done

# On a palette every PNG is indexed with the palette file's colours in the file's order,
# unused and repeated ones included, so an engine's palette swap finds each colour at its
# index; the pixels are those of the BMP files, which carry the mapped colours.
printf 'ff0000\n0f380f\n306230\n0f380f\n8bac0f\n9bbc0f\nffffff\n' >"$work/repeats.hex"
palette_cases=(
    "pico-8|$palettes/pico-8.hex|none"
    "dawnbringer|$palettes/dawnbringer-16.gpl|bayer4"
    "greens-repeated|$work/repeats.hex|bayer8"
)
for c in "${palette_cases[@]}"; do
    IFS='|' read -r name palette dither <<<"$c"
    out="$work/palette-$name"
    args=(--seed 3 --palette "$palette" --dither "$dither" --preview)
    if ! "$render" "${args[@]}" --tileset --look classic --variants 4 --format png --out "$out/png" 2>"$work/err" ||
        ! "$render" "${args[@]}" --format bmp --out "$out/bmp" 2>"$work/err"; then
        fail "$name: export: $(cat "$work/err")"
        continue
    fi
    for f in Wall Wall_top Floor Preview Tileset; do
        if ! report=$(pngcheck "$out/png/$f.png" 2>&1); then
            fail "$name: pngcheck $f.png: $report"
        fi
    done
    if ! report=$("$python" - "$out" "$palette" <<'PY' 2>&1
import sys
from PIL import Image

folder, palette_file = sys.argv[1], sys.argv[2]
colours = []
for line in open(palette_file):
    words = line.split()
    if palette_file.endswith(".gpl"):
        if len(words) >= 3 and all(w.isdigit() for w in words[:3]):
            colours.append(tuple(int(w) for w in words[:3]))
    elif words:
        colours.append(tuple(int(words[0][i:i + 2], 16) for i in (0, 2, 4)))
expected = [channel for colour in colours for channel in colour]

problems = []
for name in ["Wall", "Wall_top", "Floor", "Preview", "Tileset"]:
    image = Image.open(f"{folder}/png/{name}.png")
    image.load()
    if image.mode != "P":
        problems.append(f"{name}.png is mode {image.mode}, not P")
        continue
    if image.getpalette() != expected:
        problems.append(f"{name}.png's palette {image.getpalette()} is not the file's {expected}")
    if max(image.getdata()) >= len(colours):
        problems.append(f"{name}.png has an index past the palette")
    if name != "Tileset":
        bmp = Image.open(f"{folder}/bmp/{name}.bmp").convert("RGB")
        if list(image.convert("RGB").getdata()) != list(bmp.getdata()):
            problems.append(f"{name}.png differs from {name}.bmp")
    if not set(image.convert("RGB").getdata()) <= set(colours):
        problems.append(f"{name}.png holds a colour that is not in the palette")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
    ); then
        fail "$name: $report"
    fi
done

# Pictures taller than one band of rows are joined from bands deflated apart (export/png_bands.h):
# each is read whole, and the dungeon's picture holds, cell by cell, the tile Dungeon.tmj
# places there, cut from Tileset.png. RGB and indexed, the classic look and the kit's, one
# thread and many.
banded_cases=(
    "classic-rgb|--look classic --jobs 1"
    "kit-rgb|--look three-quarter --jobs 7"
    "kit-palette|--look top-down --palette $palettes/pico-8.hex --jobs 3"
)
for c in "${banded_cases[@]}"; do
    name=${c%%|*}
    read -r -a args <<<"${c#*|}"
    out="$work/banded-$name"
    if ! "$render" --seed 11 --preset "$work/size64.txt" --tileset --variants 16 --extrude 4 \
        --normal-map --dungeon 40x40 --dungeon-image --format png "${args[@]}" --out "$out" \
        2>"$work/err"; then
        fail "$name: export: $(cat "$work/err")"
        continue
    fi
    for f in Dungeon Tileset Tileset_n; do
        if ! report=$(pngcheck "$out/$f.png" 2>&1); then
            fail "$name: pngcheck $f.png: $report"
        fi
    done
    if ! report=$("$python" - "$out" <<'PY' 2>&1
import json
import sys
from PIL import Image

folder = sys.argv[1]
problems = []
dungeon = Image.open(f"{folder}/Dungeon.png")
dungeon.load()
for name in ["Tileset", "Tileset_n"]:
    Image.open(f"{folder}/{name}.png").load()
tileset = Image.open(f"{folder}/Tileset.png").convert("RGB")
placed = json.load(open(f"{folder}/Dungeon.tmj"))
tiles = next(layer for layer in placed["layers"] if layer["name"] == "Tiles")
info = next(t for t in placed["tilesets"] if t["image"] == "Tileset.png")
side, pitch = info["tilewidth"], info["tilewidth"] + info["spacing"]
drawn = Image.new("RGB", (tiles["width"] * side, tiles["height"] * side))
for cell, gid in enumerate(tiles["data"]):
    local = gid - info["firstgid"]
    x = info["margin"] + (local % info["columns"]) * pitch
    y = info["margin"] + (local // info["columns"]) * pitch
    tile = tileset.crop((x, y, x + side, y + side))
    drawn.paste(tile, ((cell % tiles["width"]) * side, (cell // tiles["width"]) * side))
if dungeon.size != drawn.size:
    problems.append(f"Dungeon.png is {dungeon.size}, the map {drawn.size}")
elif dungeon.convert("RGB").tobytes() != drawn.tobytes():
    problems.append("Dungeon.png differs from the tiles Dungeon.tmj places")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
    ); then
        fail "$name: $report"
    fi
done

[ "$failures" -eq 0 ] && echo "pngcheck and PIL read every exported PNG with the BMP files' pixels"
exit $((failures > 0))
