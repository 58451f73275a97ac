#!/usr/bin/env bash
# Whatever a launcher or a terminal leaves of the signals, SIGTERM, SIGINT and SIGHUP end the game at every moment of
# its start and of play, and its refusal's box with it, and nothing else stops it or ends it. Called with the paths of
# voidlark and of held_calls.so.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/refusal_box.sh"
held_calls=$2
# The library is not built with the sanitizers, and comes before their runtime.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0

# Whatever a case leaves of the game's, a stopped box's group among them, goes with the script.
trap 'for left in $(pgrep -f -- "$scratch/case"); do kill -KILL "$left"; done
      kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED ($case): $*"
    cat "$scratch/said" 2>/dev/null
    exit 1
}

# launched HOW COMMAND...: run by a launcher, as a real parent whose signals the command inherits through exec. It
# "blocks" SIGTERM, SIGINT and SIGHUP; or it "holds" them, blocked and ignored, and a SIGTERM came meanwhile; or it
# "leaves SIGPIPE" at its default, and standard error on a pipe whose reader has gone. The command keeps its process.
launched=(env PERL_BADLANG=0 perl -MPOSIX -e '
    my $how = shift;
    sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGTERM, SIGINT, SIGHUP)) or die if $how ne "leaves SIGPIPE";
    if ($how eq "holds") { $SIG{$_} = "IGNORE" for qw(TERM INT HUP); kill "TERM", $$ }
    if ($how eq "leaves SIGPIPE") {
        $SIG{PIPE} = "DEFAULT";
        pipe my $reader, my $writer or die;
        close $reader;
        open STDERR, ">&", $writer or die;
    }
    exec { $ARGV[0] } @ARGV or die "cannot run $ARGV[0]: $!";
')

# The folder that the case's game is started on, a profile that it refuses unless a case says otherwise: each process
# of the case names it, so that what the case leaves can be found.
begin() {
    case=$1
    printf -v folder '%s/case%02d' "$scratch" $((++cases))
    mkdir "$folder"
    : >"$scratch/said"
    : >"$scratch/log"  # before the game's start, which empties it too, lest the last case's lines be read as its own
}

left() { pgrep -f -- "$folder" >/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# ends_within SECONDS PID WHAT
ends_within() {
    local deadline=$((SECONDS + $1))
    until gone "$2"; do
        ((SECONDS < deadline)) || fail "still there ${1}s after $3"
        sleep 0.1
    done
}

# The box's child, once the box is on the screen.
box_of() {
    await "the box" awaits_box "$1"
    pgrep -P "$1"
}

# ended_by STATUS PID WHAT: the game has ended with STATUS, and no box or other process of its stays.
ended_by() {
    ends_within 20 "$2" "$3"
    local status=0
    wait "$2" 2>/dev/null || status=$?
    ((status == $1)) || fail "$3 ended it with status $status"
    local deadline=$((SECONDS + 20))
    while box_geometry >/dev/null || left; do
        ((SECONDS < deadline)) || fail "$3 left $(box_geometry >/dev/null && echo "its box, and ")$(pgrep -a -f -- "$folder")"
        sleep 0.1
    done
}

start_display
cases=0

# The three signals, and SIGKILL, to a game whose launcher blocked them, as its box waits: the game and its box end,
# the box with the game's death too.
for signal in TERM INT HUP KILL; do
    begin "SIG$signal to the box, under a launcher that blocks the signals"
    "${launched[@]}" blocks "$game" --profile "$folder" >"$scratch/said" 2>&1 &
    refused=$!
    box_of "$refused" >/dev/null
    kill "-$signal" "$refused"
    ended_by "$([[ $signal == KILL ]] && echo 137 || echo 1)" "$refused" "SIG$signal"
done

# In play, each is a quit, which ends the game with status 0.
for signal in TERM INT HUP; do
    begin "SIG$signal in play, under a launcher that blocks the signals"
    "${launched[@]}" blocks "$game" --seed 1 --profile "$folder/profile.db" 2>"$scratch/log" &
    pid=$!
    await "the splash" reached splpage
    kill "-$signal" "$pid"
    ended_by 0 "$pid" "SIG$signal"
done

# One that came while the launcher held it back ends the game at once, before its window opens.
begin "a SIGTERM held back by a launcher that blocked and ignored the signals"
"${launched[@]}" holds "$game" --profile "$folder" >"$scratch/said" 2>&1 &
pid=$!
ended_by 143 "$pid" "the SIGTERM held back"

# A job-control stop of the box's group does not keep the game from ending.
begin "SIGTERM to the game, with its box's group stopped"
"$game" --profile "$folder" >"$scratch/said" 2>&1 &
refused=$!
box=$(box_of "$refused")
kill -STOP -- "-$box"
kill -TERM "$refused"
ended_by 1 "$refused" "SIGTERM"

# A signal that comes as the start goes on, once the window has heard of it: held at the profile's lock, which
# another program has, the game has yet to find that it cannot start.
begin "SIGTERM during the start, before a refusal"
sqlite3 "$folder/profile.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"
exec {lock}<"$folder/profile.db"
flock "$lock"
env HOLD_FLOCK="$folder/go" CALL_NOTES="$folder/notes" LD_PRELOAD="$held_calls" "$game" --profile "$folder/profile.db" \
    >"$scratch/said" 2>&1 {lock}<&- &
pid=$!
await "the hold at the lock" grep -sqx "flock held" "$folder/notes"
[[ $(readlink "/proc/$pid/fd/"*) == *"$folder/profile.db"* ]] || fail "held elsewhere than at the profile"
kill -TERM "$pid"
touch "$folder/go"
ended_by 1 "$pid" "SIGTERM"
[[ $(<"$scratch/said") == *"another running copy"* ]] || fail "the refusal was not told: $(<"$scratch/said")"
exec {lock}<&-

# SIGPIPE at its default and standard error on a pipe that nobody reads: the lines written there are lost, and the
# game starts, plays and quits.
begin "standard error on a pipe that nobody reads"
SDL_AUDIODRIVER=none "${launched[@]}" "leaves SIGPIPE" "$game" --seed 1 --profile "$folder/profile.db" &
pid=$!
shows_window() {
    gone "$pid" && { wait "$pid" && fail "it ended"; fail "it ended with status $?"; }
    xdotool search --name '^Voidlark$' >/dev/null
}
await "the window" shows_window
sleep 3  # for the start to write its lines, and play to begin
shows_window
kill -TERM "$pid"
ended_by 0 "$pid" "SIGTERM"

# The box ends when its display dies, the words of the toolkit written to the game's standard error; on a terminal
# that stops a background group's writes, too.
for terminal in "a file" "a terminal set to tostop"; do
    begin "the display dies, with standard error on $terminal"
    Xvfb -displayfd 3 -screen 0 600x600x24 3>"$folder/display" 2>/dev/null &
    server=$!
    await "the second display" test -s "$folder/display"
    dying=:$(<"$folder/display")
    if [[ $terminal == "a file" ]]; then
        DISPLAY=$dying "$game" --profile "$folder" >"$scratch/said" 2>&1 &
        pid=$! runner=$!
    else
        DISPLAY=$dying script -qec "stty tostop && exec '$game' --profile '$folder'" /dev/null </dev/null \
            >"$scratch/said" 2>&1 &
        runner=$!
        await "the game on the terminal" pgrep -f -- "^$game --profile $folder\$" >/dev/null
        pid=$(pgrep -f -- "^$game --profile $folder\$")
    fi
    DISPLAY=$dying await "the box" awaits_box "$pid"
    kill "$server"
    wait "$server" || true
    ended_by 1 "$runner" "the display's death"
done
