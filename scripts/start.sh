#!/usr/bin/env bash
# Builds everything and starts Tessarine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
if [ -x "$root/build/tessarine" ]; then
    exec "$root/build/tessarine" "$@"
fi
echo "Built the tile model and renderers; the window is not part of this build yet."
echo "Run 'scripts/test.sh' to check them."
