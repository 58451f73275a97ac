#!/usr/bin/env bash
# A launcher may start the game with standard input, output or error closed. Their numbers stay theirs: neither the
# profile nor the display takes one, to have the log's lines written into it.
source "$(dirname "$0")/common.sh"

start_display
new_profile coin=4321
export SDL_AUDIODRIVER=none  # so that a line is logged as soon as the profile is open: there is no sound device

holds_profile() { [[ $(readlink "/proc/$pid/fd/"*) == *"$profile"* ]]; }

# plays_closed DESCRIPTORS...: the game started with those closed keeps them on /dev/null, with its profile and its
# display elsewhere, ends at SIGTERM, and leaves its profile sound for the next start.
plays_closed() {
    local closing
    closing=$(printf ' %s>&-' "$@")
    (cd / && eval "exec \"\$game\" --seed 1 $closing") &
    pid=$!
    set -- "$*"
    await "the profile to be opened with $1 closed" holds_profile
    for descriptor in $1; do
        [[ $(readlink "/proc/$pid/fd/$descriptor") == /dev/null ]] ||
            fail "with $1 closed, descriptor $descriptor went to $(readlink "/proc/$pid/fd/$descriptor")"
    done
    sleep 2  # for the first lines to be logged, and the first scene drawn
    kill -TERM "$pid"
    local deadline=$((SECONDS + 20))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || { kill -KILL "$pid"; fail "with $1 closed, SIGTERM did not end the game"; }
        sleep 0.2
    done
    wait "$pid" || fail "with $1 closed, SIGTERM ended the game with status $?"

    start_game
    stop_game TERM
    ! grep -q "damaged" "$scratch/log" || fail "with $1 closed, the profile was left damaged"
    [[ $(sqlite3 "$profile" "SELECT value FROM prefs WHERE key = 'coin'") == 4321 ]] ||
        fail "with $1 closed, the profile lost its coins"
}

plays_closed 0 1 2
plays_closed 2
