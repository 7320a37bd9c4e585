#!/usr/bin/env bash
# factory simulate plays two seeds for three game minutes, twice: every seed's runs.csv row and
# timeline lines are the same both times, each run played the whole time with a line a game
# minute, the two seeds played differently, and the second simulation drew its plots.
set -euo pipefail
factory="$1"
out="$2/simulate-repeat"
rm -rf "$out"

"$factory" simulate --seeds 1-2 --hours 0.05 --jobs 2 --no-plots --out "$out/first" > /dev/null
"$factory" simulate --seeds 1-2 --hours 0.05 --jobs 2 --out "$out/second" > /dev/null

for run in first second; do
    rows=$(tail -n +2 "$out/$run/runs.csv" | wc -l)
    [[ "$rows" == 2 ]] || { echo "FAIL: $run runs.csv has $rows rows, expected 2"; exit 1; }
    # seed, exit code, game seconds: every run ended well after the whole time.
    bad=$(tail -n +2 "$out/$run/runs.csv" | awk -F, '$2 != 0 || $3 < 180 || $5 == "" || $7 == ""')
    [[ -z "$bad" ]] || { echo "FAIL: $run has runs that did not finish or lack figures: $bad"; exit 1; }
    for seed in 1 2; do
        minutes=$(grep -c "^$seed," "$out/$run/timeline.csv" || true)
        [[ "$minutes" -ge 3 ]] || { echo "FAIL: $run seed $seed has $minutes timeline lines, expected one a minute"; exit 1; }
    done
done
if ! diff "$out/first/runs.csv" "$out/second/runs.csv"; then
    echo "FAIL: the same seeds gave different runs.csv rows"; exit 1
fi
if ! diff "$out/first/timeline.csv" "$out/second/timeline.csv" > /dev/null; then
    echo "FAIL: the same seeds gave different timelines"; exit 1
fi
# Seeds 1 and 2 share everything but the seed: rows that agree in full mean the seed is lost.
if [[ "$(sed -n 2p "$out/first/runs.csv" | cut -d, -f3-)" == "$(sed -n 3p "$out/first/runs.csv" | cut -d, -f3-)" ]]; then
    echo "FAIL: seeds 1 and 2 played the same game"; exit 1
fi
for plot in cash_over_time unlock_times; do
    [[ -s "$out/second/$plot.png" ]] || { echo "FAIL: no $plot.png"; exit 1; }
done
echo "PASS: the same two seeds gave the same rows twice"
