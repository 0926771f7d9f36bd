#!/usr/bin/env bash
# Draws the README's pictures of the terrain kit with the real program:
#   docs/kit_looks_16.png, docs/kit_looks_32.png: one part of the same sample dungeon in the
#       classic, three-quarter and top-down looks, at 16 and at 32 px a tile;
#   docs/kit_layout.png: the kit's 7 x 7 layout of one variant, each shape labelled with its
#       mask.
# Usage: scripts/draw_kit_pictures.sh TESSARINE_RENDER [DOCS]. Needs Debian's python3-pil.
set -euo pipefail
render=$1
root=$(cd "$(dirname "$0")/.." && pwd)
docs=${2:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 16 32; do
    for look in classic three-quarter top-down; do
        "$render" --seed 2027 --size "$size" --tileset --variants 4 --look "$look" \
            --dungeon 64x48 --dungeon-image --out "$work/$look-$size" >/dev/null
    done
done
"$render" --seed 2027 --tileset --look three-quarter --out "$work/layout" >/dev/null
/usr/bin/python3 "$root/scripts/draw_kit_pictures.py" "$work" "$docs"
