#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its own folder may not use.
# Usage: check_layers.sh ROOT. Each folder may include only itself and the folders listed for
# it; data flows one way, so nothing includes upwards. presets/ and export/ sit side by side:
# neither includes the other.
set -u
root=$1

declare -A may_use=(
    [model]=""
    [render]="model"
    [io]="model render"
    [settings]="model render io"
    [editor]="model render io settings"
    [map]="model render io settings editor"
    [presets]="model render io settings editor map"
    [export]="model render io settings editor map"
    [ui]="model render io settings editor map presets export"
    [cli]="model render io settings editor map presets export"
)

status=0
for folder in "${!may_use[@]}"; do
    [ -d "$root/$folder" ] || continue
    allowed=" $folder ${may_use[$folder]} "
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*/\1/p' <<<"${rest#*:}")
        [ -n "$target" ] || continue
        # Only the project's own folders are layers; anything else is not ours to judge.
        [ -n "${may_use[$target]+set}" ] || continue
        if [[ "$allowed" != *" $target "* ]]; then
            echo "${file#"$root"/}:$line: $folder/ may not include $target/"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder")
done
[ "$status" -eq 0 ] && echo "every include goes to the same folder or one below it"
exit "$status"
