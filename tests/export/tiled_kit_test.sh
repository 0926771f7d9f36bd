#!/usr/bin/env bash
# The terrain kit as Tiled itself reads it, in both kit looks: a headless Tiled runs the
# exported Automapping rules on painted maps (one of them holding all 256 neighbourhoods of a
# wall cell), and every cell of the layer it fills must hold a tile of the shape our
# placement gives (the variants are Tiled's random pick); Tiled reads the Wang set of
# Tileset.tsx and of the tileset Dungeon.tmj embeds, and every kit tile's Wang id must be the
# one its mask says.
# Usage: tiled_kit_test.sh TESSARINE_RENDER PLACEMENT_TOOL
set -u
render=$1
tool=$2
python=/usr/bin/python3
# shellcheck source=../support/client_checks.sh
source "$(dirname "$0")/../support/client_checks.sh"
need_programs tiled timeout "$python"
export QT_QPA_PLATFORM=offscreen

variants=3
looks=(three-quarter top-down)
if ! neighbourhoods=$("$tool" neighbourhoods 2>"$work/err"); then
    echo "FAIL: placement_tool neighbourhoods: $(cat "$work/err")"
    exit 1
fi

# The kinds beyond wall and floor: each kind's neighbourhoods among another kind (so both
# layers are placed at once) or among walls, and a room holding every kind.
kind_maps=()
for pair in "w g" "l #" "c s" "s ." "g l"; do
    read -r kind among <<<"$pair"
    if ! painting=$("$tool" neighbourhoods "$kind" "$among" 2>"$work/err"); then
        echo "FAIL: placement_tool neighbourhoods $pair: $(cat "$work/err")"
        exit 1
    fi
    kind_maps+=("kinds_${kind}_among_${among/\#/walls} $painting")
done
kind_maps+=("every_kind ##########/#ww..ll..#/#ww.#ll.c#/#..g#..cc#/#gggss...#/##########")

jobs=""
cases=()  # look, name, painting
for look in "${looks[@]}"; do
    set="$work/$look"
    if ! "$render" --seed 11 --tileset --variants "$variants" --look "$look" --automap-rules \
        --dungeon 40x30 --format png --out "$set" 2>"$work/err"; then
        fail "tessarine-render --look $look: $(cat "$work/err")"
        continue
    fi
    for case in "neighbourhoods $neighbourhoods" "${painted_maps[@]}" "${kind_maps[@]}"; do
        read -r name painting <<<"$case"
        if ! "$tool" paint "$painting" "$variants" 32 "$set/$name.tmx" "$look" 2>"$work/err"; then
            fail "$look, $name: $(cat "$work/err")"
            continue
        fi
        jobs+="[\"$set/$name.tmx\", \"$set/$name.placed.tmx\", \"$set/rules.txt\"],"
        cases+=("$look $name $painting")
    done
    # The room the export paints for the designer, and the dungeon with its placed layer
    # removed, so that AutoMap alone fills it.
    for name in Painted Dungeon; do
        if painting=$(painting_of "$set/$name.tmx" 2>"$work/err"); then
            jobs+="[\"$set/$name.tmx\", \"$set/$name.placed.tmx\", \"$set/rules.txt\", true],"
            cases+=("$look $name $painting")
        else
            fail "$look: cannot read the painting of $name.tmx: $(cat "$work/err")"
        fi
    done
done

