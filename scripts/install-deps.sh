#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs:
#   install-deps.sh           everything it builds, tests or runs with, and the npm packages of
#                             the tests (scripts/test.sh, scripts/package.sh);
#   install-deps.sh --window  only what building and running the two programs need
#                             (scripts/start.sh).
# Only missing packages are installed, so a set-up machine pays nothing. With --quiet the
# apt and npm output goes to a log, shown only when a step fails.
set -euo pipefail

usage() {
    echo "usage: scripts/install-deps.sh [--window] [--quiet]"
    echo "  --window  only the packages that build and run the window and tessarine-render"
    echo "  --quiet   one line for what is installed; the installers' output only on failure"
}
window_only=false
quiet=false
for arg in "$@"; do
    case $arg in
        --window) window_only=true ;;
        --quiet) quiet=true ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            echo "scripts/install-deps.sh: unknown option '$arg'" >&2
            usage >&2
            exit 2
            ;;
    esac
done

window_packages=(
    # toolchain
    g++ cmake ninja-build pkg-config
    # the window (Qt brings its display plugins) and the file layer; libpng writes the PNG files
    qt6-base-dev libgl1-mesa-dev zlib1g-dev libpng-dev
    # a face with Tahoma's metrics, which the form was laid out for
    fonts-wine
)
test_packages=(
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # other programs reading our PNG files, and the optimiser bench/png_size.sh measures against
    pngcheck python3-pil optipng hyperfine
    # a kill at each rename of an export (strace's fault injection), and peak memory (time -v)
    strace time
    # end-to-end checks of the real window on a virtual display
    xvfb xauth xdotool x11-apps imagemagick
    # a real map editor reading the exported tilesets and maps (tmxrasterizer, tiled 1.8)
    tiled
    # a real game engine loading the exported Godot 3 tileset and scene (headless, 3.2.3)
    godot3-server
    # Node.js, which runs an engine's LDtk reader from npm on the exported project
    nodejs
    # fuzzing and sanitizers
    clang libclang-rt-14-dev
    # the Debian package: its dependencies, its checks, and a fresh root to install it into
    dpkg-dev desktop-file-utils appstream lintian debootstrap
)
packages=("${window_packages[@]}")
[ "$window_only" = true ] || packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# Debian's npm, unless a Node.js that brings its own npm is there already (the two clash).
if [ "$window_only" = false ]; then
    command -v npm >/dev/null || missing+=(npm)
fi

root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Runs a command, its output into the log when quiet; on failure the log is shown.
run() {
    if [ "$quiet" = false ]; then
        "$@"
        return
    fi
    if ! "$@" >>"$log" 2>&1; then
        cat "$log" >&2
        echo "FAILED: $*" >&2
        exit 1
    fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    run "${as_root[@]}" apt-get update -q
    run "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}"
fi

[ "$window_only" = true ] && exit 0

# The npm packages of the tests, exactly as locked, once per change of the lock file.
for folder in "$root/tests/export/ldtk_reader"; do
    stamp="$folder/node_modules/.installed-lock.json"
    if ! cmp -s "$folder/package-lock.json" "$stamp"; then
        echo "Installing the npm packages of $folder"
        run npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
        cp "$folder/package-lock.json" "$stamp"
    fi
done
