#!/usr/bin/env bash
# The exported LDtk project as a game's LDtk reader takes it: the strict schema of an engine
# plugin from npm, then ldtk_check.cjs's checks of meaning (sizes, values, tile sources, the
# rule group applied to the painting gives exactly the saved tiles, the Tiled map of the same
# export agrees). The terrain kit's projects, from LDTK_KIT_TOOL, are checked the same way and
# each cell's tile against the kit's mask rule: the kit's exports, every 3 x 3 neighbourhood of
# a wall cell in both looks, and the paintings the client tests share. Broken copies of a
# good project must be refused, so the checks can fail.
# Usage: ldtk_reader_test.sh TESSARINE_RENDER LDTK_KIT_TOOL
set -u
render=$1
kit_tool=$2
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
    "dungeon --seed 5 --tileset --look classic --variants 3 --extrude 1 --dungeon 40x30 --format png"
    "large_dungeon --seed 8 --tileset --look classic --variants 16 --dungeon 256x256 --format png"
    "preview_room --seed 2 --tileset --look classic"
    "sized_room --seed 4 --tileset --look classic --variants 2 --extrude 2 --room 9x6"
    "small_tiles --seed 6 --tileset --look classic --variants 4 --dungeon 16x16 --preset $work/small.txt"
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

# The kit: name, then ldtk_kit_tool's arguments before the folder.
kit_projects=(
    "kit_dungeon export three-quarter 5 3 1 40x30"
    "kit_top_down_dungeon export top-down 8 4 2 64x48"
    "kit_large_dungeon export three-quarter 9 16 0 256x256"
    "kit_neighbourhoods level three-quarter 3 3 neighbourhoods"
    "kit_top_down_neighbourhoods level top-down 7 2 neighbourhoods"
)
for entry in "${painted_maps[@]}"; do
    read -r name painting <<<"$entry"
    kit_projects+=("kit_$name level three-quarter 11 2 $painting")
done
for entry in "${kit_projects[@]}"; do
    read -r name arguments <<<"$entry"
    out="$work/$name"
    # shellcheck disable=SC2086  # the arguments are words
    if ! "$kit_tool" $arguments "$out" 2>"$work/err"; then
        fail "$name: ldtk_kit_tool: $(cat "$work/err")"
        continue
    fi
    tiled=()
    [ -f "$out/Dungeon.tmj" ] && tiled=("$out/Dungeon.tmj")
    if ! check "$out/Tileset.ldtk" --kit "${tiled[@]}" >"$work/log" 2>&1; then
        fail "$name: $(head -5 "$work/log")"
    fi
done

# changed_copy GOOD CHANGE COPY: the project in folder GOOD, changed by CHANGE (a JavaScript
# statement on the parsed project `p` and its one layer instance `l`), into folder COPY.
changed_copy() {
    mkdir -p "$3"
    cp "$1/Tileset.png" "$3/"
    node -e "
        const fs = require('fs');
        const p = JSON.parse(fs.readFileSync(process.argv[1], 'utf8'));
        const named = (list, key, name) => list.find((x) => x[key] === name);
        const d = named(p.defs.layers, 'identifier', 'Painted');
        const l = named(p.levels[0].layerInstances, '__identifier', 'Painted');
        const sd = named(p.defs.layers, 'identifier', 'Shadows');
        const sl = named(p.levels[0].layerInstances, '__identifier', 'Shadows');
        $2;
        fs.writeFileSync(process.argv[2], JSON.stringify(p));
    " "$1/Tileset.ldtk" "$3/Tileset.ldtk" 2>"$work/err"
}

# breaks GOOD [CHECK OPTIONS]: every copy of GOOD changed by an entry NAME|CHANGE of $changes
# must be refused by the checks.
breaks() {
    local good=$1 entry name copy
    shift
    for entry in "${changes[@]}"; do
        name=${entry%%|*}
        copy="$work/broken_$name"
        if ! changed_copy "$good" "${entry#*|}" "$copy"; then
            fail "cannot break the project ($name): $(cat "$work/err")"
            continue
        fi
        if check "$copy/Tileset.ldtk" "$@" >"$work/log" 2>&1; then
            fail "a project with $name passes the checks"
        fi
    done
}

