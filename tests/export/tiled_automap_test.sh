#!/usr/bin/env bash
# The exported Automapping rules as Tiled itself runs them: painted maps are opened in a
# headless Tiled, Map > AutoMap is run with our rules.txt through a script extension, and the
# layer it fills must hold, cell for cell, the kind of tile our own placement gives (the
# variants are Tiled's random pick, so only the kinds are compared). The sample dungeon's
# Dungeon.tmx is one of the maps: its placed layer is removed first, so that AutoMap alone
# fills it, and the layer as exported must hold the same kinds.
# Usage: tiled_automap_test.sh TESSARINE_RENDER PLACEMENT_TOOL
set -u
render=$1
tool=$2
python=/usr/bin/python3
# shellcheck source=../support/client_checks.sh
source "$(dirname "$0")/../support/client_checks.sh"
need_programs tiled timeout "$python"
export QT_QPA_PLATFORM=offscreen

variants=3
set="$work/set"
if ! "$render" --seed 11 --tileset --look classic --variants "$variants" --extrude 1 --room 7x5 --automap-rules \
    --dungeon 40x30 --format png --out "$set" 2>"$work/err"; then
    echo "FAIL: tessarine-render: $(cat "$work/err")"
    exit 1
fi

cases=("${painted_maps[@]}")
jobs=""
for case in "${cases[@]}"; do
    read -r name painting <<<"$case"
    if ! "$tool" paint "$painting" "$variants" 32 "$set/$name.tmx" 2>"$work/err"; then
        fail "$name: $(cat "$work/err")"
        continue
    fi
    jobs+="[\"$set/$name.tmx\", \"$set/$name.placed.tmx\"],"
done
# The room the export paints for the designer, 7 x 5 as asked.
jobs+="[\"$set/Painted.tmx\", \"$set/Painted.placed.tmx\"]"
cases+=("Painted #######/#.....#/#.....#/#.....#/#######")

# The dungeon's painting, read back from Dungeon.tmx.
if dungeon=$(painting_of "$set/Dungeon.tmx" 2>"$work/err"); then
    jobs+=",[\"$set/Dungeon.tmx\", \"$set/Dungeon.placed.tmx\", true]"
    cases+=("Dungeon $dungeon")
else
    fail "cannot read the painting of Dungeon.tmx: $(cat "$work/err")"
fi

# Tiled runs extensions from the configuration folder of its user; a private HOME keeps the
# user's own out and ours in. The work is deferred until Tiled has started, or Quit is lost.
extension="$work/home/.config/tiled/extensions/automap_test"
mkdir -p "$extension"
cat >"$extension/main.js" <<JS
const jobs = [$jobs];
Promise.resolve().then(() => {
    const report = new TextFile("$work/report.txt", TextFile.WriteOnly);
    try {
        for (const [input, output, fresh] of jobs) {
            const map = tiled.open(input);
            if (!map) {
                report.writeLine("cannot open " + input);
                continue;
            }
            // A map that comes placed loses its placed layer, which AutoMap then makes anew.
            for (let i = map.layerCount - 1; fresh && i >= 0; --i) {
                if (map.layerAt(i).name === "Tiles") map.removeLayerAt(i);
            }
            map.autoMap("$set/rules.txt");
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
HOME="$work/home" timeout 120 tiled --new-instance >"$work/tiled.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    fail "tiled exited with status $status (124: it hung)"
    cat "$work/tiled.log"
fi
[ -f "$work/report.txt" ] || fail "the extension did not run: no report"
grep -v '^wrote ' "$work/report.txt" 2>/dev/null | while read -r line; do echo "FAIL: $line"; done
grep -qv '^wrote ' "$work/report.txt" 2>/dev/null && failures=$((failures + 1))

# The kinds Tiled placed on the layer "Tiles": W wall, t wall-top, f floor, ? empty or foreign.
placed_kinds() {
    "$python" - "$1" "$variants" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
variants = int(sys.argv[2])
first = next(int(t.get("firstgid")) for t in root.iter("tileset") if t.get("source") == "Tileset.tsx")
width = int(root.get("width"))
layer = next(l for l in root.iter("layer") if l.get("name") == "Tiles")
gids = [int(g) for g in layer.find("data").text.replace("\n", "").split(",")]
kinds = ["?" if not first <= g < first + 3 * variants else "Wtf"[(g - first) // variants] for g in gids]
print("/".join("".join(kinds[i:i + width]) for i in range(0, len(kinds), width)))
print(" ".join(str((g - first) % variants + 1) for g in gids if first <= g < first + 3 * variants))
PY
}

seen_variants=""
for case in "${cases[@]}"; do
    read -r name painting <<<"$case"
    output="$set/$name.placed.tmx"
    [ -f "$output" ] || { fail "$name: Tiled wrote no map"; continue; }
    expected=$("$tool" place "$painting")
    if ! result=$(placed_kinds "$output" 2>"$work/err"); then
        fail "$name: cannot read Tiled's map: $(cat "$work/err")"
        continue
    fi
    kinds=$(head -n1 <<<"$result")
    seen_variants+=" $(tail -n1 <<<"$result")"
    if [[ "$kinds" =~ ^[?/]*$ ]]; then
        fail "$name: AutoMap left the layer Tiles empty: the rules did not apply"
    elif [ "$kinds" != "$expected" ]; then
        fail "$name: Tiled placed $kinds, our placement is $expected"
    fi
done
# The dungeon as exported is already placed, the same as AutoMap places it.
if [ -n "${dungeon:-}" ]; then
    exported=$(placed_kinds "$set/Dungeon.tmx")
    exported=${exported%%$'\n'*}
    [ "$exported" = "$("$tool" place "$dungeon")" ] ||
        fail "Dungeon.tmx: the exported layer Tiles is not our placement of its painting"
    [[ "$dungeon" == *"."* && "$dungeon" == *"#"* && "$dungeon" != *"?"* ]] ||
        fail "Dungeon.tmx: its painting reads as $dungeon"
fi
# Tiled chooses among the output layers at random, one variant a layer: with hundreds of
# cells every variant turns up.
for v in $(seq "$variants"); do
    [[ " $seen_variants " == *" $v "* ]] || fail "variant $v never placed: the random outputs are not used"
done

[ "$failures" -eq 0 ] && echo "Tiled's AutoMap places every painted map as our placement does"
exit $((failures > 0))
