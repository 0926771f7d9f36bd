#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra cmake arguments].
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
# The tests and benchmarks are asked for, since scripts/start.sh configures build/ without them.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_WERROR=ON \
    -DBUILD_TESTING=ON -DTESSARINE_BENCHMARKS=ON "$@" >/dev/null
cmake --build "$dir"
