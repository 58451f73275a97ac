#!/usr/bin/env bash
# A limit on the size of files is told as what it is: the start is refused in one line and a box, with nothing left
# behind, or in play the save notice tells it; never does the game end of SIGXFSZ without a word.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/refusal_box.sh"

# limited BLOCKS COMMAND...: the command with files limited to BLOCKS of 1024 bytes and SIGXFSZ at its default,
# whatever this shell was given. Its words come through a pipe, which no limit holds.
limited() { (ulimit -f "$1" && exec env --default-signal=XFSZ "${@:2}") 2>&1 | cat; }

start_display
for blocks in 0 16; do
    mkdir "$scratch/limit$blocks"
    refuses_in_a_box "the system limits the size of the files" limited "$blocks" "$game" \
        --profile "$scratch/limit$blocks/profile.db"
    [[ -z $(ls "$scratch/limit$blocks") ]] || fail "the start at $blocks blocks left $(ls "$scratch/limit$blocks")"
done

# A profile that fills its limit starts, since the game writes nothing to it until play; play must grow it.
new_profile "junk=randomblob(26000)"
blocks=$(($(stat -c %s "$profile") / 1024))
(cd / && ulimit -f "$blocks" && exec env --default-signal=XFSZ "$game" --seed 1) 2> >(cat >"$scratch/log") &
pid=$!
await "the splash" reached splpage
window=$(xdotool search --sync --name '^Voidlark$')
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 600 512
await "the title" click_through_to TapToStart 490 1094
await "the hub" click_once_through_to Menu 360 800
tells_the_limit() {
    kill -0 "$pid" 2>/dev/null || fail "the game ended in play"
    grep -q "^Cannot save progress to $profile: the system limits the size of the files" "$scratch/log"
}
await "the save notice" tells_the_limit
stop_game TERM
