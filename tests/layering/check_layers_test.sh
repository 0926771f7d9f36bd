#!/usr/bin/env bash
# The layering check must find an upward include and pass a clean tree; otherwise its silence
# on the real sources would prove nothing. Usage: check_layers_test.sh CHECK_SCRIPT
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/model" "$tree/render" "$tree/ui/controls"
printf '#include "model/a.h"\n#include <vector>\n' >"$tree/render/b.h"
printf '#include "render/b.h"\n#include "editor/document.h"\n' >"$tree/ui/controls/c.cpp"
printf '#pragma once\n' >"$tree/model/a.h"

failures=0
if ! out=$(bash "$check" "$tree"); then
    echo "FAIL: a clean tree was refused: $out"
    failures=1
fi
printf '#include "render/b.h"\n' >>"$tree/model/a.h"
if out=$(bash "$check" "$tree"); then
    echo "FAIL: model/ including render/ was not found"
    failures=1
elif [[ "$out" != *"model/a.h:2: model/ may not include render/"* ]]; then
    echo "FAIL: the report does not name the file and line: $out"
    failures=1
fi
exit "$failures"
