#!/usr/bin/env bash
# Builds everything and starts Tessarine. Its presets, tiles and colours live in the user's
# data folder, not in build/, so deleting the build folder loses nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
data=${XDG_DATA_HOME:-$HOME/.local/share}/Tessarine
# Earlier runs kept their files beside the program in build/; they move once to the data
# folder, and only into an empty one, so nothing there is ever overwritten.
old=$root/build
if [ ! -e "$data" ] && { [ -d "$old/Presets" ] || [ -d "$old/Tiles" ] || [ -f "$old/Colors.txt" ]; }; then
    mkdir -p "$data"
    for item in Presets Tiles Colors.txt Settings.txt; do
        [ -e "$old/$item" ] && cp -a "$old/$item" "$data/"
    done
    echo "Copied the presets, tiles and colours from $old to $data"
fi
exec "$root/build/tessarine" --data-dir "$data" "$@"
