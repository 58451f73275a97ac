#!/usr/bin/env bash
# Every sound is heard from its first moment: it reaches 40 dB under its own peak within 20 ms. Called with the folder
# of cooked sounds.
set -euo pipefail
export LC_ALL=C

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

late=0
for sound in "$1"/*.wav; do
    peak=$(sox "$sound" -n stats 2>&1 | awk '$1 == "Pk" && $2 == "lev" { print $4 }')
    sox "$sound" "$scratch/heard.wav" silence 1 0 "$(awk -v peak="$peak" 'BEGIN { print peak - 40 }')d"
    lead_in=$(awk -v whole="$(soxi -D "$sound")" -v heard="$(soxi -D "$scratch/heard.wav")" \
        'BEGIN { printf "%.0f", (whole - heard) * 1000 }')
    if ((lead_in > 20)); then
        echo "FAILED: $(basename "$sound" .wav) is silent for its first $lead_in ms"
        late=1
    fi
done
exit $late
