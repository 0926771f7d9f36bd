#!/usr/bin/env bash
# The exported tilesets and maps as a real map editor reads them: Tiled's tmxrasterizer draws
# Room.tmx, and the picture must be the preview's room pixel for pixel; Tiled itself converts
# Room.tmx to JSON, and its cells must be those of our Room.tmj. The same for the sample
# dungeon: Dungeon.tmx drawn is Dungeon.png, and converted it has the layers of Dungeon.tmj.
# Usage: tiled_clients_test.sh TESSARINE_RENDER TILED_IMAGE_TOOL
set -u
render=$1
tool=$2
# shellcheck source=../support/client_checks.sh
source "$(dirname "$0")/../support/client_checks.sh"
need_programs tmxrasterizer tiled python3
export QT_QPA_PLATFORM=offscreen

# The layer cells of two Tiled JSON maps.
same_cells() {
    python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(path))["layers"][0]["data"] for path in sys.argv[1:3])
sys.exit(0 if a == b and len(a) > 0 else 1)
PY
}

export_set() {  # OUT ARGS...
    local out=$1
    shift
    if ! "$render" --seed 77 --tileset --look classic --preview --format png --out "$out" "$@" 2>"$work/err"; then
        fail "tessarine-render $*: $(cat "$work/err")"
        return 1
    fi
}

# The room the preview shows, at every tile size the window offers, with and without
# extruded tile borders.
for t in 32 48 64; do
    printf '<size>%d</size>\r\n' "$t" >"$work/size$t.txt"
    for p in 0 2; do
        case="$t px, extrusion $p"
        out="$work/t$t-p$p"
        export_set "$out" --preset "$work/size$t.txt" --variants 3 --extrude "$p" || continue
        if ! tmxrasterizer "$out/Room.tmx" "$out/drawn.png" 2>"$work/err"; then
            fail "$case: tmxrasterizer: $(cat "$work/err")"
            continue
        fi
        n=$(((384 - 64) / t))
        side=$((n * t))
        x0=$(((384 - side - 64) / 2 + 32))
        size=$("$tool" size "$out/drawn.png")
        [ "$size" = "$side $side" ] || fail "$case: tmxrasterizer drew $size, not $side x $side"
        if ! diff=$("$tool" same "$out/drawn.png" 0 0 "$out/Preview.png" "$x0" "$x0" "$side" "$side"); then
            fail "$case: the drawn room is not the preview's room: $diff"
        fi

        if ! tiled --export-map json "$out/Room.tmx" "$out/tiled.json" 2>"$work/err"; then
            fail "$case: tiled --export-map: $(cat "$work/err")"
        elif ! same_cells "$out/tiled.json" "$out/Room.tmj"; then
            fail "$case: Tiled's JSON cells differ from Room.tmj"
        fi
    done
done

# A room of a chosen size: its picture has that size, and every cell holds a tile of the
# kind the preview's rules put there, whichever variant the seed scattered to it.
out="$work/room"
if export_set "$out" --variants 4 --extrude 2 --room 20x12; then
    if tmxrasterizer "$out/Room.tmx" "$out/drawn.png" 2>"$work/err"; then
        size=$("$tool" size "$out/drawn.png")
        [ "$size" = "640 384" ] || fail "20 x 12 room: drawn as $size, not 640 x 384"
        expected="Wttttttttttttttttttw"
        expected=${expected%w}W
        for _ in $(seq 10); do expected+=$'\n'"WffffffffffffffffffW"; done
        expected+=$'\n'"tttttttttttttttttttt"
        cells=$("$tool" cells "$out/drawn.png" "$out/Tileset.png" 32 2)
        [ "$cells" = "$expected" ] || fail "20 x 12 room: cells drawn as"$'\n'"$cells"
    else
        fail "20 x 12 room: tmxrasterizer: $(cat "$work/err")"
    fi
    if ! tiled --export-map json "$out/Room.tmx" "$out/tiled.json" 2>"$work/err"; then
        fail "20 x 12 room: tiled --export-map: $(cat "$work/err")"
    elif ! same_cells "$out/tiled.json" "$out/Room.tmj"; then
        fail "20 x 12 room: Tiled's JSON cells differ from Room.tmj"
    fi
fi

