#!/usr/bin/env bash
# Starts the real window on the X display in $DISPLAY, from a program folder of its own, and
# drives it with the mouse and the keyboard the way a user would: the first tiles appear,
# Ctrl+S saves a preset, a click on the wall view edits the bricks and Ctrl+Z takes it back,
# Ctrl+Shift+K sets the noise seed, Alt+E exports the tiles and shows their folder, Ctrl+O shows
# the data folder, Ctrl+Q closes, and the next start shows the same wall view and status bar.
# Usage: window_e2e.sh TESSARINE TESSARINE_RENDER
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

# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# Folders are shown by the desktop's opener, here a stand-in that records what it was given:
# whatever this machine would start instead (a file manager, or a browser where there is none)
# is no part of the test and would write into the home checked at the end.
PATH="$(cd "$(dirname "$0")/../support/opener" && pwd):$PATH"
export TESSARINE_OPENED="$work/opened.txt"

# The program keeps its presets, tiles and colours beside itself.
cp "$program" "$work/tessarine"
# A folder beside the program that already holds Presets/ is a portable copy: the program keeps
# its data there instead of in the user's data folder.
mkdir "$work/Presets"
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME= "$work/tessarine" >"$work/log.txt" 2>&1 &
pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
if [ -z "$wid" ]; then
    echo "FAIL: the window did not appear"
    cat "$work/log.txt"
    exit 1
fi
# Without a window manager the window has no frame: screen positions are the window's
# position plus positions in its content.
eval "$(xdotool getwindowgeometry --shell "$wid")"

# A pointer resting on a control would bring up its hint over the screenshots; it waits in
# the corner of the screen, outside the window.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
park_pointer() { xdotool mousemove $((screen_width - 1)) $((screen_height - 1)); }
park_pointer

# The first timer tick renders without any user action: the room preview (at 512, 32 in the
# form) gets a black margin with tiles inside it. The form sits below the menu bar, whose
# height depends on the font, so the form's offset in the window is taken from the first black
# row in column 522, the top of that margin.
first_black_row() {
    xwd -silent -id "$wid" | convert xwd:- -crop 1x200+522+0 +repage -depth 8 txt:- |
        awk -F'[,:]' '/#000000/ { print $2; exit }'
}
pixel() {  # pixel X Y -> "r,g,b" of the window's content
    xwd -silent -id "$wid" | convert xwd:- -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}
top=
stop=$((SECONDS + 10))
while [ -z "$top" ] && [ "$SECONDS" -le "$stop" ]; do
    top=$(first_black_row)
    [ -n "$top" ] || sleep 0.1
done
if [ -z "$top" ]; then
    echo "FAIL: the room preview did not appear"
    cat "$work/log.txt"
    exit 1
fi
offset=$((top - 32))
check "the form sits below the menu bar" [ "$offset" -gt 0 ]
check "the form is 929 pixels wide" [ "$WIDTH" = "929" ]
check "below the 785 pixels high form there is room for the status bar" \
    [ "$((HEIGHT - offset - 785))" -gt 0 ]
check "the room's margin is black" [ "$(pixel 522 $((42 + offset)))" = "0,0,0" ]
check "the margin starts at the top of the room preview" \
    [ "$(pixel 522 $((31 + offset)))" != "0,0,0" ]
check "the room shows tiles" [ "$(pixel 560 $((80 + offset)))" != "0,0,0" ]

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

