#!/usr/bin/env bash
# Builds everything and runs every test:
#   0. a packager's build (no GoogleTest, no Google Benchmark) into a Debian package, checked
#      by lintian, desktop-file-validate and appstreamcli, then installed into a fresh minimal
#      Debian root and used there by an unprivileged user (skipped, saying so, where packages
#      cannot be installed);
#   1. the whole project built with clang as well (build-clang), warnings as errors, and its
#      unit and GUI suites run, so a packager or porter on clang is not stopped;
#   2. the fuzzers, each for a bounded time (TESSARINE_FUZZ_SECONDS, default 60) after a run
#      over its checked-in corpus;
#   3. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. as root, the suites with permission cases once more as an unprivileged user, since
#      permission bits stop nothing for root and those cases skip themselves there;
#   5. the unit and GUI suites and the end-to-end check of the real window, on a private
#      virtual display.
# With --quick, only the build and step 5: the loop to run while editing.
# Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    echo "usage: scripts/test.sh [--quick]"
    echo "  --quick  build and run the unit, GUI and end-to-end tests only: no Debian package,"
    echo "           no fuzzing, no sanitizers, no second run as an unprivileged user"
}
quick=false
for arg in "$@"; do
    case $arg in
        --quick) quick=true ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            echo "scripts/test.sh: unknown option '$arg'" >&2
            usage >&2
            exit 2
            ;;
    esac
done

package_checks() {
    echo "== a packager's build and the Debian package"
    local deb status=0
    deb=$("$root/scripts/package.sh" "$root/build-package" | tail -n 1)
    "$root/tests/package/validate_package.sh" "$root/build-package" "$deb"
    "$root/tests/package/package_test.sh" "$deb" || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        echo "FAIL: the Debian package"
        exit 1
    fi
}

clang_build() {
    echo "== the whole project built with clang"
    "$root/scripts/build.sh" "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++
    # Every suite but the window's end-to-end checks, which need the display started below,
    # and the check with Tiled's own clients: those run once, on the main build.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-clang" --output-on-failure \
        -j "$(nproc)" -E 'e2e|client' >"$root/build-clang/ctest.log" 2>&1 || {
        cat "$root/build-clang/ctest.log"
        echo "FAIL: the suites of the clang build"
        exit 1
    }
    grep -E 'tests passed' "$root/build-clang/ctest.log"
}

unprivileged_rerun() {
    echo "== permission cases as an unprivileged user"
    local nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups) home suite status
    if ! "${nobody[@]}" test -x "$root/build/tests/presets_tests"; then
        echo "note: the build folder is out of an unprivileged user's reach; permission cases stay skipped"
        return
    fi
    home=$(mktemp -d)
    chown 65534:65534 "$home"
    for suite in io settings presets export cli ui; do
        status=0
        (cd "$home" && HOME=$home QT_QPA_PLATFORM=offscreen \
            "${nobody[@]}" "$root/build/tests/${suite}_tests" --gtest_brief=1) \
            >"$home/$suite.log" 2>&1 || status=$?
        grep -v -e XDG_RUNTIME_DIR -e propagateSizeHints "$home/$suite.log" || true
        if [ "$status" -ne 0 ]; then
            echo "FAIL: the $suite suite as an unprivileged user"
            exit 1
        fi
    done
    rm -rf "$home"
}

# A display of our own for the window's end-to-end test, whatever display the caller has.
xvfb_pid=
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
start_xvfb() {
    trap stop_xvfb EXIT
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" "$root/build"

if [ "$quick" = false ]; then
    package_checks

    clang_build

    echo "== fuzzing"
    "$root/scripts/fuzz.sh" "${TESSARINE_FUZZ_SECONDS:-60}"

    echo "== sanitizers"
    "$root/scripts/sanitize.sh"

    if [ "$(id -u)" -eq 0 ]; then
        unprivileged_rerun
    fi
fi

start_xvfb
echo "== every test"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
