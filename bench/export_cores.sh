#!/usr/bin/env bash
# The largest export on 1, 2, 4 and 8 cores: `taskset -c 0`, `0-1`, `0-3`, `0-7`, which the
# program obeys as its CPU affinity. For each: the whole export (the 256 x 256 sample dungeon,
# 16 variants, 32 px, every format, the dungeon's picture; hyperfine, the median of RUNS runs
# of tessarine-render) and Dungeon.png alone (BM_DungeonImage, the median of RUNS
# repetitions), with the speed-up over one core. Builds nothing: it takes the two programs.
# The figures are wall-clock times, so run it on a quiet machine, or say it was not.
# Usage: bench/export_cores.sh TESSARINE_RENDER TESSARINE_BENCH [RUNS]
set -euo pipefail
render=$1
bench=$2
runs=${3:-5}
for program in taskset hyperfine /usr/bin/python3; do
    command -v "$program" >/dev/null || {
        echo "$program is not installed (scripts/install-deps.sh installs it)" >&2
        exit 2
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
cores=(0 0-1 0-3 0-7)
for c in "${cores[@]}"; do
    hyperfine -N --style none --runs "$runs" --warmup 1 --export-json "$work/export-$c.json" \
        "taskset -c $c $render --seed 1 --size 32 --preview --format png --tileset --variants 16 \
--normal-map --automap-rules --godot --godot4 --ldtk --dungeon 256x256 --dungeon-image \
--out $work/out" >/dev/null
    taskset -c "$c" "$bench" --benchmark_filter='^BM_DungeonImage' \
        --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/dungeon-$c.json" --benchmark_out_format=json >/dev/null 2>&1
done
du -b "$work/out/Dungeon.png" | cut -f1 >"$work/size"

/usr/bin/python3 - "$work" "${cores[@]}" <<'PY'
import json, sys
work, cores = sys.argv[1], sys.argv[2:]
rows = []
for c in cores:
    export = json.load(open(f"{work}/export-{c}.json"))["results"][0]["median"]
    dungeon = next(b for b in json.load(open(f"{work}/dungeon-{c}.json"))["benchmarks"]
                   if b.get("aggregate_name") == "median")
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[dungeon["time_unit"]]
    rows.append((c, int(dungeon["threads"]), export, dungeon["real_time"] * scale))
print(f"Dungeon.png: {int(open(f'{work}/size').read())} bytes")
print("| taskset -c | threads | whole export, s | speed-up | Dungeon.png alone, s | speed-up |")
print("|---|---|---|---|---|---|")
for c, threads, export, dungeon in rows:
    print(f"| {c} | {threads} | {export:.3f} | {rows[0][2] / export:.2f} x "
          f"| {dungeon:.3f} | {rows[0][3] / dungeon:.2f} x |")
PY
