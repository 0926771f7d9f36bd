#!/usr/bin/env bash
# Measures what the README's two commands cost on a fresh Debian 12 machine: a minimal root
# made with debootstrap, as tests/package/package_test.sh makes one, gets a copy of the
# sources, and then
#   1. scripts/start.sh runs there until the window is on a virtual display (Xvfb on this
#      machine, reached through its socket);
#   2. in a second copy of the same root, scripts/install-deps.sh installs what the test
#      command installs before it builds.
# Prints the packages each installed and the seconds each took. Needs root, debootstrap,
# Xvfb, xdotool and a Debian mirror: the one this machine's apt sources name
# (scripts/debian_mirror.sh), or TESSARINE_DEBIAN_MIRROR.
# The build runs with CMAKE_BUILD_PARALLEL_LEVEL jobs (default 6) on this machine's cores.
set -u
source_root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root" >&2; exit 1; }
for program in debootstrap Xvfb xdotool; do
    command -v "$program" >/dev/null || { echo "needs $program" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
window_pid=
roots=()
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for root in "${roots[@]}"; do
        for m in "$root/tmp/.X11-unix" "$root/dev/pts" "$root/dev" "$root/proc"; do
            mountpoint -q "$m" && umount -l "$m"
        done
    done
    rm -rf "$work"
}
trap cleanup EXIT

mirror=$("$source_root/scripts/debian_mirror.sh") || {
    echo "no Debian source in /etc/apt/sources.list or sources.list.d/: set TESSARINE_DEBIAN_MIRROR" >&2
    exit 1
}
echo "== a minimal Debian 12 root from $mirror"
if ! debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -5 "$work/debootstrap.log"
    echo "debootstrap could not fetch Debian from $mirror" >&2
    exit 1
fi

# A copy of the fresh root with the sources (without build folders) in /src.
prepare() {
    local root=$1
    cp -a "$work/base" "$root"
    roots+=("$root")
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir "$root/src"
    tar -C "$source_root" --exclude='./build*' --exclude='./.git' \
        --exclude='node_modules' -cf - . | tar -C "$root/src" -xf -
}
installed() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
in_root() {
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root \
        CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-6}" DISPLAY="${DISPLAY:-}" "$@"
}

echo "== scripts/start.sh until the window is shown"
start_root=$work/start
prepare "$start_root"
display=
for n in $(seq 140 170); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    display=$n
    break
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mkdir -p "$start_root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$start_root/tmp/.X11-unix"
export DISPLAY=":$display"
before=$(installed "$start_root")
began=$(date +%s)
in_root "$start_root" /src/scripts/start.sh >"$work/start.log" 2>&1 &
window_pid=$!
wid=$(timeout 1800 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
shown=$(date +%s)
cat "$work/start.log"
if [ -z "$wid" ]; then
    echo "FAIL: the window did not start"
    exit 1
fi
start_packages=$(($(installed "$start_root") - before))
xdotool windowfocus --sync "$wid" key --clearmodifiers ctrl+q
for _ in $(seq 100); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
window_pid=
echo "scripts/start.sh: $start_packages packages installed, the window shown after $((shown - began)) s"
echo "presets the first start put in the data folder: $(ls "$start_root/root/.local/share/Tessarine/Presets" 2>/dev/null | wc -l)"

echo "== scripts/install-deps.sh, as the test command runs it"
test_root=$work/test
prepare "$test_root"
before=$(installed "$test_root")
began=$(date +%s)
status=0
in_root "$test_root" /src/scripts/install-deps.sh >"$work/install.log" 2>&1 || status=$?
done_at=$(date +%s)
test_packages=$(($(installed "$test_root") - before))
if [ "$status" -ne 0 ]; then
    # The Debian packages may be in while the npm step failed: both are said.
    grep -v -e '^Get:' -e '^Selecting' -e '^Preparing' -e '^Unpacking' -e '^Setting up' \
        -e '^Processing' "$work/install.log" | tail -8
    echo "FAIL: install-deps.sh exited with $status"
fi
echo "scripts/install-deps.sh: $test_packages packages installed in $((done_at - began)) s"
echo "the fresh root held $before packages"
