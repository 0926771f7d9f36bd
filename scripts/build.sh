#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra cmake arguments].
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_WERROR=ON "$@" >/dev/null
cmake --build "$dir"
