#!/usr/bin/env bash
# Exports the same classic sets with two builds of tessarine-render and compares every file
# byte for byte: the classic look is to stay exactly as it was while the kit's looks change.
# Each set is exported by the look option and by a preset that names the look, in both image
# formats, with and without a palette, with every map format and a dungeon.
# Usage: scripts/compare_classic.sh BEFORE_RENDER AFTER_RENDER
set -uo pipefail
before=$1
after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '<look>classic</look>\r\n' >"$work/classic.txt"
printf 'GIMP Palette\n15 56 15\n48 98 48\n139 172 15\n155 188 15\n' >"$work/greens.gpl"
all=(--tileset --variants 3 --extrude 1 --normal-map --automap-rules --godot --godot4 --ldtk
    --dungeon 24x16 --dungeon-image)
cases=(
    "--seed 7 --preview --look classic ${all[*]}"
    "--seed 7 --preview --format png --preset $work/classic.txt ${all[*]}"
    "--seed 3 --size 16 --preview --format png --palette $work/greens.gpl --dither bayer4 --look classic ${all[*]}"
    "--seed 9 --size 48 --preview --look classic --tileset --room 9x7"
    "--seed 5 --preview --preset $work/classic.txt"
)
failures=0
files=0
for i in "${!cases[@]}"; do
    read -r -a options <<<"${cases[$i]}"
    for side in before after; do
        render=$before
        [ "$side" = after ] && render=$after
        if ! "$render" "${options[@]}" --out "$work/$side$i" 2>"$work/err"; then
            echo "FAIL: $side: ${cases[$i]}: $(cat "$work/err")"
            failures=$((failures + 1))
        fi
    done
    if ! difference=$(diff -r "$work/before$i" "$work/after$i"); then
        echo "FAIL: ${cases[$i]}: $difference"
        failures=$((failures + 1))
    fi
    files=$((files + $(find "$work/after$i" -type f | wc -l)))
done
echo "$files files compared, $failures failures"
[ "$failures" -eq 0 ]
