#!/usr/bin/env bash
# Draws the README's pictures of the materials with the real program:
#   docs/materials_tiles_16.png, docs/materials_tiles_32.png: each wall material's wall tile and
#       each floor material's floor tile, every one repeated 3 x 3 so a seam would show, and
#       four of its variants;
#   docs/materials_dungeon_16.png, docs/materials_dungeon_32.png: one part of the same sample
#       dungeon in the three-quarter look for each pair of materials.
# Usage: scripts/draw_material_pictures.sh TESSARINE_RENDER [DOCS]. Needs Debian's python3-pil.
set -euo pipefail
render=$1
root=$(cd "$(dirname "$0")/.." && pwd)
docs=${2:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Variants that differ in their pieces, not only in their noise.
printf '<variation>2</variation>\r\n' >"$work/varied.txt"
# Each wall with the floor it is shown on.
pairs="brick:plates stone:cobble rock:dirt timber:planks"
for size in 16 32; do
    for pair in $pairs; do
        wall=${pair%%:*}
        floor=${pair##*:}
        "$render" --preset "$work/varied.txt" --seed 2027 --size "$size" --wall-material "$wall" --floor-material "$floor" \
            --tileset --variants 4 --look three-quarter --dungeon 64x48 --dungeon-image \
            --format png --out "$work/$wall-$size" >/dev/null
        # The classic tiles of four variants, for the tiles' picture.
        "$render" --preset "$work/varied.txt" --seed 2027 --size "$size" --wall-material "$wall" --floor-material "$floor" \
            --tileset --variants 4 --look classic --format png --out "$work/$wall-$size-classic" \
            >/dev/null
    done
done
/usr/bin/python3 "$root/scripts/draw_material_pictures.py" "$work" "$docs"
