#!/usr/bin/env bash
# Installs what building and running the window need, builds the two programs, and starts
# Tessarine. Its presets, tiles and colours live in the user's data folder, not in build/, so
# deleting the build folder loses nothing. One line for each step; the installers' and the
# build's output is shown only when they fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
# Qt's own answer without a display is an abort after the whole install and build; a platform
# that draws without one (offscreen, vnc, ...) is the user's choice and goes on.
case "${QT_QPA_PLATFORM:-}" in
"" | xcb* | wayland*)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "The Tessarine window needs a display (DISPLAY or WAYLAND_DISPLAY is not set); tessarine-render makes the files without one." >&2
        exit 1
    fi
    ;;
esac
"$root/scripts/install-deps.sh" --window --quiet

echo "Building tessarine and tessarine-render into $build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        cat "$log" >&2
        echo "FAILED: $*" >&2
        exit 1
    fi
}
# A folder the test command configured keeps its tests; a new one is configured without them,
# which needs neither GoogleTest nor Google Benchmark.
if [ ! -f "$build/CMakeCache.txt" ]; then
    quietly cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTESSARINE_WERROR=ON -DBUILD_TESTING=OFF -DTESSARINE_BENCHMARKS=OFF
fi
quietly cmake --build "$build" --target tessarine tessarine-render

data=${XDG_DATA_HOME:-$HOME/.local/share}/Tessarine
# Earlier runs kept their files beside the program in build/; they move once to the data
# folder, and only into an empty one, so nothing there is ever overwritten.
old=$build
if [ ! -e "$data" ] && { [ -d "$old/Presets" ] || [ -d "$old/Tiles" ] || [ -f "$old/Colors.txt" ]; }; then
    mkdir -p "$data"
    for item in Presets Tiles Colors.txt Settings.txt; do
        [ -e "$old/$item" ] && cp -a "$old/$item" "$data/"
    done
    echo "Copied the presets, tiles and colours from $old to $data"
fi
echo "Starting Tessarine (data folder $data)"
rm -f "$log"
trap - EXIT
exec "$build/tessarine" --data-dir "$data" "$@"
