#!/usr/bin/env bash
# The files the package installs pass the desktop's own checks, and lintian finds no error in
# the package. Usage: validate_package.sh BUILD_FOLDER DEB
set -euo pipefail
build=$1
deb=$2
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
DESTDIR=$staged cmake --install "$build" --prefix /usr >/dev/null

desktop-file-validate "$staged"/usr/share/applications/*.desktop
echo "ok:   desktop-file-validate passes on the menu entry"
appstreamcli validate --no-net "$staged"/usr/share/metainfo/*.metainfo.xml
echo "ok:   appstreamcli validate passes on the AppStream metadata"
# Errors fail the run; warnings and notes are shown for whoever reads the log.
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian reports errors"
    exit 1
fi
echo "ok:   lintian reports no error"
