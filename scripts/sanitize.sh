#!/usr/bin/env bash
# Builds everything with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer into
# build-asan and runs the whole test suite there; then builds the suites whose code runs on
# several threads with ThreadSanitizer into build-tsan and runs their parallel cases there.
# Exits non-zero when a test fails or any sanitizer reports anything, also from a program a
# test starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARINE_WERROR=ON \
    -DTESSARINE_SANITIZE=ON >/dev/null
cmake --build "$build"

# ASan writes every report to a file of its own, so that one from a child process whose exit
# status nobody checks still fails the run. UBSan in gcc's combined runtime writes to standard
# error whatever log_path says, so the tests' output is searched for its reports too.
logs=$build/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$logs/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
suppressions=$root/scripts/lsan.supp
[ -f "$suppressions" ] && export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"

status=0
ctest --test-dir "$build" --output-on-failure -j 2 || status=$?

if compgen -G "$logs/*" >/dev/null; then
    for report in "$logs"/*; do
        echo "== $report"
        cat "$report"
    done
    echo "sanitizer reports: see above"
    status=1
fi
output=$build/Testing/Temporary/LastTest.log
if grep -Eq 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer)' "$output"; then
    grep -E -A12 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer)' "$output"
    echo "sanitizer reports in the test output: see above ($output)"
    status=1
fi

# ThreadSanitizer: only the test programs with parallel paths (and tessarine-render, which the
# command's tests start), and only their cases that run work on several threads, to keep the
# full run's time.
tsan=$root/build-tsan
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_WERROR=ON \
    -DTESSARINE_TSAN=ON >/dev/null
cmake --build "$tsan" --target render_tests export_tests cli_tests ui_tests tessarine-render
tsan_logs=$tsan/sanitizer-logs
rm -rf "$tsan_logs"
mkdir -p "$tsan_logs"
tsan_suppressions=$root/scripts/tsan.supp
export TSAN_OPTIONS="halt_on_error=0:log_path=$tsan_logs/tsan:suppressions=$tsan_suppressions"
parallel_cases='ParallelFor|WorkOptions|AvailableCores|PngBands|ExportJobs|DungeonFiles|KitTileset|NormalMapFiles|BackgroundExport|RenderCommand\.|RenderOptionsOfTheJobs'
ctest --test-dir "$tsan" --output-on-failure -j 2 -R "$parallel_cases" || status=$?
if compgen -G "$tsan_logs/*" >/dev/null; then
    for report in "$tsan_logs"/*; do
        echo "== $report"
        cat "$report"
    done
    echo "ThreadSanitizer reports: see above"
    status=1
fi
exit "$status"
