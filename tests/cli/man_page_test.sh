#!/usr/bin/env bash
# The man page of tessarine-render describes every option its usage text lists, and no other:
# the options of `--help` (each "  --flag" at the start of a line) against the man page's
# option entries (the line after each ".TP"). Both it and the window's page (WINDOW_PAGE, when
# given) describe Tileset.png's layout in each look as --help does.
# Usage: man_page_test.sh TESSARINE_RENDER MAN_PAGE [WINDOW_PAGE]
set -euo pipefail
render=$1
page=$2
usage=$("$render" --help | grep -oE '^  --[a-z0-9-]+' | sed 's/^  //' | sort -u)
# ".TP" then "\fB\-\-flag\fR ..." or ".B \-\-flag".
described=$(awk 'after_tp { print; after_tp = 0 } /^\.TP/ { after_tp = 1 }' "$page" |
    grep -oE '^(\.B )?(\\fB)?\\-\\-([a-z0-9]|\\-)+' | sed -E 's/^\.B //; s/^\\fB//; s/\\-/-/g' | sort -u)
if [ "$usage" != "$described" ]; then
    echo "FAIL: the man page's options differ from the usage text's"
    diff <(echo "$usage") <(echo "$described") | sed 's/^</  only in --help:/; s/^>/  only in the man page:/'
    exit 1
fi
[ "$(echo "$usage" | wc -l)" -ge 10 ] || { echo "FAIL: too few options read: $usage"; exit 1; }

# Both describe Tileset.png's layout in every look alike: the kit's blocks with the first row
# of masks the usage gives, and the classic rows. Each read as one line of words.
words() { tr -s ' \n' '  ' | sed 's/\\-/-/g; s/\\f[BIR]//g'; }
help_text=$("$render" --help | words)
page_text=$(words <"$page")
window_text=$([ $# -ge 3 ] && words <"$3")
first_row=$(grep -oE 'the first row masks( [0-9]+)+' <<<"$help_text" || true)
[ -n "$first_row" ] || { echo "FAIL: --help gives no first row of the kit's layout"; exit 1; }
for phrase in "one 7 x 7 block per variant" "$first_row" "then the floor" \
    "in the classic look one row per kind (wall, wall-top, floor), one column per variant"; do
    for text in help_text page_text ${3:+window_text}; do
        if ! grep -qF "$phrase" <<<"${!text}"; then
            echo "FAIL: ${text%_text} does not say: $phrase"
            exit 1
        fi
    done
done
echo "PASS: $(echo "$usage" | wc -l) options in both"
