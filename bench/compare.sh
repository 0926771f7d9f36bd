#!/usr/bin/env bash
# Runs two builds of tessarine-bench in turn, several times, and prints each case's median CPU
# time for both (the median over the runs of each run's median) and their ratio. Alternating
# runs put both builds under the same load, which a machine shared with other work changes by
# the minute.
# Usage: bench/compare.sh BEFORE_BENCH AFTER_BENCH [RUNS] [extra tessarine-bench arguments]
set -euo pipefail
before=$1
after=$2
runs=${3:-3}
shift $(($# < 3 ? $# : 3))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
    for side in before after; do
        bench=$before
        [ "$side" = after ] && bench=$after
        QT_QPA_PLATFORM=offscreen "$bench" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true --benchmark_out="$out/$side.$i.json" \
            --benchmark_out_format=json "$@" >/dev/null 2>&1
    done
done
/usr/bin/python3 - "$out" "$runs" <<'PY'
import json, sys, statistics
folder, runs = sys.argv[1], int(sys.argv[2])
def medians(side):
    per_case = {}
    for i in range(1, runs + 1):
        for b in json.load(open(f"{folder}/{side}.{i}.json"))["benchmarks"]:
            if b.get("aggregate_name") == "median":
                per_case.setdefault(b["run_name"], []).append((b["cpu_time"], b["time_unit"]))
    return {k: (statistics.median(t for t, _ in v), v[0][1]) for k, v in per_case.items()}
before, after = medians("before"), medians("after")
print(f"| case | before | after | after / before |")
print(f"|---|---|---|---|")
for case, (b, unit) in before.items():
    if case not in after:
        print(f"| `{case}` | {b:.3g} {unit} | (gone) | |")
        continue
    a, _ = after[case]
    print(f"| `{case}` | {b:.3g} {unit} | {a:.3g} {unit} | {a / b:.2f} |")
for case, (a, unit) in after.items():
    if case not in before:
        print(f"| `{case}` | (new) | {a:.3g} {unit} | |")
PY
