#!/usr/bin/env bash
# Installs every Debian 12 package the project builds, tests or runs with, and the npm
# packages of the tests.
# Only missing packages are installed, so a set-up machine pays nothing.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build pkg-config
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # the window and the file layer; libpng writes the PNG files
    qt6-base-dev libgl1-mesa-dev zlib1g-dev libpng-dev
    # other programs reading our PNG files, and the optimiser bench/png_size.sh measures against
    pngcheck python3-pil optipng hyperfine
    # a kill at each rename of an export (strace's fault injection), and peak memory (time -v)
    strace time
    # a face with Tahoma's metrics, which the form was laid out for
    fonts-wine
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

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# Debian's npm, unless a Node.js that brings its own npm is there already (the two clash).
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The npm packages of the tests, exactly as locked, once per change of the lock file.
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in "$root/tests/export/ldtk_reader"; do
    stamp="$folder/node_modules/.installed-lock.json"
    if ! cmp -s "$folder/package-lock.json" "$stamp"; then
        echo "Installing the npm packages of $folder"
        npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
        cp "$folder/package-lock.json" "$stamp"
    fi
done
