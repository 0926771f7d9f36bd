#!/usr/bin/env bash
# The terrain kit's Godot 3 files as Godot itself reads them: a headless Godot imports a kit
# export as a project, then godot_kit_check.gd paints maps with Tileset.tres (among them the
# one holding all 256 neighbourhoods of a wall cell), lets update_bitmask_region() place them
# and compares every cell's shape with the kit's placement; it also checks the exported
# Dungeon.tscn cell by cell, the collision shapes and the texture's size.
# Usage: godot_kit_test.sh KIT_TOOL
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/client_checks.sh
source "$here/../support/client_checks.sh"
need_programs godot3-server timeout

variants=3
tile=32
extrude=1
seed=5
columns=40
rows=30
project="$work/project"
if ! "$tool" export three-quarter "$variants" "$extrude" "$tile" "$columns" "$rows" "$seed" \
    "$project" 2>"$work/err"; then
    echo "FAIL: the kit export: $(cat "$work/err")"
    exit 1
fi
for file in Tileset.tres Tileset.gd Tileset.png Tileset.png.import Dungeon.tscn; do
    [ -f "$project/$file" ] || fail "the export has no $file"
done

cases=(
    "${painted_maps[@]}"
    "all_neighbourhoods $("$tool" neighbourhoods)"
    "one_wall_cell_in_floor ./#/."
    "floor_at_the_edges ...../.#.#./....."
    "all_wall ###/###"
)
dungeon=$("$tool" dungeon "$columns" "$rows" "$seed")
cases+=("Dungeon $dungeon")

pitch=$((tile + 2 * extrude))
# The walls' row of blocks, then the kinds' blocks in rows of as many: the six frames (the
# default) of water and of lava, each kind in rows of its own, then chasm, grass and sand.
block_rows=$((1 + 2 * ((6 + variants - 1) / variants) + (3 + variants - 1) / variants))
echo "$variants $((7 * variants * pitch)) $((7 * block_rows * pitch))" >"$project/cases.txt"
for case in "${cases[@]}"; do
    read -r name painting <<<"$case"
    echo "$name $painting $("$tool" place "$painting")" >>"$project/cases.txt"
done
echo "Dungeon.tscn $dungeon $("$tool" place "$dungeon") $("$tool" tiles "$dungeon" "$variants" \
    "$seed")" >>"$project/cases.txt"
godot3_check "$project" "Tessarine kit export" "$here/godot_kit_check.gd"
status=$?
[ -f "$project/Tileset.png.import" ] || fail "Godot did not import Tileset.png"
# The export brings Tileset.png.import itself, so the imported texture is what shows the import.
compgen -G "$project/.import/Tileset.png-*.stex" >/dev/null || fail "Godot did not import Tileset.png"
grep -E '^(FAIL: |compared )' "$work/check.log"
if [ "$status" -ne 0 ]; then
    fail "check.gd exited with status $status (124: it hung)"
    grep -E 'ERROR|SCRIPT' "$work/check.log"
fi
grep -q 'SCRIPT ERROR' "$work/check.log" && fail "a script error in Godot: $(grep -A1 'SCRIPT ERROR' "$work/check.log")"

[ "$failures" -eq 0 ] && echo "Godot's autotile places every painted map as the kit's placement does"
exit $((failures > 0))
