#!/usr/bin/env bash
# Thirty minutes of game time played by the autoplay bot on a fresh save, then a second run on
# the same save: at least three rooms open, every open room sold something, no worker got
# stuck, every room open for the whole last quarter sold in it, and the second run starts from
# the first run's progress. Further arguments replace the play mode (default --editor-play),
# e.g. a device run whose ads never fill: the factory must go on selling all the same.
set -euo pipefail
factory="$1"
tmp="$2"
shift 2
mode=("$@")
[[ ${#mode[@]} -gt 0 ]] || mode=(--editor-play)
data="$tmp/autoplay-run$(printf '%s' "${mode[*]}" | tr -c 'a-z0-9' '-')"
rm -rf "$data"

# Frames of 1/20 s: the same half hour in a third of the frames, so the sanitizer build stays quick.
first=$("$factory" play --headless "${mode[@]}" --autoplay --seconds 1800 --speed max --seed 7 --step 0.05 --data-dir "$data" 2>&1)
echo "$first" | grep -v '^\[info\]'

unlocked=$(echo "$first" | sed -n 's/^rooms unlocked: \([0-9]*\) of.*/\1/p')
[[ -n "$unlocked" && "$unlocked" -ge 3 ]] || { echo "FAIL: $unlocked rooms unlocked, expected at least 3"; exit 1; }
if echo "$first" | grep -E '^  .* open +level +[0-9]+, sold 0[,]'; then
    echo "FAIL: an open room sold nothing"; exit 1
fi
stuck=$(echo "$first" | sed -n 's/^stuck workers: \([0-9]*\)$/\1/p')
[[ "$stuck" == "0" ]] || { echo "FAIL: stuck workers: '${stuck}'"; exit 1; }
if echo "$first" | grep -E ', last quarter 0 \(open all quarter\)$'; then
    echo "FAIL: a room open for the whole last quarter sold nothing in it"; exit 1
fi
if echo "$first" | grep -q '^\[error\]'; then
    echo "FAIL: the run logged errors"; exit 1
fi

# Levels of the open rooms after the first run, then after a short second run.
levels() { echo "$1" | sed -n 's/^  \(.*[^ ]\) \+open \+level \+\([0-9]*\),.*/\1=\2/p'; }
before=$(levels "$first")
second=$("$factory" play --headless "${mode[@]}" --autoplay --seconds 5 --speed max --seed 7 --data-dir "$data" 2>&1)
after=$(levels "$second")
while IFS='=' read -r room level; do
    now=$(echo "$after" | sed -n "s/^$room=//p")
    [[ -n "$now" && "$now" -ge "$level" ]] || { echo "FAIL: $room was level $level, the second run has '${now}'"; exit 1; }
done <<< "$before"
echo "PASS: $unlocked rooms open; the second run continued from: $(echo $before)"
