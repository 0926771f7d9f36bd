#!/usr/bin/env bash
# Peak memory of --dungeon-image, which is written into Dungeon.png row by row: at each size the
# same export is run with and without the picture, and the picture may add at most 10 % to the
# peak resident set (goal 1); across the three image sizes at the small tile sizes, from 1
# to 268 million pixels, the peak may vary by at most 10 % (goal 2). The 1024 px tiles show
# that the picture costs nothing there either (their own tiles are 12 MiB of the peak), and
# a picture above the bound of export/dungeon_files.h is refused at once. Prints a table with
# the time per pixel of the picture (its run less the run without it). Exits 1 when a goal is
# missed. Builds nothing: it takes the program.
# The goals are one thread's (--jobs 1, or JOBS): a picture joined from bands holds, for each
# further thread, one band's deflate state and deflated bytes, whatever the picture's size; a
# last line shows the peak of the 64 px picture on every core the process may run on.
# Usage: bench/dungeon_image_memory.sh TESSARINE_RENDER [JOBS]
set -euo pipefail
render=$1
jobs=${2:-1}
[ -x /usr/bin/time ] || {
    echo "/usr/bin/time is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: its peak resident set in KiB and its wall time in seconds, "KIB SECONDS".
measure() {
    rm -rf "$work/out"
    /usr/bin/time -f '%M %e' -o "$work/time" "$render" "$@" ${jobs:+--jobs "$jobs"} --out "$work/out" \
        >/dev/null
    cat "$work/time"
}

missed=0
printf '| tiles | dungeon | picture, px | Dungeon.png, bytes | peak RSS, KiB | without the picture, KiB | ratio | time, s | ns per pixel |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
flat_min='' flat_max=''
for size in "16 64" "16 256" "64 256" "1024 16"; do
    read -r tile side <<<"$size"
    printf '<size>%s</size>\r\n' "$tile" >"$work/preset.txt"
    common=(--preset "$work/preset.txt" --seed 1 --tileset --room 3x3 --dungeon "${side}x${side}")
    read -r without_kib without_s < <(measure "${common[@]}")
    read -r with_kib with_s < <(measure "${common[@]}" --dungeon-image)
    bytes=$(stat -c %s "$work/out/Dungeon.png")
    pixels=$(( (tile * side) * (tile * side) ))
    read -r ratio per_pixel < <(awk -v a="$with_kib" -v b="$without_kib" -v t="$with_s" \
        -v u="$without_s" -v p="$pixels" 'BEGIN { printf "%.3f %.1f\n", a / b, (t - u) * 1e9 / p }')
    printf '| %s px | %s x %s | %s | %s | %s | %s | %s | %s | %s |\n' "$tile" "$side" "$side" \
        "$pixels" "$bytes" "$with_kib" "$without_kib" "$ratio" "$with_s" "$per_pixel"
    if awk -v r="$ratio" 'BEGIN { exit !(r > 1.10) }'; then
        echo "goal 1 missed: the picture adds more than 10 % at $tile px, $side x $side" >&2
        missed=1
    fi
    if [ "$tile" -le 64 ]; then
        [ -z "$flat_min" ] || [ "$with_kib" -lt "$flat_min" ] && flat_min=$with_kib
        [ -z "$flat_max" ] || [ "$with_kib" -gt "$flat_max" ] && flat_max=$with_kib
    fi
done
spread=$(awk -v a="$flat_max" -v b="$flat_min" 'BEGIN { printf "%.3f", a / b }')
echo
echo "peak RSS across 1, 16.8 and 268 million pixels (16 and 64 px tiles): largest / smallest = $spread"
if awk -v r="$spread" 'BEGIN { exit !(r > 1.10) }'; then
    echo "goal 2 missed: the peak grows with the picture" >&2
    missed=1
fi

printf '<size>64</size>\r\n' >"$work/preset.txt"
read -r every_kib every_s < <(jobs= measure --preset "$work/preset.txt" --seed 1 --tileset \
    --room 3x3 --dungeon 256x256 --dungeon-image)
echo "64 px, 256 x 256 on every core ($(nproc) here): peak $every_kib KiB in $every_s s"

# Beyond the bound: refused on one line before anything is rendered.
printf '<size>1024</size>\r\n' >"$work/preset.txt"
rm -rf "$work/out"
if /usr/bin/time -f '%M %e' -o "$work/time" "$render" --preset "$work/preset.txt" --seed 1 \
    --tileset --room 3x3 --dungeon 64x64 --dungeon-image --out "$work/out" 2>"$work/err"; then
    echo "1024 px, 64 x 64: written, not refused" >&2
    missed=1
else
    read -r kib seconds < <(tail -n 1 "$work/time")  # after time's line on the exit status
    echo "1024 px, 64 x 64 (4294967296 px): refused in $seconds s, peak $kib KiB: $(cat "$work/err")"
    [ ! -e "$work/out" ] || { echo "  ...but the folder was made" >&2; missed=1; }
fi
exit "$missed"
