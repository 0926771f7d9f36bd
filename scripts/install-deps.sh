#!/usr/bin/env bash
# Installs every Debian 12 package the project builds, tests or runs with.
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
    # a face with Tahoma's metrics, which the form was laid out for
    fonts-wine
    # end-to-end checks of the real window on a virtual display
    xvfb xauth xdotool x11-apps imagemagick
    # a real map editor reading the exported tilesets and maps (tmxrasterizer, tiled 1.8)
    tiled
    # a real game engine loading the exported Godot 3 tileset and scene (headless, 3.2.3)
    godot3-server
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
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