# Tiled runs extensions from the configuration folder of its user; a private HOME keeps the
# user's own out and ours in. The work is deferred until Tiled has started, or Quit is lost.
extension="$work/home/.config/tiled/extensions/kit_test"
mkdir -p "$extension"
cat >"$extension/main.js" <<JS
const jobs = [${jobs%,}];
Promise.resolve().then(() => {
    const report = new TextFile("$work/report.txt", TextFile.WriteOnly);
    try {
        for (const [input, output, rules, fresh] of jobs) {
            const map = tiled.open(input);
            if (!map) {
                report.writeLine("cannot open " + input);
                continue;
            }
            for (let i = map.layerCount - 1; fresh && i >= 0; --i) {
                if (["Tiles", "Water", "Cover"].includes(map.layerAt(i).name)) map.removeLayerAt(i);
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
HOME="$work/home" timeout 150 tiled --new-instance >"$work/tiled.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    fail "tiled exited with status $status (124: it hung)"
    cat "$work/tiled.log"
fi
[ -f "$work/report.txt" ] || fail "the extension did not run: no report"
grep -v '^wrote ' "$work/report.txt" 2>/dev/null | while read -r line; do echo "FAIL: $line"; done
grep -qv '^wrote ' "$work/report.txt" 2>/dev/null && failures=$((failures + 1))

cells=0
kind_cells=0
for case in "${cases[@]}"; do
    read -r look name painting <<<"$case"
    output="$work/$look/$name.placed.tmx"
    [ -f "$output" ] || { fail "$look, $name: Tiled wrote no map"; continue; }
    if ! result=$("$tool" check-kit "$painting" "$variants" "$output" 2>&1); then
        fail "$look, $name: Tiled's AutoMap differs from our placement: $result"
        continue
    fi
    # "N cells, variants 1 2 3": with hundreds of cells Tiled's random pick among the output
    # layers turns up every variant.
    [ "${result#*, }" = "variants $(seq -s ' ' "$variants")" ] ||
        fail "$look, $name: $result: the random outputs are not all used"
    cells=$((cells + ${result%% *}))
    # The kinds' layers, cell for cell.
    if ! result=$("$tool" check-kinds "$painting" "$variants" "$output" 2>&1); then
        fail "$look, $name: Tiled's AutoMap places the kinds otherwise: $result"
        continue
    fi
    kind_cells=$((kind_cells + ${result%% *}))
done

# The Wang set as Tiled reads it back: every tile of the set's Wang id from the tile's mask
# (a side or corner Wall, 1, where the mask has its bit, else Floor, 2), every floor Floor all
# round, every walls' tile but the lone wall cell's (mask 0) and the empty cell in the set; the
# kinds' tiles below the walls' are in none.
wang_agrees() {  # TILED_JSON VARIANTS: a tileset, or a map whose first tileset is embedded
    "$python" - "$1" "$2" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
variants = int(sys.argv[2])
tileset = data["tilesets"][0] if "tilesets" in data else data
sets = tileset.get("wangsets", [])
if len(sets) != 1:
    sys.exit("%d Wang sets" % len(sets))
wang = sets[0]
colours = [c["name"] for c in wang["colors"]]
problems = []
if wang["type"] != "mixed" or colours != ["Wall", "Floor"]:
    problems.append("a %s set of %s" % (wang["type"], colours))
ids = {t["tileid"]: t["wangid"] for t in wang["wangtiles"]}
tiles = {t["id"]: t for t in tileset["tiles"]}
expected = {}
for tile_id, tile in tiles.items():
    mask = {p["name"]: p["value"] for p in tile.get("properties", [])}.get("mask")
    if tile["type"] == "floor":
        expected[tile_id] = [2] * 8
    elif mask is not None and mask != 0 and tile["type"] in ("top", "face"):
        expected[tile_id] = [1 if mask >> i & 1 else 2 for i in range(8)]
for tile_id in sorted(set(ids) | set(expected)):
    if ids.get(tile_id) != expected.get(tile_id):
        problems.append("tile %d: Wang id %s, its mask gives %s" %
                        (tile_id, ids.get(tile_id), expected.get(tile_id)))
if len(ids) != 47 * variants:
    problems.append("%d tiles in the set, not %d" % (len(ids), 47 * variants))
# Tiled's reading of the moving kinds: each water and lava shape's first frame plays its six
# frames (the default), each a tile of the same kind and mask, 150 ms each.
animated = [t for t in tileset["tiles"] if t.get("animation")]
def mask_of(t):
    return {p["name"]: p["value"] for p in t.get("properties", [])}.get("mask")
for t in animated:
    frames = t["animation"]
    if len(frames) != 6 or any(tiles[f["tileid"]]["type"] != t["type"] or
                               mask_of(tiles[f["tileid"]]) != mask_of(t) or
                               f["duration"] != 150 for f in frames):
        problems.append("tile %d: animation %s" % (t["id"], frames))
if sorted(t["type"] for t in animated) != ["lava"] * 47 + ["water"] * 47:
    problems.append("%d animated tiles" % len(animated))
if problems:
    sys.exit("; ".join(problems[:10]))
print(len(ids))
PY
}
wang_tiles=0
for look in "${looks[@]}"; do
    set="$work/$look"
    [ -f "$set/Tileset.tsx" ] || continue
    for conversion in "--export-tileset json Tileset.tsx tileset.json" \
        "--export-map json --embed-tilesets Dungeon.tmj dungeon.json"; do
        read -r -a words <<<"$conversion"
        if ! tiled "${words[@]:0:${#words[@]}-2}" "$set/${words[-2]}" "$set/${words[-1]}" \
            2>"$work/err"; then
            fail "$look: tiled $conversion: $(cat "$work/err")"
        elif ! n=$(wang_agrees "$set/${words[-1]}" "$variants" 2>&1); then
            fail "$look: tiled $conversion: $n"
        else
            wang_tiles=$((wang_tiles + n))
        fi
    done
done

if [ "$failures" -eq 0 ]; then
    echo "Tiled's AutoMap places the kit as our placement does ($cells cells compared," \
        "$kind_cells cells of the kinds' layers);" \
        "its Wang sets hold $wang_tiles tiles, each with its mask's Wang id"
fi
exit $((failures > 0))