# Screenshots of parts of the window as raw RGB bytes, compared byte for byte.
grab() {  # grab X Y WIDTH HEIGHT FILE
    xwd -silent -id "$wid" | convert xwd:- -crop "$3x$4+$1+$2" +repage -depth 8 rgb:"$5"
}
# Waits about five seconds at most for a part of the window to become (same) or stop being
# (differs) the screenshot in FILE.
wait_grab() {  # wait_grab same|differs X Y WIDTH HEIGHT FILE
    local now="$work/grab-now.rgb" stop=$((SECONDS + 5))
    while [ "$SECONDS" -le "$stop" ]; do
        grab "$2" "$3" "$4" "$5" "$now"
        if cmp -s "$now" "$6"; then
            [ "$1" = same ] && return 0
        else
            [ "$1" = differs ] && return 0
        fi
        sleep 0.1
    done
    return 1
}
# The enlarged wall tile is 192 x 192 at (32, 32) in the form; the status bar is below the form.
wall_view() { grab 32 $((32 + offset)) 192 192 "$1"; }
wait_view() { wait_grab "$1" 32 $((32 + offset)) 192 192 "$2"; }
status_bar() { grab 0 $((offset + 785)) "$WIDTH" $((HEIGHT - offset - 785)) "$1"; }
wait_status() { wait_grab "$1" 0 $((offset + 785)) "$WIDTH" $((HEIGHT - offset - 785)) "$2"; }
# A key goes to whatever has the focus, so the window takes it first.
press() {  # press KEYS
    xdotool windowfocus --sync "$wid"
    xdotool key --clearmodifiers "$1"
}

# Without "Keep noise while editing" every edit brings new noise; undo and redo bring back
# the very noise each step was shown with, not just its bricks.
wall_view "$work/view-start.rgb"
xdotool mousemove $((X + 32 + 100)) $((Y + offset + 32 + 10)) click 1
park_pointer
check "a left click on a brick changes the wall view" wait_view differs "$work/view-start.rgb"
wall_view "$work/view-edited.rgb"
press ctrl+z
check "Ctrl+Z brings the wall view back pixel for pixel" wait_view same "$work/view-start.rgb"
press ctrl+y
check "Ctrl+Y shows the edited wall view again pixel for pixel" \
    wait_view same "$work/view-edited.rgb"
press ctrl+z
check "Ctrl+Z after Ctrl+Y brings the wall view back again" wait_view same "$work/view-start.rgb"
press ctrl+shift+z
check "Ctrl+Shift+Z redoes as Ctrl+Y does" wait_view same "$work/view-edited.rgb"
press ctrl+z
check "the last Ctrl+Z leaves the wall view as it started" wait_view same "$work/view-start.rgb"

# The seed box opens with the seed in use, all selected: Return alone keeps the tiles, and
# typing replaces the seed.
seed_box() {  # seed_box TEXT: enters TEXT into the box Ctrl+Shift+K opens; fails without one
    local box
    press ctrl+shift+k
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Noise seed$' | head -n 1)
    [ -n "$box" ] || return 1
    xdotool windowfocus --sync "$box"
    [ -n "$1" ] && xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Noise seed$')" ] && return 0
        sleep 0.1
    done
    return 1
}
# A command repaints the wall view before it returns, and the status bar no earlier: once the
# status bar shows a change, the wall view shows the command's tiles.
status_bar "$work/status-start.rgb"
check "Ctrl+Shift+K asks for the noise seed, and Return closes the box" seed_box ""
check "the status bar shows that the noise is kept now" \
    wait_status differs "$work/status-start.rgb"
check "the seed box starts with the seed in use" wait_view same "$work/view-start.rgb"
check "a seed from the box keeps the noise, a choice stored beside the program" \
    grep -q '^KeepNoise=1' "$work/Settings.txt"
status_bar "$work/status-kept.rgb"
check "a typed seed is accepted" seed_box 123456789
check "the typed seed brings other noise" wait_view differs "$work/view-start.rgb"
check "the status bar shows the typed seed" wait_status differs "$work/status-kept.rgb"
wall_view "$work/view-seed.rgb"
status_bar "$work/status-seed.rgb"

# Ctrl+K switches keeping the noise off and on, stored at once; the tiles stay as they are.
press ctrl+k
check "Ctrl+K switches keeping the noise off" wait_status differs "$work/status-seed.rgb"
check "switching it off is stored beside the program" grep -q '^KeepNoise=0' "$work/Settings.txt"
press ctrl+k
check "Ctrl+K switches it on again" wait_status same "$work/status-seed.rgb"
check "switching it on is stored beside the program" grep -q '^KeepNoise=1' "$work/Settings.txt"
check "switching does not touch the tiles" wait_view same "$work/view-seed.rgb"

