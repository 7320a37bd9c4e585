#!/usr/bin/env bash
# Seed 21 in the simulator's mode: at about 560 s two Candy Kitchen operators walking to their
# lines meet head-on between the machines, each avoiding straight into the other. Walkers held
# up like that must step aside and get past; a worker that walks 30 s without arriving is
# reported as stuck.
set -euo pipefail
factory="$1"
tmp="$2"
data="$tmp/head-on-workers"
rm -rf "$data"
out=$("$factory" play --headless --skip-presentation --no-backend --autoplay --speed max --seed 21 --seconds 660 \
    --step 0.1 --ad-latency 3 --ad-fill 0.9 --log-level warning --data-dir "$data" 2>&1)
stuck=$(grep -E '^stuck workers: ' <<<"$out" || true)
[[ -n "$stuck" ]] || { echo "FAIL: the run printed no summary"; echo "$out" | tail -20; exit 1; }
grep -E 'stuck worker:' <<<"$out" || true
if [[ "$stuck" != "stuck workers: 0" ]]; then
    echo "FAIL: $stuck"
    exit 1
fi
echo "$stuck"
