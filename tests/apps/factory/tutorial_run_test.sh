#!/usr/bin/env bash
# A new player's first session, played by the autoplay bot: it follows the tutorial's hand
# through every stage (its taps land only on what the spotlight shows; the dimming stops the
# others), then plays on. Fails on a stage not completed, on stages out of order, on a run that
# did not go on past the tutorial, on a stuck worker or a logged error; a second run on the same
# save shows no tutorial again.
set -euo pipefail
factory="$1"
tmp="$2"
seed="${3:-7}"
data="$tmp/tutorial-run-$seed"
rm -rf "$data"

# A device run (the analytics events are reported) without the backend, in 1/20 s frames.
run=$("$factory" play --headless --no-backend --autoplay --seconds 1500 --speed max --seed "$seed" --step 0.05 \
      --data-dir "$data" 2>&1)
events() { echo "$1" | sed -n 's/.*ANALYTICS_CustomEvent start key: \(Progression_[^ ]*:OB[0-9]*_[A-Za-z]*\) .*/\1/p'; }
got=$(events "$run" | tr '\n' ' ')
want="Progression_v0:OB0_SellProduct Progression_v0:OB1_AddWorker Progression_v0:OB2_HireManager Progression_v0:OB3_OpenChest Progression_v0:OB4_VisitNextRoom "
echo "$run" | grep -v '^\[info\]'
[[ "$got" == "$want" ]] || { echo "FAIL: tutorial events '$got', expected '$want'"; exit 1; }
echo "$run" | grep -q 'Tutorial stage .* not found' && { echo "FAIL: a stage missed its target"; exit 1; }
taps=$(echo "$run" | sed -n 's/^  taps on tutorial  *\([0-9]*\)$/\1/p')
[[ -n "$taps" && "$taps" -ge 5 ]] || { echo "FAIL: '${taps}' taps through the spotlight, expected at least 5"; exit 1; }
unlocked=$(echo "$run" | sed -n 's/^rooms unlocked: \([0-9]*\) of.*/\1/p')
[[ -n "$unlocked" && "$unlocked" -ge 4 ]] || { echo "FAIL: $unlocked rooms unlocked, the bot did not play on"; exit 1; }
stuck=$(echo "$run" | sed -n 's/^stuck workers: \([0-9]*\)$/\1/p')
[[ "$stuck" == "0" ]] || { echo "FAIL: stuck workers: '${stuck}'"; exit 1; }
if echo "$run" | grep -q '^\[error\]'; then echo "FAIL: the run logged errors"; exit 1; fi

again=$("$factory" play --headless --no-backend --autoplay --seconds 20 --speed max --seed "$seed" --data-dir "$data" 2>&1)
[[ -z "$(events "$again")" ]] || { echo "FAIL: the ended tutorial ran again: $(events "$again")"; exit 1; }
echo "PASS: $got; then $unlocked rooms open"
