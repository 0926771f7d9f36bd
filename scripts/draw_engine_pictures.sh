#!/usr/bin/env bash
# Draws docs/godot_result.png and docs/ldtk_result.png from what the engines make of the real
# program's files: the sample dungeon (seed 5, 3 variants, 40 x 30) exported for Godot 3 is
# painted afresh on a TileMap by a headless Godot with the exported Tileset.tres, whose
# autotiles place the tiles; the same dungeon exported as Tileset.ldtk is drawn from its
# autoLayerTiles as an engine draws a level. Each picture shows the painting beside the
# placed tiles, at half size. The placed kinds are compared with the layer "Tiles" of the
# export's Dungeon.tmx first: on a difference nothing is drawn and the status is 1.
# Usage: draw_engine_pictures.sh TESSARINE_RENDER
# Needs godot3-server and Debian's python3-pil; optipng shrinks the pictures when installed.
set -euo pipefail
render=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
docs="$(dirname "$here")/docs"
python=/usr/bin/python3
variants=3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export_to() {
    "$render" --seed 5 --tileset --look classic --variants "$variants" --dungeon 40x30 --format png \
        --out "$2" "$1"
}
export_to --godot "$work/godot"
export_to --ldtk "$work/ldtk"

project="$work/godot"
"$python" "$here/draw_engine_pictures.py" painting "$project/Dungeon.tmx" >"$project/painting.txt"
cp "$here/engine_pictures_godot.gd" "$project/place.gd"
printf 'config_version=4\n\n[application]\n\nconfig/name="Tessarine export"\n' >"$project/project.godot"
# A private HOME keeps Godot's settings and caches out of the user's; an unknown locale
# makes Godot complain on every start.
mkdir -p "$work/home"
godot() {
    HOME="$work/home" LANG=en_US.UTF-8 timeout 120 godot3-server "$@"
}
# Without the editor's import a headless run loads Tileset.png as an 8 x 8 placeholder.
if ! godot --editor --quit --path "$project" >"$work/import.log" 2>&1; then
    cat "$work/import.log"
    echo "the import in Godot's editor failed" >&2
    exit 1
fi
if ! godot --path "$project" -s place.gd >"$work/cells.txt" 2>&1 ||
    grep -q 'SCRIPT ERROR' "$work/cells.txt"; then
    grep -E 'ERROR|SCRIPT' "$work/cells.txt" >&2
    exit 1
fi

mkdir -p "$docs"
"$python" "$here/draw_engine_pictures.py" draw "$variants" "$project" "$work/cells.txt" \
    "$work/ldtk" "$docs"
if command -v optipng >/dev/null; then
    optipng -quiet -o2 "$docs/godot_result.png" "$docs/ldtk_result.png"
fi
