#!/usr/bin/env bash
# Our PNG files against `optipng -o2` on the same files, in one run: the 64 px tiles of the
# default document with noise (seed 1), the room preview and a tileset of 16 variants in the
# classic look, and the kit's tileset of 16 variants in the three-quarter look (Tileset_kit:
# joined from bands on every core), as tessarine-render writes them. For each file: our size, optipng's size and their ratio (goal:
# at most 1.10), and the CPU time of our encoder on that image (BM_EncodePng in
# tessarine-bench, median of the repetitions) against optipng's CPU time (user + system,
# mean of the runs hyperfine makes) on the same file (goal: ours at most a tenth). Exits 1
# when a goal is missed. Builds nothing: it takes the two programs.
# Usage: bench/png_size.sh TESSARINE_RENDER TESSARINE_BENCH [OPTIPNG_RUNS]
set -euo pipefail
render=$1
bench=$2
runs=${3:-10}
for program in optipng hyperfine /usr/bin/python3; do
    command -v "$program" >/dev/null || {
        echo "$program is not installed (scripts/install-deps.sh installs it)" >&2
        exit 2
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=(Wall Wall_top Floor Preview Tileset Tileset_kit)  # BM_EncodePng/0..5

printf '<size>64</size>\r\n' >"$work/size64.txt"
"$render" --preset "$work/size64.txt" --seed 1 --tileset --variants 16 --preview --format png \
    --look classic --out "$work/ours" >/dev/null
"$render" --preset "$work/size64.txt" --seed 1 --tileset --variants 16 --look three-quarter \
    --out "$work/kit" >/dev/null
cp "$work/kit/Tileset.png" "$work/ours/Tileset_kit.png"
mkdir "$work/optipng"
for f in "${files[@]}"; do
    cp "$work/ours/$f.png" "$work/optipng/$f.png"
    optipng -quiet -o2 "$work/optipng/$f.png"
    # optipng's time on our file, written elsewhere so every run starts from the same input.
    hyperfine -N --style none --runs "$runs" --warmup 1 --export-json "$work/$f.time.json" \
        "optipng -quiet -o2 -force -clobber -out $work/again.png $work/ours/$f.png" >/dev/null
done
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^BM_EncodePng/' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/encode.json" --benchmark_out_format=json >/dev/null 2>&1

/usr/bin/python3 - "$work" "${files[@]}" <<'PY'
import json, os, sys
work, files = sys.argv[1], sys.argv[2:]
encode = {}
for b in json.load(open(f"{work}/encode.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        encode[int(b["run_name"].split("/")[1])] = (b["cpu_time"] * scale, b["bytes"])
missed = []
print("| file | ours, bytes | optipng -o2, bytes | ratio | our encode, CPU ms | optipng, CPU ms | ours / optipng |")
print("|---|---|---|---|---|---|---|")
for i, f in enumerate(files):
    ours = os.path.getsize(f"{work}/ours/{f}.png")
    optimised = os.path.getsize(f"{work}/optipng/{f}.png")
    result = json.load(open(f"{work}/{f}.time.json"))["results"][0]
    optipng_ms = (result["user"] + result["system"]) * 1e3
    encode_ms, encoded_bytes = encode[i]
    if round(encoded_bytes) != ours:
        sys.exit(f"BM_EncodePng/{i} encodes {encoded_bytes:.0f} bytes, not the {ours} of {f}.png: "
                 "the benchmark's image is not the file's")
    ratio, share = ours / optimised, encode_ms / optipng_ms
    print(f"| {f}.png | {ours} | {optimised} | {ratio:.3f} | {encode_ms:.3f} | {optipng_ms:.1f} | {share:.3f} |")
    if ratio > 1.10:
        missed.append(f"{f}.png is {ratio:.3f} x optipng's size (goal: at most 1.10)")
    if share > 0.1:
        missed.append(f"{f}.png takes {share:.3f} x optipng's CPU time (goal: at most 0.1)")
for m in missed:
    print("MISSED:", m)
sys.exit(1 if missed else 0)
PY
