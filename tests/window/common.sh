# What the tests of the real program share. Each is called with the program's path.
set -euo pipefail

game=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TZ=UTC XDG_DATA_HOME=$scratch VOIDLARK_VERBOSE=1
export ASAN_OPTIONS=detect_leaks=0  # the OpenGL drivers leak
profile=$scratch/voidlark/profile.db

fail() {
    echo "FAILED: $*"
    cat "$scratch/log" 2>/dev/null
    exit 1
}

# await WHAT COMMAND...: repeats the command until it succeeds.
await() {
    local deadline=$((SECONDS + 120))
    until "${@:2}"; do
        ((SECONDS < deadline)) || fail "waited in vain for $1"
        sleep 0.2
    done
}

start_display() {
    Xvfb -displayfd 3 -screen 0 600x600x24 -fbdir "$scratch" -noreset 3>"$scratch/display" 2>/dev/null &
    await "the display" test -s "$scratch/display"
    DISPLAY=:$(<"$scratch/display")
    export DISPLAY
}

reached() { grep -qx "Loaded the scene $1" "$scratch/log"; }

# From another folder, since the game must find its files from anywhere.
start_game() {
    : >"$scratch/log"
    (cd / && exec "$game" --seed 1 2>"$scratch/log") &
    pid=$!
    await "the splash" reached splpage
}

stop_game() {
    kill "-$1" "$pid"
    wait "$pid" || fail "SIG$1 ended the game with status $?"
}
