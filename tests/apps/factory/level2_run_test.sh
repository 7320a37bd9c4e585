#!/usr/bin/env bash
# Half an hour of game time (in 1/20 s frames, quick under the sanitizers) of the second level alone, played by the autoplay bot on a fresh save:
# every room opens, every open room sells, managers are hired through their panels, and the
# rooms without customers sell more than the bot's taps did (their managers sell the rest).
set -euo pipefail
factory="$1"
data="$2/level2-run"
rm -rf "$data"

# A fresh save brings none of the first level's managers, cards or double income, which the
# second level's unlock prices count on (tools/make_level2.py, CARRY_OVER); without them its
# last rooms would not open within the half hour. This run is about every room working, not
# about the pace, so the unlocks are priced as for a player who brings nothing.
unlocks=()
for room in Room2_Moulding=20000 Room3_DippingHall=150000 Room4_PackingHall=700000 Room5_JellyShop=3000000 \
            Room6_DairyBarn=10000000; do
    unlocks+=(--set "Tandemo/Rooms/Level2/${room%%=*}.unlockCost=${room#*=}")
done
out=$("$factory" play --headless --editor-play --autoplay --scene level2 --seconds 1800 --step 0.05 --speed max --seed 1 \
      --data-dir "$data" "${unlocks[@]}" 2>&1)
echo "$out" | grep -v '^\[info\]'

grep -q '^scene: level2 (build index 3)$' <<<"$out" || { echo "FAIL: not the second level"; exit 1; }
grep -q '^rooms unlocked: 6 of 6$' <<<"$out" || { echo "FAIL: not every room opened"; exit 1; }
if echo "$out" | grep -E '^  .* open +level +[0-9]+, sold 0(,|$)'; then
    echo "FAIL: an open room sold nothing"; exit 1
fi
grep -q '^stuck workers: 0$' <<<"$out" || { echo "FAIL: a worker got stuck"; exit 1; }
if grep -q '^\[error\]' <<<"$out"; then
    echo "FAIL: the run logged errors"; exit 1
fi
hires=$(echo "$out" | sed -n 's/^  taps on automate  *\([0-9]*\)$/\1/p')
[[ -n "$hires" && "$hires" -ge 3 ]] || { echo "FAIL: $hires managers hired, expected at least 3"; exit 1; }
taps=$(echo "$out" | sed -n 's/^  taps on sell  *\([0-9]*\)$/\1/p')
# The first four rooms have no customers: what they sold beyond the taps, managers sold.
sold=$(( $(echo "$out" | sed -n 's/^  .* open .*, sold \([0-9]*\)\(,.*\)\{0,1\}$/\1/p' | head -4 | paste -sd+) ))
[[ "$sold" -gt "$taps" ]] || { echo "FAIL: the rooms sold $sold for $taps taps: no manager sold"; exit 1; }
echo "PASS: 6 rooms open, $hires managers hired, $sold sold in the first four rooms for $taps taps"
