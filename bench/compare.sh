#!/usr/bin/env bash
# Runs two builds of tessarine-bench in turn, several times, and prints each case's median CPU
# time for both in every run and the ratio of the medians over the runs. Alternating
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
    return {k: ([t for t, _ in v], v[0][1]) for k, v in per_case.items()}
def runs_text(times, unit):
    return " / ".join(f"{t:.3g}" for t in times) + f" {unit}"
before, after = medians("before"), medians("after")
print("| case | before, each run | after, each run | median after / median before |")
print("|---|---|---|---|")
for case, (b, unit) in before.items():
    if case not in after:
        print(f"| `{case}` | {runs_text(b, unit)} | (gone) | |")
        continue
    a, _ = after[case]
    ratio = statistics.median(a) / statistics.median(b)
    print(f"| `{case}` | {runs_text(b, unit)} | {runs_text(a, unit)} | {ratio:.2f} |")
for case, (a, unit) in after.items():
    if case not in before:
        print(f"| `{case}` | (new) | {runs_text(a, unit)} | |")
PY
