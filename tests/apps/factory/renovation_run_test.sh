#!/usr/bin/env bash
# The whole game loop from a fresh save: the autoplay bot plays the first level until every
# room is at its maximum, renovates (after about 95 minutes), and plays on in the second level
# (all in 1/4 s frames, so the three and a half hours stay quick): every room there opens (the
# last one about an hour and a half after the renovation, as the second level's prices intend,
# assets/README.md), no worker gets stuck, workers do not keep landing off the navigation mesh,
# nothing logs an error.
set -euo pipefail
factory="$1"
data="$2/renovation-run"
rm -rf "$data"

out=$("$factory" play --headless --editor-play --autoplay --seconds 12600 --step 0.25 --speed max --seed 1 \
      --data-dir "$data" 2>&1)
echo "$out" | grep -v '^\[info\]'

# Here-strings, not pipes: grep -q stops reading early, which a pipe under pipefail reports.
at=$(sed -n 's/^autoplay: renovated at \([0-9.]*\) s$/\1/p' <<< "$out")
[[ -n "$at" ]] || { echo "FAIL: the bot never renovated"; exit 1; }
grep -q '^scene: level2 (build index 3)$' <<< "$out" || { echo "FAIL: the run did not end in the second level"; exit 1; }
grep -q '^rooms unlocked: 6 of 6$' <<< "$out" || { echo "FAIL: not every room of the second level opened"; exit 1; }
grep -q '^stuck workers: 0$' <<< "$out" || { echo "FAIL: a worker got stuck"; exit 1; }
# A fruit plant regrowing under a picker puts it back on the mesh now and then; a worker whose
# work spot lies inside a machine's footprint would do it at every product, thousands of times.
off=$(grep -c 'Navigation agent was off the mesh' <<< "$out" || true)
[[ "$off" -le 10 ]] || { echo "FAIL: workers were placed back on the navigation mesh $off times"; exit 1; }
if grep -q '^\[error\]' <<< "$out"; then
    echo "FAIL: the run logged errors"; exit 1
fi
echo "PASS: renovated at $at s, every room of the second level open"
