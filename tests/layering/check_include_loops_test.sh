#!/usr/bin/env bash
# The loop check must find a loop of includes and pass a tree without one. Each case is a
# tree of files and what each includes; the check must pass or refuse it.
# Usage: check_include_loops_test.sh CHECK_SCRIPT
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "file:included,included ..." entries, then whether the check must refuse the tree.
cases=(
    "ui/a.h:ui/b.h ui/b.h: allowed"
    "ui/a.cpp:ui/a.h,ui/b.h ui/a.h: ui/b.h: allowed"
    "ui/a.h:ui/b.h ui/b.h:ui/a.h refused"
    # A file and its header are one: the window's commands loop of old.
    "ui/commands.cpp:ui/commands.h,ui/main_window.h ui/commands.h: ui/main_window.h:ui/commands.h refused"
    "ui/a.h:ui/b.h ui/b.h:ui/c.h ui/c.cpp:ui/a.h ui/c.h: refused"
    # Includes of other folders are the layer check's business.
    "ui/a.h:model/x.h model/x.h:ui/a.h allowed"
    "ui/controls/v.h:ui/w.h ui/w.h:ui/controls/v.h refused"
)
failures=0
n=0
for case in "${cases[@]}"; do
    n=$((n + 1))
    tree=$work/case$n
    read -r -a entries <<<"$case"
    expected=${entries[-1]}
    unset 'entries[-1]'
    for entry in "${entries[@]}"; do
        file=${entry%%:*}
        mkdir -p "$tree/$(dirname "$file")"
        printf '#pragma once\n' >"$tree/$file"
        IFS=, read -r -a included <<<"${entry#*:}"
        for header in "${included[@]}"; do
            [ -n "$header" ] && printf '#include "%s"\n' "$header" >>"$tree/$file"
        done
    done
    if out=$(bash "$check" "$tree"); then
        [ "$expected" = refused ] && { echo "FAIL: case $n, a loop was not found: $case"; failures=1; }
    elif [ "$expected" = allowed ]; then
        echo "FAIL: case $n was refused: $case: $out"
        failures=1
    elif [[ "$out" != *"may"* && "$out" != *"loop"* ]]; then
        echo "FAIL: case $n, the report does not say what loops: $out"
        failures=1
    fi
done
exit "$failures"
