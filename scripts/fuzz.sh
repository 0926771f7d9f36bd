#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz, runs each once over its checked-in
# corpus (every input that ever broke something stays there), then fuzzes each for SECONDS
# (default 60) on a copy of that corpus. Exits non-zero on any crash, leak, sanitizer report,
# timeout or out-of-memory. Usage: fuzz.sh [SECONDS]
# Needs clang and libclang-rt-14-dev (scripts/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: fuzz.sh [SECONDS]   (a whole number of seconds per target, default 60)" >&2
    exit 2
fi
build=$root/build-fuzz

# The longest input worth trying per target: a preset with every key and some room for
# hand-edited noise; a "Colors.txt" of a few dozen lines plus sixteen slot values; a command
# line with every option and a few long paths; a small painted map with its tilesets.
declare -A max_len=([fuzz_preset_reader]=4096 [fuzz_custom_colors]=2048 [fuzz_render_options]=512
    [fuzz_palette_reader]=4096 [fuzz_painting_reader]=4096)
targets=(fuzz_preset_reader fuzz_custom_colors fuzz_render_options fuzz_palette_reader
    fuzz_painting_reader)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTESSARINE_WERROR=ON -DTESSARINE_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
logs=$build/logs
rm -rf "$logs" "$build/work"
mkdir -p "$logs" "$build/artifacts"

# A report that somehow did not end the run still fails it.
reported() {
    grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$1"
}

failed=0
for target in "${targets[@]}"; do
    program=$build/fuzz/$target
    corpus=$root/fuzz/corpus/$target
    dict=$root/fuzz/$target.dict
    dict_arg=()
    [ -f "$dict" ] && dict_arg=(-dict="$dict")

    echo "== $target: the checked-in corpus"
    log=$logs/$target.regression.log
    if ! "$program" "${common[@]}" "$corpus"/* >"$log" 2>&1 || reported "$log"; then
        cat "$log"
        echo "FAIL: $target on its checked-in corpus"
        failed=1
        continue
    fi
    grep -c '^Executed ' "$log" | sed 's/^/inputs run: /'

    echo "== $target: fuzzing for $seconds s"
    work=$build/work/$target
    mkdir -p "$work"
    cp "$corpus"/* "$work"/
    log=$logs/$target.fuzz.log
    status=0
    "$program" "${common[@]}" "${dict_arg[@]}" -max_total_time="$seconds" \
        -max_len="${max_len[$target]}" -artifact_prefix="$build/artifacts/$target-" \
        "$work" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || reported "$log"; then
        tail -n 60 "$log"
        echo "FAIL: $target (exit status $status); the input is in $build/artifacts/"
        failed=1
    fi
    # libFuzzer's final lines: the number of runs and the speed.
    grep -E '^Done [0-9]+ runs|^stat::number_of_executed_units|^stat::average_exec_per_sec' \
        "$log" || true
done

if [ "$failed" -ne 0 ]; then
    echo "fuzzing found problems"
    exit 1
fi
echo "every fuzz target ran clean"
