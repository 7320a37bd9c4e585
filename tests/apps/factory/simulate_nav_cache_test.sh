#!/usr/bin/env bash
# factory simulate with the navigation tile folder cold, warm, damaged and switched off: the same
# runs.csv rows and timelines each time; the warm runs take every tile from the folder and
# build none, the damaged one leaves the bad entries out and writes them again whole; without
# --nav-cache the runs use $XDG_CACHE_HOME/factory/nav-tiles.
set -euo pipefail
factory="$1"
out="$2/simulate-nav-cache"
rm -rf "$out"
tiles="$out/tiles"
simulate() {
    local name="$1"; shift
    "$factory" simulate --seeds 1-2 --hours 0.05 --jobs 2 --no-plots --out "$out/$name" "$@" > /dev/null
}
folderLine() { grep "^navigation tile folder:" "$out/$1/seeds/seed-$2/play.log"; }

simulate cold --nav-cache "$tiles"
entries=$(find "$tiles" -name '*.tile' | wc -l)
[[ "$entries" -gt 0 ]] || { echo "FAIL: the cold runs kept no tiles in $tiles"; exit 1; }
simulate warm --nav-cache "$tiles"
for seed in 1 2; do
    line=$(folderLine warm $seed)
    [[ "$line" =~ ^navigation\ tile\ folder:\ [1-9][0-9]*\ tiles\ taken,\ 0\ missing,\ 0\ left\ out\ as\ damaged,\ 0\ written$ ]] ||
        { echo "FAIL: warm seed $seed did not take every tile from the folder: $line"; exit 1; }
done
# Every entry cut short: each is left out, the tile built and the entry written again.
for f in $(find "$tiles" -name '*.tile'); do truncate -s -9 "$f"; done
simulate damaged --nav-cache "$tiles"
line=$(folderLine damaged 1)
[[ "$line" =~ [1-9][0-9]*\ left\ out\ as\ damaged,\ [1-9][0-9]*\ written ]] ||
    { echo "FAIL: the damaged entries were not left out and written again: $line"; exit 1; }
simulate off --no-nav-cache
if grep -q "^navigation tile folder:" "$out/off/seeds/seed-1/play.log"; then
    echo "FAIL: --no-nav-cache runs used a folder"; exit 1
fi
XDG_CACHE_HOME="$out/xdg" simulate default
[[ -n "$(find "$out/xdg/factory/nav-tiles" -name '*.tile' 2>/dev/null)" ]] ||
    { echo "FAIL: without --nav-cache the runs kept no tiles under \$XDG_CACHE_HOME/factory/nav-tiles"; exit 1; }

for run in warm damaged off default; do
    diff "$out/cold/runs.csv" "$out/$run/runs.csv" || { echo "FAIL: $run runs.csv differs from the cold one"; exit 1; }
    diff -q "$out/cold/timeline.csv" "$out/$run/timeline.csv" || { echo "FAIL: $run timeline differs"; exit 1; }
done
echo "PASS: cold, warm, damaged and switched-off tile folders gave the same rows"
