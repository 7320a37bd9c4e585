#!/usr/bin/env bash
# Variants of the game in the simulator, and their comparison:
# - record overrides that name no record, no field or a value the field cannot take are refused
#   with one line and exit code 2, by simulate and by play;
# - a cheaper Juice Press (--set of its record) opens earlier on the same seed, and the same
#   record laid over the shipped assets with --assets plays exactly the same game; the shipped
#   record is left as it was;
# - compare shows the unlock time's difference between the two, none between a run and itself,
#   draws its plot, and refuses runs of other seeds.
set -euo pipefail
factory="$1"
assets="$2"
out="$3/simulate-variants"
rm -rf "$out"
mkdir -p "$out"
room2=Tandemo/Rooms/Level1/Room2_JuicePress
shipped_sum=$(sha1sum "$assets/$room2.json")

fail() { echo "FAIL: $*"; exit 1; }

# A bad override: the key and the words its one line must hold.
while IFS='|' read -r key words; do
    for command in simulate play; do
        if [[ $command == simulate ]]; then
            args=(simulate --seeds 1 --hours 0.01 --no-plots --out "$out/refused" --set "$key")
        else
            args=(play --headless --editor-play --no-backend --seconds 1 --data-dir "$out/refused-data" --set "$key")
        fi
        set +e
        err=$("$factory" "${args[@]}" 2>&1 >/dev/null)
        code=$?
        set -e
        [[ $code == 2 ]] || fail "$command --set $key exited with $code, expected 2: $err"
        [[ $(printf '%s\n' "$err" | wc -l) == 1 ]] || fail "$command --set $key printed more than one line: $err"
        [[ $err == *"$words"* ]] || fail "$command --set $key: \"$err\" does not say \"$words\""
    done
done <<CASES
Tandemo/Rooms/Level1/Room9_Nowhere.unlockCost=5|no record "Tandemo/Rooms/Level1/Room9_Nowhere"
$room2.unlockCosts=5|a RoomSO has no field "unlockCosts"
$room2.unlockCost=cheap|unlockCost
$room2._roomUpgrades.9.upgradesAr=1|_roomUpgrades is a list of
$room2=5|name a field of the record
../outside/Room2.unlockCost=5|must stay inside the assets folder
CASES
[[ ! -e "$out/refused/runs.csv" ]] || fail "a refused simulation still played"

run() { "$factory" simulate --seeds 1 --hours 0.06 --jobs 1 "$@" > /dev/null; }
run --no-plots --out "$out/shipped"
run --no-plots --out "$out/cheap" --set "$room2.unlockCost=10"
mkdir -p "$out/overlay/$(dirname $room2)"
python3 -c "
import json, sys
record = json.load(open(sys.argv[1]))
record['unlockCost'] = 10
json.dump(record, open(sys.argv[2], 'w'))" "$assets/$room2.json" "$out/overlay/$room2.json"
run --no-plots --out "$out/overlaid" --assets "$out/overlay"
[[ "$(sha1sum "$assets/$room2.json")" == "$shipped_sum" ]] || fail "the shipped $room2.json changed"

unlock() { # the Juice Press unlock time of a simulation's only seed
    python3 -c "
import csv, sys
row = next(csv.DictReader(open(sys.argv[1])))
print(row.get('unlock_s_Juice_Press') or 'never')" "$1/runs.csv"
}
shipped=$(unlock "$out/shipped") cheap=$(unlock "$out/cheap")
[[ $cheap != never ]] || fail "the cheap Juice Press never opened"
[[ $shipped == never ]] || python3 -c "import sys; sys.exit(not float(sys.argv[1]) < float(sys.argv[2]))" "$cheap" "$shipped" ||
    fail "the Juice Press at 10 opened at $cheap s, not before the shipped one at $shipped s"
diff "$out/cheap/runs.csv" "$out/overlaid/runs.csv" > /dev/null ||
    fail "the overlaid record played another game than the same override by --set"

"$factory" simulate compare "$out/shipped" "$out/cheap" > "$out/compare.txt"
grep -q '^unlock_s_Juice_Press ' "$out/compare.txt" || { cat "$out/compare.txt"; fail "compare does not show the unlock time's change"; }
grep -q 'metrics differ$' "$out/compare.txt" || fail "compare does not count the differing metrics"
[[ -s "$out/cheap/compare.png" ]] || fail "compare drew no plot"
"$factory" simulate compare --no-plots "$out/cheap" "$out/overlaid" > "$out/same.txt"
grep -qx 'no metric differs on any seed' "$out/same.txt" || { cat "$out/same.txt"; fail "identical runs show differences"; }
"$factory" simulate --seeds 2 --hours 0.01 --no-plots --out "$out/other-seed" > /dev/null
set +e
"$factory" simulate compare "$out/shipped" "$out/other-seed" > /dev/null 2>&1
code=$?
set -e
[[ $code == 2 ]] || fail "compare of other seeds exited with $code, expected 2"
echo "PASS: overrides refused and applied, overlay equal to the override, compare shows the difference"
