#!/usr/bin/env bash
# Draws the README's pictures of the terrain kit with the real program:
#   docs/kit_looks_16.png, docs/kit_looks_32.png: one part of the same sample dungeon in the
#       classic, three-quarter and top-down looks, at 16 and at 32 px a tile;
#   docs/kit_layout.png: the kit's 7 x 7 layout of one variant, each shape labelled with its
#       mask, and the shadow's row below it, each shape shown over the floor;
#   docs/kit_depth.png: a room with a pillar, a wall one cell thick and a diagonal chain of
#       walls, with the walls' caps and shadow and without, drawn by tests/map/kit_picture;
#   docs/kit_top_lit.png: a large top under the map window's light, drawn by
#       tests/map/lit_dungeon_picture.
# Usage: scripts/draw_kit_pictures.sh TESSARINE_RENDER [DOCS]; the two test programs are taken
# from the build beside TESSARINE_RENDER. Needs Debian's python3-pil.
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
tests=$(dirname "$render")/tests
room='############/#..........#/#.#...####.#/#..........#/#..........#/#....#.....#'
room+='/#.....#....#/#..#...#...#/#.......#..#/############'
"$tests/kit_picture" "$work/depth.png" "$room" 32 three-quarter zoom=2 seed=2027
"$tests/kit_picture" "$work/flat.png" "$room" 32 three-quarter zoom=2 seed=2027 kit_cap=0 \
    shadow_strength=0
/usr/bin/python3 "$root/scripts/draw_kit_pictures.py" "$work" "$docs"
# A large top of the sample dungeon, the light over it, with the normal maps and without.
"$tests/lit_dungeon_picture" "$docs/kit_top_lit.png" three-quarter 32 16 13 14 10 96 64