# Collision: Tiled reads each wall and wall-top tile's rectangle over the whole tile and every
# tile's "solid" (false for floors, which have no shape) from Tileset.tsx and from the tileset
# Room.tmj embeds, and writes them back out.
collision_kept() {  # TILED_JSON TILE_SIZE [EMPTY]: a tileset, or a map whose first tileset is
    # embedded; EMPTY cells of the image hold no tile (the kit's one a variant)
    python3 - "$1" "$2" "${3:-0}" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
size = int(sys.argv[2])
empty = int(sys.argv[3])
tileset = data["tilesets"][0] if "tilesets" in data else data
tiles = tileset.get("tiles", [])
wrong = []
for tile in tiles:
    solid = tile.get("type") not in ("floor", "grass", "sand")
    properties = {p["name"]: p["value"] for p in tile.get("properties", [])}
    shapes = [(o["x"], o["y"], o["width"], o["height"])
              for o in tile.get("objectgroup", {}).get("objects", [])]
    if properties.get("solid") is not solid or shapes != ([(0, 0, size, size)] if solid else []):
        wrong.append("tile %d (%s): solid %r, shapes %r" % (tile["id"], tile.get("type"),
                                                            properties.get("solid"), shapes))
if len(tiles) != tileset["tilecount"] - empty or wrong:
    print("; ".join(wrong) or "%d tiles of %d" % (len(tiles), tileset["tilecount"]))
    sys.exit(1)
PY
}
# tiled_convert FOLDER "OPTIONS... INPUT OUTPUT": Tiled converts FOLDER/INPUT to FOLDER/OUTPUT.
tiled_convert() {
    local words n
    read -r -a words <<<"$2"
    n=${#words[@]}
    tiled "${words[@]:0:n-2}" "$1/${words[n-2]}" "$1/${words[n-1]}"
}
if [ -f "$work/room/Room.tmx" ]; then
    out="$work/room"
    for conversion in "--export-tileset json Tileset.tsx tileset.json" \
        "--export-map json --embed-tilesets Room.tmx embedded.json" \
        "--export-map json Room.tmj from_tmj.json"; do
        if ! tiled_convert "$out" "$conversion" 2>"$work/err"; then
            fail "tiled $conversion: $(cat "$work/err")"
        elif ! wrong=$(collision_kept "$out/${conversion##* }" 32); then
            fail "tiled $conversion: the collision data did not come through: $wrong"
        fi
    done
fi

# The sample dungeon, small to keep the test quick, in each look: the placed tiles cover the
# paint below them, so tmxrasterizer draws Dungeon.tmx exactly as Dungeon.png; Tiled's JSON of
# it holds the cells of both layers of Dungeon.tmj, and the collision data comes through from
# Tileset.tsx and from the tileset Dungeon.tmj embeds.
same_layers() {  # TILED_JSON OUR_TMJ [LAYER...]: the layers, "Painted Tiles" unless named
    python3 - "$@" <<'PY'
import json, sys
a, b = ({l["name"]: l["data"] for l in json.load(open(path))["layers"]} for path in sys.argv[1:3])
names = sorted(sys.argv[3:] or ["Painted", "Tiles"])
if a != b or sorted(a) != names:
    print("layers %s against %s, %s" % (sorted(a), sorted(b),
          ", ".join(n for n in a if a[n] != b.get(n)) or "same cells"))
    sys.exit(1)
PY
}
printf '<size>16</size>\r\n' >"$work/size16.txt"
drawn_pixels=0
for look in classic three-quarter top-down; do for t in 16 32; do
    case="dungeon at $t px"
    out="$work/dungeon$t"
    look_options=()
    empty=0
    layers=(Painted Tiles)
    if [ "$look" != classic ]; then
        case="$look $case"
        out="$out-$look"
        look_options=(--look "$look")
        # The kinds' layers above the walls'.
        layers+=(Water Cover)
        # One empty cell per variant's walls' block, two in each of the kinds' 15 blocks (six
        # frames each of water and lava, chasm, grass, sand: five full rows of three).
        empty=$((3 + 2 * 15))
    fi
    export_set "$out" --preset "$work/size$t.txt" --variants 3 --dungeon 24x16 --dungeon-image \
        "${look_options[@]}" || continue
    if ! tmxrasterizer "$out/Dungeon.tmx" "$out/drawn.png" 2>"$work/err"; then
        fail "$case: tmxrasterizer: $(cat "$work/err")"
        continue
    fi
    size=$("$tool" size "$out/drawn.png")
    [ "$size" = "$((24 * t)) $((16 * t))" ] || fail "$case: tmxrasterizer drew $size"
    if ! diff=$("$tool" same "$out/drawn.png" 0 0 "$out/Dungeon.png" 0 0 $((24 * t)) $((16 * t))); then
        fail "$case: the drawn dungeon is not Dungeon.png: $diff"
    else
        drawn_pixels=$((drawn_pixels + 24 * t * 16 * t))
    fi
    if ! tiled --export-map json "$out/Dungeon.tmx" "$out/tiled.json" 2>"$work/err"; then
        fail "$case: tiled --export-map: $(cat "$work/err")"
    elif ! wrong=$(same_layers "$out/tiled.json" "$out/Dungeon.tmj" "${layers[@]}"); then
        fail "$case: Tiled's JSON differs from Dungeon.tmj: $wrong"
    fi
    for conversion in "--export-map json --embed-tilesets Dungeon.tmx dungeon_embedded.json" \
        "--export-map json Dungeon.tmj dungeon_from_tmj.json"; do
        if ! tiled_convert "$out" "$conversion" 2>"$work/err"; then
            fail "$case: tiled $conversion: $(cat "$work/err")"
        elif ! wrong=$(collision_kept "$out/${conversion##* }" "$t" "$empty"); then
            fail "$case: tiled $conversion: the collision data did not come through: $wrong"
        elif ! wrong=$(same_layers "$out/${conversion##* }" "$out/Dungeon.tmj" "${layers[@]}"); then
            fail "$case: tiled $conversion: the layers differ from Dungeon.tmj: $wrong"
        fi
    done
done; done

[ "$failures" -eq 0 ] &&
    echo "Tiled draws and converts every exported room as expected" \
        "(the dungeons: $drawn_pixels pixels equal)"
exit $((failures > 0))
