#!/usr/bin/env bash
# Peak memory and time of the largest pictures an export may write, each at the bound of
# export/image_bounds.h (16384 px a side): Tileset.png and Tileset_n.png of the classic tiles
# (16 variants of 1024 px, 16384 x 3072) and of the kit (2 variants of 1024 px, 14336 x 7168,
# the most the side allows), and Dungeon.png of 16384 x 16384 at 64 px and at 1024 px, beside
# the kit's tileset. Every picture is written into its file row by row as it is encoded, so
# the peak is the tiles themselves: the goal is a peak under 1.5 GB for each. One beyond the
# bound is refused on one line before anything is rendered, with no folder made. Prints a
# table; exits 1 when a goal is missed. Builds nothing: it takes the program.
# Usage: bench/tileset_image_memory.sh TESSARINE_RENDER
set -euo pipefail
render=$1
[ -x /usr/bin/time ] || {
    echo "/usr/bin/time is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit_kib=$((1500 * 1000 * 1000 / 1024))  # 1.5 GB

# One run: its peak resident set in KiB and its wall time in seconds, "KIB SECONDS".
measure() {
    rm -rf "$work/out"
    /usr/bin/time -f '%M %e' -o "$work/time" "$render" "$@" --out "$work/out" >/dev/null
    cat "$work/time"
}

# The size of a PNG from its header, "W x H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d x %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

missed=0
printf '| export | picture | size, px | file, bytes | peak RSS, KiB | time, s |\n'
printf '|---|---|---|---|---|---|\n'
run() {
    local what=$1 picture=$2
    shift 2
    read -r kib seconds < <(measure --seed 1 "$@")
    printf '| %s | %s | %s | %s | %s | %s |\n' "$what" "$picture" \
        "$(png_size "$work/out/$picture")" "$(stat -c %s "$work/out/$picture")" "$kib" "$seconds"
    if [ "$kib" -gt "$limit_kib" ]; then
        echo "goal missed: $what peaks at $kib KiB, over 1.5 GB" >&2
        missed=1
    fi
}
run "classic, 16 variants of 1024 px, normals" Tileset.png \
    --size 1024 --tileset --room 3x3 --variants 16 --look classic --normal-map
run "kit, 2 variants of 1024 px, normals" Tileset.png \
    --size 1024 --tileset --room 3x3 --variants 2 --look three-quarter --normal-map
run "kit, 2 variants of 1024 px, dungeon 16 x 16" Dungeon.png \
    --size 1024 --tileset --room 3x3 --variants 2 --look three-quarter --dungeon 16x16 \
    --dungeon-image
run "classic, 16 variants of 64 px, dungeon 256 x 256" Dungeon.png \
    --size 64 --tileset --variants 16 --look classic --dungeon 256x256 --dungeon-image

# Beyond the bound: refused on one line before anything is rendered.
rm -rf "$work/out"
if /usr/bin/time -f '%M %e' -o "$work/time" "$render" --size 1024 --tileset --room 3x3 \
    --variants 16 --look three-quarter --normal-map --out "$work/out" 2>"$work/err"; then
    echo "the kit's 16 variants of 1024 px: written, not refused" >&2
    missed=1
else
    read -r kib seconds < <(tail -n 1 "$work/time")  # after time's line on the exit status
    echo
    echo "the kit's 16 variants of 1024 px (114688 x 7168): refused in $seconds s, peak $kib KiB: $(cat "$work/err")"
    [ ! -e "$work/out" ] || { echo "  ...but the folder was made" >&2; missed=1; }
fi
exit "$missed"
