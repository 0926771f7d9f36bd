#!/usr/bin/env bash
# A level painted elsewhere, end to end through the real clients: a headless Tiled paints it
# with the exported Paint.tsx and saves it as .tmx (CSV) and .tmj (Base64, zlib), and an LDtk
# project is painted with it (its IntGrid changed as LDtk's editor would, its tiles left for
# the rules); tessarine-render exports each in place of the sample dungeon. Every export's maps
# must hold the painting cell for cell: the painted layer of its Tiled map, Tiled's own AutoMap
# on it against our placement, the LDtk project's IntGrid, its rules and its tiles (the checks
# of ldtk_check.cjs), Godot 3's autotile painting it and the exported scene loaded in a
# headless Godot 3.2.3 (godot_kit_check.gd), and tmxrasterizer's drawing of the map must be
# the level's picture.
# Usage: painting_clients_test.sh TESSARINE_RENDER PLACEMENT_TOOL TILED_IMAGE_TOOL KIT_TOOL
set -u
render=$1
tool=$2
image_tool=$3
kit_tool=$4
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/client_checks.sh
source "$here/../support/client_checks.sh"
need_programs tiled tmxrasterizer timeout node godot3-server "$python"
export QT_QPA_PLATFORM=offscreen
modules="$here/ldtk_reader/node_modules"