# Broken copies of the first project, each a fault the checks must see.
broken=(
    "a_field_renamed|l.cWid = l.__cWid; delete l.__cWid"
    "a_field_of_the_wrong_type|p.defs.tilesets[0].pxWid = String(p.defs.tilesets[0].pxWid)"
    "the_painting_a_cell_short|l.intGridCsv.pop()"
    "an_undefined_value|l.intGridCsv[0] = 7"
    "a_tile_missing|l.autoLayerTiles.pop()"
    "a_tile_of_another_kind|l.autoLayerTiles[0].t = (l.autoLayerTiles[0].t + 3) % 9"
    "a_source_off_by_a_pixel|l.autoLayerTiles[0].src[0] += 1"
    "a_tile_in_the_wrong_cell|l.autoLayerTiles[0].px[0] += d.gridSize"
    "a_rule_tile_outside_the_tileset|d.autoRuleGroups[0].rules[0].tileRectsIds[0] = [99]"
    "the_rules_in_another_order|d.autoRuleGroups[0].rules.reverse()"
    "the_tileset_a_pixel_wider|p.defs.tilesets[0].pxWid += 1"
    "a_uid_used_twice|p.levels[0].uid = p.defs.tilesets[0].uid"
)
changes=("${broken[@]}")
breaks "$work/dungeon"

# Broken copies of a kit project. The swaps agree with their own rules, so only the mask rule
# sees them: they must pass without --kit.
swap='const swap = (A, B, def = d, inst = l) => {
    const r = def.autoRuleGroups[0].rules, a = r[A].tileRectsIds,
          b = r[B].tileRectsIds, ts = p.defs.tilesets[0], pitch = ts.tileGridSize + ts.spacing;
    const to = new Map([...a.map((x, i) => [x[0], b[i][0]]), ...b.map((x, i) => [x[0], a[i][0]])]);
    [r[A].tileRectsIds, r[B].tileRectsIds] = [b, a];
    for (const t of inst.autoLayerTiles) {
        if (!to.has(t.t)) continue;
        t.t = to.get(t.t);
        t.src = [ts.padding + t.t % ts.__cWid * pitch,
                 ts.padding + Math.floor(t.t / ts.__cWid) * pitch];
    }
}'
kit_good="$work/kit_neighbourhoods"
changes=(
    "two_shapes_swapped|$swap; swap(1, 2)"
    "the_floor_and_a_shape_swapped|$swap; swap(0, 47)"
    "two_shadows_swapped|$swap; swap(0, 1, sd, sl)"
)
for entry in "${changes[@]}"; do
    name=${entry%%|*}
    copy="$work/swapped_$name"
    if ! changed_copy "$kit_good" "${entry#*|}" "$copy"; then
        fail "cannot break the project ($name): $(cat "$work/err")"
    elif ! check "$copy/Tileset.ldtk" >"$work/log" 2>&1; then
        fail "$name: the swap is not consistent with its rules: $(head -3 "$work/log")"
    fi
done
changes+=(
    "a_rule_one_variant_short|d.autoRuleGroups[0].rules[5].tileRectsIds.pop()"
    "a_corner_that_should_not_count|d.autoRuleGroups[0].rules[1].pattern[0] = 2"
    "the_image_cut_as_the_classic_tiles|p.defs.tilesets[0].__cWid = 3; p.defs.tilesets[0].__cHei = 3"
)
breaks "$kit_good" --kit

[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#exports[@]} exported projects and ${#kit_projects[@]} kit projects read and" \
    "checked, $((${#broken[@]} + ${#changes[@]})) broken copies refused"
