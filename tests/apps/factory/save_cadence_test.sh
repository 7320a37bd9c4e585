#!/usr/bin/env bash
# The simulator's runs hand their save over once a game minute (--save-every 60) instead of
# every frame. The save such a run leaves must be the one every-frame saving leaves, table by
# table, for the same seed: what a later process reads from it (the second level's test plays on
# from one) may not depend on the cadence. Offer timers end at wall-clock instants, so those
# may differ by the time between the two runs, nothing else may.
set -euo pipefail
factory="$1"
tmp="$2/save-cadence"
rm -rf "$tmp"
mkdir -p "$tmp"
run() {
    "$factory" play --headless --editor-play --no-backend --autoplay --skip-presentation --speed max --seconds 900 \
        --step 0.1 --seed 5 --log-level error --data-dir "$tmp/$1" "${@:2}" > "$tmp/$1.log"
}
start=$(date +%s)
run every-frame
run every-minute --save-every 60
end=$(date +%s)
/usr/bin/python3 - "$tmp/every-frame" "$tmp/every-minute" $((end - start + 1)) <<'PY'
import json, sys
a_dir, b_dir, slack = sys.argv[1], sys.argv[2], int(sys.argv[3])
def load(folder):
    with open(folder + "/SaveFile.es3") as f:
        return json.load(f)
a, b = load(a_dir), load(b_dir)
def same(x, y, where):
    if isinstance(x, dict) and isinstance(y, dict):
        return x.keys() == y.keys() and all(same(x[k], y[k], where + [k]) for k in x)
    if isinstance(x, str) and isinstance(y, str):
        return x.replace(a_dir, "DATA") == y.replace(b_dir, "DATA")  # the save path row
    if where[-1] == "targetTime" and isinstance(x, int) and isinstance(y, int):
        return 0 <= y - x <= slack
    return x == y
failed = [table for table in sorted(a.keys() | b.keys()) if table not in a or table not in b or not same(a[table], b[table], [table])]
for table in failed:
    print(f"FAIL: table {table} differs:\n  every frame:  {json.dumps(a.get(table))}\n  every minute: {json.dumps(b.get(table))}")
if failed:
    sys.exit(1)
print(f"PASS: {len(a)} tables the same with a save every frame and once a game minute")
PY
