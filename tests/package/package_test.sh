#!/usr/bin/env bash
# Installs the Debian package into a fresh minimal Debian 12 root with apt, so it gets only what
# apt pulls in, and uses it there as an unprivileged user would: the window starts on a
# virtual display, copies the starter presets, saves a preset and exports tiles into
# ~/.local/share/Tessarine;
# tessarine-render prints its version; removing the package leaves the user's data.
# Usage: package_test.sh DEB. Exit 77 (skipped, and says why) when this machine cannot install
# packages: not root, no debootstrap, or no Debian mirror in reach. The mirror is the one this
# machine's apt sources name (scripts/debian_mirror.sh), or TESSARINE_DEBIAN_MIRROR.
set -u
deb=$(readlink -f "$1")
source_root=$(cd "$(dirname "$0")/../.." && pwd)

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing packages into a new root needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "no Xvfb or xdotool"

work=$(mktemp -d)
root=$work/root
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for m in "$root/tmp/.X11-unix" "$root/dev/pts" "$root/dev" "$root/proc"; do
        mountpoint -q "$m" && umount -l "$m"
    done
    rm -rf "$work"
}
trap cleanup EXIT

mirror=$("$source_root/scripts/debian_mirror.sh") ||
    skip "no Debian source in /etc/apt/sources.list or sources.list.d/ (set TESSARINE_DEBIAN_MIRROR)"
echo "== a minimal Debian 12 root from $mirror"
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -5 "$work/debootstrap.log"
    skip "debootstrap could not fetch Debian from $mirror"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >"$work/apt.log" 2>&1
if ! in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" \
    >>"$work/apt.log" 2>&1; then
    tail -20 "$work/apt.log"
    echo "FAIL: apt-get could not install the package"
    exit 1
fi
check "the programs are in /usr/bin" test -x "$root/usr/bin/tessarine" -a -x "$root/usr/bin/tessarine-render"
check "tessarine-render --version prints the version" \
    test "$(in_root tessarine-render --version)" = "tessarine-render $(dpkg-deb -f "$deb" Version)"

# An unprivileged user with a home of their own.
in_root useradd --create-home --uid 4242 tess
home=$root/home/tess
data=$home/.local/share/Tessarine

# A display on the host; the root reaches it through its socket.
display=
for n in $(seq 171 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    display=$n
    break
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
export DISPLAY=":$display"

# The desktop's opener is a stand-in in the root that records the folders the window asks it
# to show; the root has no file manager, and a machine's own would be no part of the test.
mkdir "$root/opt/opener"
cp "$(dirname "$0")/../support/opener/xdg-open" "$root/opt/opener/"
chroot --userspec=4242:4242 "$root" env -i HOME=/home/tess DISPLAY=":$display" LANG=C.UTF-8 \
    PATH=/opt/opener:/usr/bin:/bin TESSARINE_OPENED=/tmp/opened.txt XDG_RUNTIME_DIR=/tmp \
    tessarine >"$work/window.log" 2>&1 &
window_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Tessarine- Release 1 \(11-Apr-2020\)$' | head -n 1)
if [ -z "$wid" ]; then
    cat "$work/window.log"
    echo "FAIL: the installed window did not start"
    exit 1
fi
echo "ok:   the installed window starts"
sleep 1
check "the starter presets are installed" test -f "$root/usr/share/tessarine/presets/grey-castle.txt"
check "the first start copies them into the empty ~/.local/share/Tessarine/Presets" \
    cmp -s "$root/usr/share/tessarine/presets/grey-castle.txt" "$data/Presets/grey-castle.txt"
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+s
dialog=$(timeout 10 xdotool search --sync --name '^Save as preset$' | head -n 1)
if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "installed"
    xdotool key Return
fi
for _ in $(seq 50); do [ -f "$data/Presets/installed.txt" ] && break; sleep 0.1; done
check "Ctrl+S saves into ~/.local/share/Tessarine/Presets" test -f "$data/Presets/installed.txt"
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers alt+e
for _ in $(seq 50); do [ -f "$data/Tiles/Floor.bmp" ] && break; sleep 0.1; done
for name in Wall Wall_top Floor; do
    check "Alt+E exports $name.bmp into ~/.local/share/Tessarine/Tiles" test -f "$data/Tiles/$name.bmp"
done
check "Alt+E shows ~/.local/share/Tessarine/Tiles" \
    opened "$root/tmp/opened.txt" "file:///home/tess/.local/share/Tessarine/Tiles/"
check "the files belong to the user" test "$(stat -c %u "$data/Presets/installed.txt")" = 4242
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 100); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
check "Ctrl+Q closes the installed window" test ! -d "/proc/$window_pid"

echo "== apt-get remove tessarine"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tessarine >>"$work/apt.log" 2>&1
check "the programs are gone" test ! -e "$root/usr/bin/tessarine"
check "the user's presets stay" test -f "$data/Presets/installed.txt"
check "the user's tiles stay" test -f "$data/Tiles/Wall.bmp"

if [ "$failures" -gt 0 ]; then
    echo "--- window output"
    cat "$work/window.log"
    exit 1
fi
echo "the package installs, works for a user and leaves their data when removed"