variants=3
# A level a designer might paint: rooms of several sizes, corridors, a pillar, a lone wall.
painting="########################/#....####.......########/#....####.......###..###/#.........#.....###..###/#....####.......###..###/######.###.....#.....###/######.#####.####.##.###/###.......##.####.##.###/###.#.....##......##.###/###.......########..####/###########.......#..###/#.....#####.####......##/#.........#.#..#......##/#.....###...#..####...##/#.....##########.......#/########################"
IFS=/ read -r -a rows <<<"$painting"
columns=${#rows[0]}
row_count=${#rows[@]}

set="$work/set"
if ! "$render" --seed 3 --tileset --variants "$variants" --automap-rules --out "$set" 2>"$work/err"; then
    echo "FAIL: tessarine-render: $(cat "$work/err")"
    exit 1
fi

# Tiled paints the level with the paint tiles, found by their type, and saves it twice.
js_rows=$(printf '"%s",' "${rows[@]}")
extension="$work/home/.config/tiled/extensions/paint_level"
mkdir -p "$extension"
cat >"$extension/main.js" <<JS
const rows = [${js_rows%,}];
Promise.resolve().then(() => {
    const report = new TextFile("$work/paint_report.txt", TextFile.WriteOnly);
    try {
        const paint = tiled.open("$set/Paint.tsx");
        const tiles = {};
        for (let id = 0; id < paint.tileCount; ++id) tiles[paint.tile(id).type] = paint.tile(id);
        const map = new TileMap();
        map.setSize(rows[0].length, rows.length);
        map.setTileSize(32, 32);
        map.addTileset(paint);
        const layer = new TileLayer("Painted");
        map.addLayer(layer);
        const edit = layer.edit();
        for (let y = 0; y < rows.length; ++y) {
            for (let x = 0; x < rows[y].length; ++x)
                edit.setTile(x, y, tiles[rows[y][x] === "#" ? "paint-wall" : "paint-floor"]);
        }
        edit.apply();
        map.layerDataFormat = TileMap.CSV;
        const tmx = tiled.mapFormat("tmx").write(map, "$work/castle.tmx");
        map.layerDataFormat = TileMap.Base64Zlib;
        const tmj = tiled.mapFormat("json").write(map, "$work/keep.tmj");
        report.writeLine(tmx || tmj ? "cannot write: " + tmx + " " + tmj : "wrote");
    } catch (e) {
        report.writeLine("script error: " + e);
    }
    report.commit();
    tiled.trigger("Quit");
});
JS
HOME="$work/home" timeout 120 tiled --new-instance >"$work/tiled.log" 2>&1 ||
    fail "tiled exited with status $? while painting"
[ "$(cat "$work/paint_report.txt" 2>/dev/null)" = wrote ] ||
    { fail "Tiled did not paint the level: $(cat "$work/paint_report.txt" 2>/dev/null)"; exit 1; }
grep -q 'encoding="csv"' "$work/castle.tmx" || fail "Tiled wrote castle.tmx without CSV"
grep -q '"compression":"zlib"' "$work/keep.tmj" || fail "Tiled wrote keep.tmj without zlib"
cp "$set/Paint.tsx" "$set/Paint.png" "$work/"

# The LDtk project: an exported one of the level's size, painted with the level's values.
if ! "$render" --seed 4 --tileset --variants 2 --ldtk --dungeon "${columns}x${row_count}" \
    --out "$work/ldtk_template" 2>"$work/err"; then
    fail "tessarine-render --ldtk: $(cat "$work/err")"
fi
"$python" - "$work/ldtk_template/Tileset.ldtk" "$work/tower.ldtk" "$painting" <<'PY' ||
import json, sys
project = json.load(open(sys.argv[1]))
values = {v["identifier"]: v["value"] for v in project["defs"]["layers"][0]["intGridValues"]}
layer = project["levels"][0]["layerInstances"][0]
layer["intGridCsv"] = [values["wall" if c == "#" else "floor"] for c in sys.argv[3].replace("/", "")]
layer["autoLayerTiles"] = []
json.dump(project, open(sys.argv[2], "w"))
PY
    fail "cannot paint the LDtk project"

# painting_of_ldtk PROJECT: the IntGrid of its first level as rows of '#' and '.'.
painting_of_ldtk() {
    "$python" - "$1" <<'PY'
import json, sys
project = json.load(open(sys.argv[1]))
values = {v["value"]: v["identifier"] for v in project["defs"]["layers"][0]["intGridValues"]}
layer = project["levels"][0]["layerInstances"][0]
cells = ["#" if values.get(v) == "wall" else "." if values.get(v) == "floor" else "?" for v in layer["intGridCsv"]]
width = layer["__cWid"]
print("/".join("".join(cells[i:i + width]) for i in range(0, len(cells), width)))
PY
}

jobs=""
for source in castle.tmx keep.tmj tower.ldtk; do
    name=${source%.*}
    out="$work/out_$name"
    if ! "$render" --seed 7 --tileset --variants "$variants" --painting "$work/$source" \
        --ldtk --godot --godot4 --dungeon-image --format png --out "$out" 2>"$work/err"; then
        fail "$source: tessarine-render --painting: $(cat "$work/err")"
        continue
    fi
    for file in "$name.tmx" "$name.tmj" "$name.png" "$name.tscn" "${name}_godot4.tscn" Tileset.ldtk; do
        [ -f "$out/$file" ] || fail "$source: the export has no $file"
    done
    [ -e "$out/Dungeon.tmx" ] && fail "$source: the export wrote the sample dungeon too"
    got=$(painting_of "$out/$name.tmx" 2>&1)
    [ "$got" = "$painting" ] || fail "$source: $name.tmx's layer Painted is not the painting: $got"
    got=$(painting_of_ldtk "$out/Tileset.ldtk" 2>&1)
    [ "$got" = "$painting" ] || fail "$source: Tileset.ldtk's IntGrid is not the painting: $got"
    if [ -d "$modules/@excaliburjs/plugin-ldtk" ]; then
        node "$here/ldtk_check.cjs" "$modules" "$out/Tileset.ldtk" --kit "$out/$name.tmj" \
            >"$work/log" 2>&1 || fail "$source: the LDtk project: $(head -5 "$work/log")"
    fi
    if tmxrasterizer "$out/$name.tmx" "$out/drawn.png" 2>"$work/err"; then
        size=$("$image_tool" size "$out/$name.png")
        read -r width height <<<"$size"
        diff=$("$image_tool" same "$out/drawn.png" 0 0 "$out/$name.png" 0 0 "$width" "$height") ||
            fail "$source: tmxrasterizer's drawing of $name.tmx is not $name.png: $diff"
    else
        fail "$source: tmxrasterizer: $(cat "$work/err")"
    fi
    jobs+="[\"$out/$name.tmx\", \"$out/placed.tmx\", \"$out/rules.txt\"],"
done

# Godot 3: the level painted with the exported autotile, and the exported scene, each cell the
# kit's shape of its neighbourhood and the scene's the very tile of the export.
if [ -f "$work/out_castle/castle.tscn" ]; then
    shapes=$("$kit_tool" place "$painting")
    {
        echo "$variants $((7 * variants * 32)) $((7 * 32))"
        echo "castle $painting $shapes"
        echo "castle.tscn $painting $shapes $("$kit_tool" tiles "$painting" "$variants" 7)"
    } >"$work/out_castle/cases.txt"
    godot3_check "$work/out_castle" "Tessarine painting" "$here/godot_kit_check.gd"
    status=$?
    grep -E '^(FAIL: |compared )' "$work/check.log"
    [ "$status" -eq 0 ] || fail "Godot 3 does not place the level as we do (status $status)"
    grep -q 'SCRIPT ERROR' "$work/check.log" &&
        fail "a script error in Godot: $(grep -A1 'SCRIPT ERROR' "$work/check.log")"
fi

# Tiled's own AutoMap on each exported map, its placed layer removed first.
cat >"$extension/main.js" <<JS
const jobs = [${jobs%,}];
Promise.resolve().then(() => {
    const report = new TextFile("$work/automap_report.txt", TextFile.WriteOnly);
    try {
        for (const [input, output, rules] of jobs) {
            const map = tiled.open(input);
            for (let i = map.layerCount - 1; i >= 0; --i) {
                if (map.layerAt(i).name === "Tiles") map.removeLayerAt(i);
            }
            map.autoMap(rules);
            const error = tiled.mapFormat("tmx").write(map, output);
            report.writeLine(error ? "cannot write " + output + ": " + error : "wrote " + output);
            tiled.close(map);
        }
    } catch (e) {
        report.writeLine("script error: " + e);
    }
    report.commit();
    tiled.trigger("Quit");
});
JS
HOME="$work/home" timeout 150 tiled --new-instance >"$work/tiled.log" 2>&1 ||
    fail "tiled exited with status $? while placing"
grep -v '^wrote ' "$work/automap_report.txt" 2>/dev/null | while read -r line; do echo "FAIL: $line"; done
for source in castle keep tower; do
    placed="$work/out_$source/placed.tmx"
    [ -f "$placed" ] || { fail "$source: Tiled's AutoMap wrote no map"; continue; }
    result=$("$tool" check-kit "$painting" "$variants" "$placed" 2>&1) ||
        fail "$source: Tiled's AutoMap differs from our placement: $result"
done

[ "$failures" -eq 0 ] && echo "the level painted in Tiled and in LDtk is every export's map, cell for cell"
exit $((failures > 0))
