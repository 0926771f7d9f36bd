#!/usr/bin/env bash
# The layering check must find an upward include and pass a clean tree; otherwise its silence
# on the real sources would prove nothing. Usage: check_layers_test.sh CHECK_SCRIPT
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree whose every include goes downwards: a subfolder counts as its folder, and a system
# header is nobody's layer.
clean_tree() {
    local tree=$1
    mkdir -p "$tree/model" "$tree/render" "$tree/ui/controls"
    printf '#pragma once\n' >"$tree/model/a.h"
    printf '#include "model/a.h"\n#include <vector>\n' >"$tree/render/b.h"
    printf '#include "render/b.h"\n#include "editor/document.h"\n' >"$tree/ui/controls/c.cpp"
}

failures=0
clean_tree "$work/clean"
if ! out=$(bash "$check" "$work/clean"); then
    echo "FAIL: a clean tree was refused: $out"
    failures=1
fi

# Each case adds one include to a clean tree, as the second line of a file: the file, the
# folder it includes, and whether the check must refuse it. The order is model, render, io,
# settings, editor, map, then presets and export side by side, then ui and cli side by side.
cases=(
    "model/a.h render refused"
    "io/d.h settings refused"
    "settings/e.h editor refused"
    "editor/f.h presets refused"
    "presets/g.h export refused"
    "cli/h.cpp ui refused"
    "ui/i.cpp cli refused"
    "settings/e.h io allowed"
    "presets/g.h editor allowed"
    "presets/g.h settings allowed"
    "export/j.h presets refused"
    "export/j.cpp settings allowed"
    "cli/h.cpp export allowed"
    # Into and out of map/: it sits on the editor and under every format and the window.
    "map/k.h presets refused"
    "map/k.cpp export refused"
    "map/k.h ui refused"
    "map/k.h cli refused"
    "editor/f.h map refused"
    "render/n.h map refused"
    "map/k.cpp editor allowed"
    "map/m.h render allowed"
    "presets/g.h map allowed"
    "export/j.h map allowed"
    "ui/i.cpp map allowed"
    "cli/h.cpp map allowed"
)
n=0
for case in "${cases[@]}"; do
    read -r file target expected <<<"$case"
    n=$((n + 1))
    tree=$work/case$n
    clean_tree "$tree"
    mkdir -p "$tree/$(dirname "$file")"
    [ -f "$tree/$file" ] || printf '#pragma once\n' >"$tree/$file"
    printf '#include "%s/x.h"\n' "$target" >>"$tree/$file"
    folder=${file%%/*}
    if out=$(bash "$check" "$tree"); then
        if [ "$expected" = refused ]; then
            echo "FAIL: $folder/ including $target/ was not found"
            failures=1
        fi
    elif [ "$expected" = allowed ]; then
        echo "FAIL: $folder/ including $target/ was refused: $out"
        failures=1
    elif [[ "$out" != *"$file:2: $folder/ may not include $target/"* ]]; then
        echo "FAIL: the report does not name the file and line: $out"
        failures=1
    fi
done
exit "$failures"
