#!/usr/bin/env bash
# Measures every figure of docs/performance.md, under Xvfb. Run it on a quiet machine; it takes about five minutes.
#   bench/measure.sh [BUILD_FOLDER]     without one, it builds what it needs in build/
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
(($# > 0)) || tools/prepare.sh voidlark bench >/dev/null || exit
source tests/window/common.sh "$build/voidlark"
export SDL_AUDIODRIVER=dummy # mixes as a sound card would

# bench FILTER [OPTION...]: in a process of its own, so that nothing is warm and the memory is its own.
bench() {
    env -u VOIDLARK_VERBOSE "$build/bench" --benchmark_filter="$1" "${@:2}" 2>"$scratch/log" |
        grep -E "^($1)" | sed 's#/iterations:1\|/process_time##g' | tr -s ' ' || fail "the benchmark $1"
}

heading() { printf '\n== %s (load %s)\n' "$1" "$(cut -d ' ' -f 1 /proc/loadavg)"; }

milliseconds_to_first_picture() {
    local start=${EPOCHREALTIME/./} pid log
    exec {log}< <(exec "$game" 2>&1)
    pid=$!
    grep -qx -m 1 "Drew the first picture" <&"$log" || fail "no picture was drawn"
    printf '%d ' $(((${EPOCHREALTIME/./} - start) / 1000))
    kill "$pid"
    cat <&"$log" >/dev/null
}

processor_nanoseconds() { awk '{ sum += $1 } END { printf "%.0f", sum }' "/proc/$pid"/task/*/schedstat; }

percent_of_a_core() {
    local seconds=10 before
    before=$(processor_nanoseconds)
    sleep $seconds
    awk "BEGIN { printf \"%.2f %% of a core\n\", ($(processor_nanoseconds) - $before) / $seconds / 1e7 }"
}

start_display 1000x1067 # on which the game opens a window of 540 by 960

heading "Ratios, as medians of five runs"
bench 'PooledBullets|BareBullets|DrawnSprites|BareSprites|HeaviestBattle' \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving | grep _median

heading "Milliseconds from the start to the first picture"
for _ in 1 2 3 4 5; do milliseconds_to_first_picture; done
echo

heading "Milliseconds for a scene change"
for _ in 1 2 3; do bench SceneChanges/960; done

heading "The busiest battle, drawn"
bench DrawnBattle

heading "The first battle on a disk whose syncs are 30 ms slower, and on the disk as it is"
bench FirstBattleOnADisk

heading "In the background"
start_game
xdotool windowfocus --sync "$(xdotool search --sync --name '^Voidlark$')" sleep 1
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')" sleep 1
percent_of_a_core
stop_game TERM

heading "Every map, without a window and with one"
bench EveryMap
bench WindowedCampaign/960
