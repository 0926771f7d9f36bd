# shellcheck shell=bash
# Sourced by the tests that hand exported files to other programs (Tiled, pngcheck, PIL).
#
# `need_programs PROGRAM...` skips the test (exit status 77) unless every program is there;
# `fail MESSAGE` prints it and counts it in $failures; $work is a folder of the test's own,
# removed when the test ends. For the tests that check a client's placement against ours,
# $painted_maps holds the paintings they share and `painting_of DUNGEON_TMX` reads one back.
# `godot3_check PROJECT NAME SCRIPT` runs a GDScript check in an export made a Godot 3 project.

need_programs() {
    local program
    for program in "$@"; do
        if ! command -v "$program" >/dev/null; then
            echo "SKIP: $program is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, painting: rows of '#' (wall) and '.' (floor). Each case is a shape a placement can get
# wrong: edges, corners, narrow walls between floors, floor reaching the border.
# shellcheck disable=SC2034 # read by the scripts that source this file
painted_maps=(
    "room #######/#.....#/#.....#/#.....#/#######"
    "corridor_across #######/......./#######"
    "corridor_down_to_the_edge ###.###/###.###/#.....#/###.###"
    "pillars #######/#.....#/#.#.#.#/#...#.#/#.....#/#######"
    "l_shaped #######/#...###/#...###/#.....#/#######"
    "rooms_side_by_side #######/#..#..#/#..#..#/#######"
    "rooms_one_above_the_other #####/#...#/#####/#...#/#...#/#####"
    "open_to_the_right #####/#..../#..../#####"
)

# An export as a Godot 3 project named NAME: the editor imports its textures (without the import
# a headless run loads res://Tileset.png as an 8 x 8 placeholder), then SCRIPT runs in it as
# check.gd, its output left in $work/check.log and its exit status returned. A private HOME
# keeps Godot's settings and caches out of the user's; an unknown locale makes Godot complain
# on every start.
godot3_check() {  # PROJECT NAME SCRIPT
    local project=$1 name=$2
    cp "$3" "$project/check.gd"
    printf 'config_version=4\n\n[application]\n\nconfig/name="%s"\n' "$name" \
        >"$project/project.godot"
    export HOME="$work/home" LANG=en_US.UTF-8
    mkdir -p "$HOME"
    if ! timeout 120 godot3-server --editor --quit --path "$project" >"$work/import.log" 2>&1; then
        fail "the import in Godot's editor failed ($name)"
        cat "$work/import.log"
    fi
    timeout 120 godot3-server --path "$project" -s check.gd >"$work/check.log" 2>&1
}

# The painting of an exported Dungeon.tmx, read back from its layer "Painted" ('?' for a cell
# that is neither paint tile), with the Python 3 the caller names in $python.
painting_of() {
    "${python:?}" - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
first = next(int(t.get("firstgid")) for t in root.iter("tileset") if t.get("source") == "Paint.tsx")
width = int(root.get("width"))
layer = next(l for l in root.iter("layer") if l.get("name") == "Painted")
gids = [int(g) for g in layer.find("data").text.replace("\n", "").split(",")]
# The kinds' letters in Paint.tsx's order (tests/support/painted_text.h).
cells = ["#.wlcgs"[g - first] if 0 <= g - first < 7 else "?" for g in gids]
print("/".join("".join(cells[i:i + width]) for i in range(0, len(cells), width)))
PY
}
