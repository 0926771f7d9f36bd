#!/usr/bin/env bash
# The exported normal map as Godot 3 reads it: a headless Godot imports an export with
# --godot --normal-map (the classic tiles and the terrain kit), then godot_normal_map_check.gd
# loads Tileset.tres and finds every tile's normal_map to be the imported Tileset_n.png. The
# files name each other relative to themselves, so the last case copies an export with its
# dungeon into a sub-folder of a project, where the TileSet, its script, both textures and the
# scene must load all the same.
# Usage: godot_normal_map_test.sh TESSARINE_RENDER
set -u
render=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/client_checks.sh
source "$here/../support/client_checks.sh"
need_programs godot3-server timeout

tile=32
extrude=1
# look | the folder of the project the export goes into
for case in "classic|" "three-quarter|" "three-quarter|tiles/level 1"; do
    IFS='|' read -r look folder <<<"$case"
    project="$work/$look${folder:+-in-a-folder}"
    files="$project${folder:+/$folder}"
    if ! "$render" --seed 5 --tileset --variants 2 --extrude "$extrude" --look "$look" \
        --godot --normal-map ${folder:+--dungeon 20x16} --format png --out "$files" 2>"$work/err"; then
        fail "tessarine-render --look $look: $(cat "$work/err")"
        continue
    fi
    [ -n "$folder" ] && look="$look in $folder"
    for file in Tileset.tres Tileset.png Tileset_n.png; do
        [ -f "$files/$file" ] || fail "the $look export has no $file"
    done
    # The middle of the floor's plate: the floor is the third row of the classic image and
    # the kit's floor cell (column 5, row 6 of its layout) in the kit's.
    pitch=$((tile + 2 * extrude))
    if [ "$look" = classic ]; then
        echo "$((extrude + tile / 2)) $((2 * pitch + extrude + tile / 2))" >"$project/flat.txt"
    else
        echo "$((5 * pitch + extrude + tile / 2)) $((6 * pitch + extrude + tile / 2))" >"$project/flat.txt"
    fi
    echo "res://${folder:+$folder/}" >>"$project/flat.txt"
    godot3_check "$project" "Tessarine normals, $look" "$here/godot_normal_map_check.gd"
    status=$?
    [ -f "$files/Tileset_n.png.import" ] || fail "Godot did not import Tileset_n.png ($look)"
    grep '^FAIL: ' "$work/check.log" | sed "s|^|$look: |"
    [ "$status" -eq 0 ] || fail "check.gd exited with status $status for $look (124: it hung)"
    grep -q 'SCRIPT ERROR' "$work/check.log" &&
        fail "a script error in Godot: $(grep -A1 'SCRIPT ERROR' "$work/check.log")"
    grep -E '^(tiles|scene) ' "$work/check.log" | sed "s|^|$look: |"
    if [ -n "$folder" ] && ! grep -q '^scene ' "$work/check.log"; then
        fail "the scene in $folder was not checked"
    fi
done
[ "$failures" -eq 0 ] && echo "Godot 3 loads every tile's normal map as the imported Tileset_n.png, from any folder"
exit $((failures > 0))
