#!/usr/bin/env bash
# Starts the real window on the X display in $DISPLAY, from a program folder of its own, and
# drives it with the keyboard the way a user would: the first tiles appear, Ctrl+S saves a
# preset, Alt+E exports the tiles, Ctrl+Q closes. Usage: window_e2e.sh TESSARINE TESSARINE_RENDER
set -u
program=$1
render=$2

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null || ! xdotool getmouselocation >/dev/null 2>&1; then
    echo "no X display to run the window on; skipped"
    exit 77
fi

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then
        echo "ok:   $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

# The program keeps its presets, tiles and colours beside itself.
cp "$program" "$work/tessarine"
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME= "$work/tessarine" >"$work/log.txt" 2>&1 &
pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
if [ -z "$wid" ]; then
    echo "FAIL: the window did not appear"
    cat "$work/log.txt"
    exit 1
fi
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
check "the client area is 929 x 785" [ "$geometry" = "929x785" ]

# The first timer tick renders without any user action: the room preview (at 512, 32 in the
# window) has a black margin and tiles inside it.
pixel() {  # pixel X Y -> "r,g,b" of the window's content
    xwd -silent -id "$wid" | convert xwd:- -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}
sleep 1
check "the room's margin is black" [ "$(pixel 522 42)" = "0,0,0" ]
check "the room shows tiles" [ "$(pixel 560 80)" != "0,0,0" ]

xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+s
dialog=$(timeout 10 xdotool search --sync --name '^Save as preset$' | head -n 1)
check "Ctrl+S asks for a preset name" [ -n "$dialog" ]
if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "  e2e stone  "
    xdotool key Return
    for _ in $(seq 50); do [ -f "$work/Presets/e2e stone.txt" ] && break; sleep 0.1; done
    check "the preset is saved under its trimmed name" [ -f "$work/Presets/e2e stone.txt" ]
    "$render" --print-preset >"$work/expected.txt"
    check "the saved preset is byte for byte the default preset" \
        cmp -s "$work/Presets/e2e stone.txt" "$work/expected.txt"
fi

xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers alt+e
for _ in $(seq 50); do [ -f "$work/Tiles/Floor.bmp" ] && break; sleep 0.1; done
for name in Wall Wall_top Floor; do
    check "Alt+E exports $name.bmp as a 32 x 32 bitmap" \
        [ "$(identify -format '%w x %h' "$work/Tiles/$name.bmp" 2>/dev/null)" = "32 x 32" ]
done

# The colour dialog's custom colours go to "Colors.txt" beside the program and nowhere else.
# The brick colour panel is at (32, 272) in the window.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 56)) $((Y + 284)) click 1
colors=$(timeout 10 xdotool search --sync --name '^Select Color$' | head -n 1)
check "a click on the brick colour opens the colour dialog" [ -n "$colors" ]
if [ -n "$colors" ]; then
    xdotool windowfocus --sync "$colors"
    xdotool key Return
    sleep 0.5
fi

xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+q
status=
for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        pid=
        break
    fi
    sleep 0.1
done
check "Ctrl+Q closes the program cleanly" [ "$status" = "0" ]
check "closing after a confirmed colour dialog writes 16 custom colours" \
    [ "$(grep -c '^Color[A-P]=' "$work/Colors.txt" 2>/dev/null)" = "16" ]
check "nothing is written into the user's home" [ -z "$(find "$work/home" -type f)" ]

if [ "$failures" -gt 0 ]; then
    echo "--- program output"
    cat "$work/log.txt"
    exit 1
fi
echo "all window checks passed"
