#!/usr/bin/env bash
# Starts the real window on virtual screens of two sizes and checks where it lands: on a
# 1366 x 768 laptop screen the whole window fits (the form scrolls inside it), on 1280 x 1024
# the window is the full form with its menu and status bars. Each screen is a private Xvfb of
# its own, whatever display the caller has. Usage: screen_size_e2e.sh TESSARINE
set -u
program=$1

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "no Xvfb or xdotool; skipped"
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# The real display of its own, whatever platform the caller's tests chose (the sanitizer run
# sets offscreen for everything it starts).
unset QT_QPA_PLATFORM
cp "$program" "$work/tessarine"
mkdir "$work/home"
# Should anything ask the desktop to show a folder, a stand-in takes it (see window_e2e.sh),
# not whatever file manager or browser this machine has.
PATH="$(cd "$(dirname "$0")/../support/opener" && pwd):$PATH"
export TESSARINE_OPENED="$work/opened.txt"

# run_on WIDTH HEIGHT: starts a screen of that size and the program on it; sets X Y WIDTH
# HEIGHT of the window, or returns 1 when it did not appear.
run_on() {
    local screen_w=$1 screen_h=$2 display=
    for n in $(seq 130 170); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        display=":$n"
        break
    done
    Xvfb "$display" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    HOME="$work/home" "$work/tessarine" >"$work/log.txt" 2>&1 &
    pid=$!
    local wid
    wid=$(timeout 30 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
    [ -n "$wid" ] || return 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}

if run_on 1366 768; then
    check "on 1366 x 768 the window is no taller than the screen" [ "$HEIGHT" -le 768 ]
    check "on 1366 x 768 the window is no wider than the screen" [ "$WIDTH" -le 1366 ]
    check "on 1366 x 768 the window starts on the screen" [ "$X" -ge 0 -a "$Y" -ge 0 ]
    check "on 1366 x 768 the window ends on the screen" [ $((Y + HEIGHT)) -le 768 ]
    check "on 1366 x 768 the window is centred across" [ $((X * 2 + WIDTH)) -ge 1364 -a $((X * 2 + WIDTH)) -le 1368 ]
    check "on 1366 x 768 the form scrolls: the window is shorter than the form" [ "$HEIGHT" -lt 785 ]
else
    echo "FAIL: the window did not appear on 1366 x 768"
    cat "$work/log.txt"
    failures=$((failures + 1))
fi
stop

if run_on 1280 1024; then
    check "on 1280 x 1024 the window is the form's width" [ "$WIDTH" -eq 929 ]
    check "on 1280 x 1024 the window holds the whole form and its bars" [ "$HEIGHT" -gt 785 -a "$HEIGHT" -lt 900 ]
    check "on 1280 x 1024 the window is centred across" [ $((X * 2 + WIDTH)) -ge 1278 -a $((X * 2 + WIDTH)) -le 1282 ]
else
    echo "FAIL: the window did not appear on 1280 x 1024"
    cat "$work/log.txt"
    failures=$((failures + 1))
fi
stop

if [ "$failures" -gt 0 ]; then
    echo "--- program output"
    cat "$work/log.txt"
    exit 1
fi
echo "all screen size checks passed"
