#!/usr/bin/env bash
# Draws the README's pictures of the kinds beyond wall and floor with the real program:
#   docs/terrain_dungeon.png: the sample dungeon with every kind, at 16 px a tile (its
#       Dungeon.png, frame 0 of the motion);
#   docs/terrain_motion.gif: its pool and its lava river at 32 px, every frame of the motion,
#       each tile and frame cut from the exported Tileset.png by Dungeon.tmx's layers and
#       Tileset.tsx's animations.
# Usage: scripts/draw_terrain_pictures.sh TESSARINE_RENDER [DOCS]. Needs Debian's python3-pil.
set -euo pipefail
render=$1
root=$(cd "$(dirname "$0")/.." && pwd)
docs=${2:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --seed 2027 --size 16 --tileset --variants 4 --dungeon 64x48 --dungeon-image \
    --format png --out "$work/dungeon16" >/dev/null
"$render" --seed 2027 --size 32 --tileset --variants 4 --dungeon 64x48 --format png \
    --out "$work/dungeon32" >/dev/null
/usr/bin/python3 "$root/scripts/draw_terrain_pictures.py" "$work" "$docs"
