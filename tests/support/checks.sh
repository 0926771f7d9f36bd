# Sourced by the shell checks: `check DESCRIPTION COMMAND...` runs the command, prints "ok:" or
# "FAIL:" with the description, and counts the failures in $failures.
failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok:   $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

# `opened RECORD URL` waits about five seconds for the stand-in opener (support/opener/xdg-open)
# to record URL as the last thing it was given; Qt starts the opener without waiting for it.
opened() {
    local stop=$((SECONDS + 5))
    while [ "$SECONDS" -le "$stop" ]; do
        [ "$(tail -n 1 "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
