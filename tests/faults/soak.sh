#!/usr/bin/env bash
# The long form of the fault tests: soak.sh BUILD_FOLDER [monkey|tests]. It runs both parts unless one is named.
# SEEDS (50), MINUTES (20) and JOBS (all cores) can be set in the environment.
set -euo pipefail
build=$1 part=${2:-all} seeds=${SEEDS:-50} minutes=${MINUTES:-20} jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -r "$logs"' EXIT
export UBSAN_OPTIONS=print_stacktrace=1 VOIDLARK_SOAK=1

monkey() {
    for seed in $(seq "$seeds"); do printf '%s\n' "$seed" "$seed --advanced"; done |
        xargs -P "$jobs" -I RUN sh -c '"$0" monkey --minutes "$1" --seed RUN >"$2/RUN" || ! echo "failed: --seed RUN"' \
            "$build/playtest" "$minutes" "$logs"
    # How many runs reached each scene and panel. One that none reached fails.
    cat "$logs"/* | awk '{ runs[$2 " " $3] += $1 == "reached" }
        END { for (name in runs) { print runs[name], name | "sort -n"; missed += !runs[name] }; exit missed > 0 }'
}

tests() {
    seq 0 $((jobs - 1)) | GTEST_TOTAL_SHARDS=$jobs xargs -P "$jobs" -I {} \
        env GTEST_SHARD_INDEX={} "$build/tests" --gtest_filter='Faults/*:CutData.*:DamagedProfile.*:PowerCuts.*' --gtest_brief=1
}

[[ $part == tests ]] || monkey
[[ $part == monkey ]] || tests