# New noise from F5 is a step of its own: Ctrl+Z brings the typed seed back.
press F5
check "F5 brings new noise" wait_view differs "$work/view-seed.rgb"
press ctrl+z
check "Ctrl+Z after F5 brings the typed seed's tiles back" wait_view same "$work/view-seed.rgb"

press alt+e
for _ in $(seq 50); do [ -f "$work/Tiles/Floor.bmp" ] && break; sleep 0.1; done
for name in Wall Wall_top Floor; do
    check "Alt+E exports $name.bmp as a 32 x 32 bitmap" \
        [ "$(identify -format '%w x %h' "$work/Tiles/$name.bmp" 2>/dev/null)" = "32 x 32" ]
done
check "Alt+E shows the Tiles folder" opened "$work/opened.txt" "file://$work/Tiles/"
press ctrl+o
check "Ctrl+O shows the data folder" opened "$work/opened.txt" "file://$work/"

# The same tiles come from the command line, given the window's state as a preset and its seed.
press ctrl+s
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save as preset$' | head -n 1)
check "Ctrl+S asks for a preset name again" [ -n "$dialog" ]
if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "e2e seed"
    xdotool key Return
    for _ in $(seq 50); do [ -f "$work/Presets/e2e seed.txt" ] && break; sleep 0.1; done
    check "the edit and its undo leave the default preset" \
        cmp -s "$work/Presets/e2e seed.txt" "$work/expected.txt"
    check "tessarine-render renders the saved preset" \
        "$render" --preset "$work/Presets/e2e seed.txt" --seed 123456789 \
        --out "$work/expected-tiles"
    for name in Wall Wall_top Floor; do
        check "the exported $name.bmp is byte for byte tessarine-render's for the same seed" \
            cmp -s "$work/Tiles/$name.bmp" "$work/expected-tiles/$name.bmp"
    done
fi

# The colour dialog's custom colours go to "Colors.txt" beside the program and nowhere else.
# The brick colour panel is at (32, 272) in the form.
xdotool mousemove $((X + 56)) $((Y + offset + 284)) click 1
park_pointer
colors=$(timeout 10 xdotool search --sync --name '^Select Color$' | head -n 1)
check "a click on the brick colour opens the colour dialog" [ -n "$colors" ]
if [ -n "$colors" ]; then
    xdotool windowfocus --sync "$colors"
    xdotool key Return
    sleep 0.5
fi

# The right part of the status bar: the preset, the seed and the tile size, which a message
# about the last action never covers.
status_right() { grab $((WIDTH - 600)) $((offset + 785)) 600 $((HEIGHT - offset - 785)) "$1"; }
wait_status_right() {
    wait_grab "$1" $((WIDTH - 600)) $((offset + 785)) 600 $((HEIGHT - offset - 785)) "$2"
}
# One more edit, so that what the next start must bring back is no default.
press F5
check "F5 brings new noise before closing" wait_view differs "$work/view-seed.rgb"
wall_view "$work/view-closed.rgb"
status_right "$work/status-closed.rgb"

close_window() {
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
}
close_window
check "Ctrl+Q closes the program cleanly" [ "$status" = "0" ]
check "closing keeps the document beside the program" [ -f "$work/Resume.txt" ]

# The next start goes on where the last one left off.
HOME="$work/home" XDG_CONFIG_HOME= "$work/tessarine" >"$work/log2.txt" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
check "the window appears again" [ -n "$wid" ]
if [ -n "$wid" ]; then
    park_pointer
    check "the wall view is as it was at the close, pixel for pixel" \
        wait_view same "$work/view-closed.rgb"
    check "the preset, the seed and the tile size in the status bar are as they were" \
        wait_status_right same "$work/status-closed.rgb"
    close_window
    check "Ctrl+Q closes the second run cleanly" [ "$status" = "0" ]
fi
check "closing after a confirmed colour dialog writes 16 custom colours" \
    [ "$(grep -c '^Color[A-P]=' "$work/Colors.txt" 2>/dev/null)" = "16" ]
check "nothing is written into the user's home" [ -z "$(find "$work/home" -type f)" ]

if [ "$failures" -gt 0 ]; then
    echo "--- program output"
    cat "$work/log.txt"
    exit 1
fi
echo "all window checks passed"
