#!/usr/bin/env bash
# The exported LDtk project as a game's LDtk reader takes it: the strict schema of an engine
# plugin from npm, then ldtk_check.cjs's checks of meaning (sizes, values, tile sources, the
# rule group applied to the painting gives exactly the saved tiles, the Tiled map of the same
# export agrees). Broken copies of a good project must be refused, so the checks can fail.
# Usage: ldtk_reader_test.sh TESSARINE_RENDER
set -u
render=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/client_checks.sh
source "$here/../support/client_checks.sh"
need_programs node
modules="$here/ldtk_reader/node_modules"
if [ ! -d "$modules/@excaliburjs/plugin-ldtk" ]; then
    echo "SKIP: the LDtk reader is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
check() { node "$here/ldtk_check.cjs" "$modules" "$@"; }

# name, then tessarine-render's options
exports=(
    "dungeon --seed 5 --tileset --variants 3 --extrude 1 --dungeon 40x30 --format png"
    "large_dungeon --seed 8 --tileset --variants 16 --dungeon 256x256 --format png"
    "preview_room --seed 2 --tileset"
    "sized_room --seed 4 --tileset --variants 2 --extrude 2 --room 9x6"
    "small_tiles --seed 6 --tileset --variants 4 --dungeon 16x16 --preset $work/small.txt"
)
printf '<size>16</size>\r\n' >"$work/small.txt"
for entry in "${exports[@]}"; do
    read -r name options <<<"$entry"
    out="$work/$name"
    # shellcheck disable=SC2086  # the options are words
    if ! "$render" $options --ldtk --out "$out" 2>"$work/err"; then
        fail "$name: tessarine-render: $(cat "$work/err")"
        continue
    fi
    tiled=()
    [ -f "$out/Dungeon.tmj" ] && tiled=("$out/Dungeon.tmj")
    if ! check "$out/Tileset.ldtk" "${tiled[@]}" >"$work/log" 2>&1; then
        fail "$name: $(head -5 "$work/log")"
    fi
done

# Broken copies of the first project, each a fault the checks must see: name, then a
# JavaScript statement on the parsed project `p` and its one layer instance `l`.
broken=(
    "a_field_renamed|l.cWid = l.__cWid; delete l.__cWid"
    "a_field_of_the_wrong_type|p.defs.tilesets[0].pxWid = String(p.defs.tilesets[0].pxWid)"
    "the_painting_a_cell_short|l.intGridCsv.pop()"
    "an_undefined_value|l.intGridCsv[0] = 7"
    "a_tile_missing|l.autoLayerTiles.pop()"
    "a_tile_of_another_kind|l.autoLayerTiles[0].t = (l.autoLayerTiles[0].t + 3) % 9"
    "a_source_off_by_a_pixel|l.autoLayerTiles[0].src[0] += 1"
    "a_tile_in_the_wrong_cell|l.autoLayerTiles[0].px[0] += p.defs.layers[0].gridSize"
    "a_rule_tile_outside_the_tileset|p.defs.layers[0].autoRuleGroups[0].rules[0].tileRectsIds[0] = [99]"
    "the_rules_in_another_order|p.defs.layers[0].autoRuleGroups[0].rules.reverse()"
    "the_tileset_a_pixel_wider|p.defs.tilesets[0].pxWid += 1"
    "a_uid_used_twice|p.levels[0].uid = p.defs.tilesets[0].uid"
)
good="$work/dungeon"
for entry in "${broken[@]}"; do
    name=${entry%%|*}
    change=${entry#*|}
    copy="$work/broken_$name"
    mkdir -p "$copy"
    cp "$good/Tileset.png" "$copy/"
    if ! node -e "
        const fs = require('fs');
        const p = JSON.parse(fs.readFileSync(process.argv[1], 'utf8'));
        const l = p.levels[0].layerInstances[0];
        $change;
        fs.writeFileSync(process.argv[2], JSON.stringify(p));
    " "$good/Tileset.ldtk" "$copy/Tileset.ldtk" 2>"$work/err"; then
        fail "cannot break the project ($name): $(cat "$work/err")"
        continue
    fi
    if check "$copy/Tileset.ldtk" >"$work/log" 2>&1; then
        fail "a project with $name passes the checks"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#exports[@]} exported projects read and checked, ${#broken[@]} broken copies refused"
