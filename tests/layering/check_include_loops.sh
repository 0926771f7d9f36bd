#!/usr/bin/env bash
# Fails when the files of a folder include each other in a loop: a file and its header count
# as one (ui/commands.cpp is ui/commands), so commands.cpp including main_window.h, which
# includes commands.h, is a loop. Usage: check_include_loops.sh ROOT [FOLDER...]; by default
# ui/, where a window, its commands and its dialogs must stay apart: the lower folders' files
# may use each other's functions both ways as long as their headers do not loop.
set -u
root=$1
shift
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(ui)

status=0
for folder in "${folders[@]}"; do
    [ -d "$root/$folder" ] || continue
    edges=$(
        while IFS= read -r file; do
            node=${file#"$root"/}
            node=${node%.*}
            sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
                while IFS= read -r included; do
                    target=${included%.*}
                    [[ "$target" == "$folder"/* ]] || continue
                    [ "$target" = "$node" ] && continue
                    echo "$node $target"
                done
        done < <(find "$root/$folder" -name '*.h' -o -name '*.cpp')
    )
    [ -n "$edges" ] || continue
    if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null); then
        echo "$folder/: files include each other in a loop: $(grep -v 'input contains a loop' <<<"$loop" | sed 's/^tsort: //' | tr '\n' ' ')"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "no folder's files include each other in a loop"
exit "$status"
