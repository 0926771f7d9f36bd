# Sourced by the tests that hand exported files to other programs (Tiled, pngcheck, PIL).
#
# `need_programs PROGRAM...` skips the test (exit status 77) unless every program is there;
# `fail MESSAGE` prints it and counts it in $failures; $work is a folder of the test's own,
# removed when the test ends.

need_programs() {
    local program
    for program in "$@"; do
        if ! command -v "$program" >/dev/null; then
            echo "SKIP: $program is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
