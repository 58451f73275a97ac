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

# start_display [SIZE]
start_display() {
    Xvfb -displayfd 3 -screen 0 "${1:-600x600}x24" -fbdir "$scratch" -noreset 3>"$scratch/display" 2>/dev/null &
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

# new_profile [KEY=VALUE]...: values as SQL writes them.
new_profile() {
    mkdir "$(dirname "$profile")"
    sqlite3 "$profile" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"
    for pref in "$@"; do sqlite3 "$profile" "INSERT INTO prefs VALUES('${pref%%=*}', ${pref#*=})"; done
}

# The window is 600 by 512, so the canvas is drawn at 0.4 with 156 pixels of black on either side.
point_at() { xdotool mousemove --window "$window" $((156 + $1 * 2 / 5)) $(($2 * 2 / 5)); }
click() { point_at "$1" "$2" && xdotool click 1; }
click_through_to() { reached "$1" || { click "$2" "$3" && false; }; }
# The same, but it gives the scene a while to load before it clicks again, so that no click lands on the new scene.
click_once_through_to() {
    reached "$1" && return
    click "$2" "$3"
    local deadline=$((SECONDS + 15))
    until reached "$1"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

start_and_reach_hub() {
    start_display
    start_game
    window=$(xdotool search --sync --name '^Voidlark$')
    xdotool windowmove "$window" 0 0 windowsize --sync "$window" 600 512
    await "the title" click_through_to TapToStart 490 1094
    await "the hub" click_once_through_to Menu 360 800  # where the no-network notice has its button, too
}
