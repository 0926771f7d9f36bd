#!/usr/bin/env bash
# The exported Godot 3 files as Godot itself reads them: a headless Godot imports the export
# as a project, then godot_check.gd paints a table of maps with Tileset.tres, lets the
# autotile bitmask place them, and compares every cell with our placement; it also checks
# the exported Dungeon.tscn cell by cell, the collision shapes and the texture's size.
# Usage: godot_tileset_test.sh TESSARINE_RENDER PLACEMENT_TOOL
set -u
render=$1
tool=$2
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/client_checks.sh
source "$here/../support/client_checks.sh"
need_programs godot3-server timeout "$python"

variants=3
tile=32
extrude=1
project="$work/project"
if ! "$render" --seed 5 --tileset --look classic --variants "$variants" --extrude "$extrude" --godot \
    --dungeon 40x30 --format png --out "$project" 2>"$work/err"; then
    echo "FAIL: tessarine-render: $(cat "$work/err")"
    exit 1
fi
for file in Tileset.tres Tileset.gd Tileset.png Tileset.png.import Dungeon.tscn; do
    [ -f "$project/$file" ] || fail "the export has no $file"
done

# The shared paintings, and more corners and edges for the bitmask to match.
cases=(
    "${painted_maps[@]}"
    "l_shaped_mirrored #######/###...#/###...#/#.....#/#######"
    "rooms_touching_at_a_corner ######/#..###/#..###/###..#/###..#/######"
    "floor_at_the_edges ...../.#.#./....."
    "one_wall_cell_in_floor ./#/."
)
# The dungeon's painting, read back from Dungeon.tmx.
if dungeon=$(painting_of "$project/Dungeon.tmx" 2>"$work/err"); then
    # Painted afresh with the autotile, and as the exported scene holds it.
    cases+=("Dungeon $dungeon" "Dungeon.tscn $dungeon")
else
    fail "cannot read the painting of Dungeon.tmx: $(cat "$work/err")"
fi

pitch=$((tile + 2 * extrude))
echo "$variants $((variants * pitch)) $((3 * pitch))" >"$project/cases.txt"
for case in "${cases[@]}"; do
    read -r name painting <<<"$case"
    echo "$name $painting $("$tool" place "$painting")" >>"$project/cases.txt"
done
godot3_check "$project" "Tessarine export" "$here/godot_check.gd"
status=$?
[ -f "$project/Tileset.png.import" ] || fail "Godot did not import Tileset.png"
# The export brings Tileset.png.import itself, so the imported texture is what shows the import.
compgen -G "$project/.import/Tileset.png-*.stex" >/dev/null || fail "Godot did not import Tileset.png"
grep '^FAIL: ' "$work/check.log"
if [ "$status" -ne 0 ]; then
    fail "check.gd exited with status $status (124: it hung)"
    grep -E 'ERROR|SCRIPT' "$work/check.log"
fi
grep -q 'SCRIPT ERROR' "$work/check.log" && fail "a script error in Godot: $(grep -A1 'SCRIPT ERROR' "$work/check.log")"

[ "$failures" -eq 0 ] && echo "Godot's autotile places every painted map as our placement does"
exit $((failures > 0))
