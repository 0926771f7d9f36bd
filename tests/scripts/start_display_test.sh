#!/usr/bin/env bash
# scripts/start.sh refuses to install and build a window that could not be shown, with one
# line, and goes on wherever Qt has somewhere to draw. It runs from a copy whose installer only
# records that it was reached, so no case installs or builds anything.
set -uo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source/scripts/start.sh" "$work/scripts/"
cat >"$work/scripts/install-deps.sh" <<'STUB'
#!/usr/bin/env bash
touch "$(dirname "$0")/../installer-reached"
exit 3
STUB
chmod +x "$work/scripts/install-deps.sh"

failures=0
# name | environment | expected exit status | whether the installer runs
cases=(
    "no display||1|no"
    "X display|DISPLAY=:9|3|yes"
    "Wayland display|WAYLAND_DISPLAY=wayland-0|3|yes"
    "offscreen platform|QT_QPA_PLATFORM=offscreen|3|yes"
    "xcb platform without a display|QT_QPA_PLATFORM=xcb|1|no"
    "empty DISPLAY|DISPLAY=|1|no"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name assignment status reached <<<"$row"
    rm -f "$work/installer-reached"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" $assignment \
        bash "$work/scripts/start.sh" >"$work/out" 2>"$work/err"
    got=$?
    actual_reached=no
    [ -e "$work/installer-reached" ] && actual_reached=yes
    if [ "$got" != "$status" ] || [ "$actual_reached" != "$reached" ]; then
        echo "FAIL $name: exit $got (want $status), installer reached: $actual_reached (want $reached)"
        failures=$((failures + 1))
        continue
    fi
    if [ "$status" = 1 ]; then
        lines=$(cat "$work/out" "$work/err" | wc -l)
        if [ "$lines" != 1 ] || ! grep -q "needs a display" "$work/err" ||
            ! grep -q "tessarine-render" "$work/err"; then
            echo "FAIL $name: want one line naming the display and tessarine-render, got:"
            cat "$work/out" "$work/err"
            failures=$((failures + 1))
        fi
    fi
done
[ "$failures" = 0 ] && echo "start.sh: every case as expected"
exit $((failures > 0))
