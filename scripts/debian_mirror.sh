#!/usr/bin/env bash
# Prints the Debian archive this machine's apt already uses: the first "deb" source of
# /etc/apt/sources.list and /etc/apt/sources.list.d/ (one-line *.list entries and deb822
# *.sources files) whose suite is a Debian release. TESSARINE_DEBIAN_MIRROR, when set, is
# printed instead. Prints nothing and fails when no source is found.
set -u

if [ -n "${TESSARINE_DEBIAN_MIRROR:-}" ]; then
    echo "$TESSARINE_DEBIAN_MIRROR"
    exit 0
fi

apt=${TESSARINE_APT_DIR:-/etc/apt}
debian_suites=" bookworm bookworm-updates trixie sid stable testing unstable "

# One-line format: deb [options] URI suite components...
for list in "$apt/sources.list" "$apt"/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    while read -r type rest; do
        [ "$type" = deb ] || continue
        [[ "$rest" == \[* ]] && rest=${rest#*] }
        read -r uri suite _ <<<"$rest"
        if [[ "$debian_suites" == *" $suite "* ]]; then
            echo "$uri"
            exit 0
        fi
    done <"$list"
done

# deb822 format: stanzas of "Types:", "URIs:" and "Suites:" lines.
for sources in "$apt"/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    found=$(awk -v suites="$debian_suites" '
        function flush() {
            if (!done && types ~ /(^| )deb( |$)/ && uri != "") {
                n = split(suite_list, s, " ")
                for (i = 1; i <= n; i++) if (index(suites, " " s[i] " ")) { print uri; done = 1; exit }
            }
            types = ""; uri = ""; suite_list = ""
        }
        /^[[:space:]]*$/ { flush(); next }
        /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
        /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); split($0, u, " "); uri = u[1] }
        /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suite_list = $0 }
        END { flush() }' "$sources")
    if [ -n "$found" ]; then
        echo "$found"
        exit 0
    fi
done
exit 1
