#!/usr/bin/env bash
# The bot plays the second level after the renovation in every room, as it would after a
# start on the same save: four seeds (the bot's plans at the renovation differ between them)
# renovate early and play on in the second level, where every room gets its levels; then a
# new process on one seed's save buys on. The first level's rooms end at level 10 (the
# renovation after about 14 minutes) and the second level's last rooms are priced for a
# player who brings little, so that all six rooms open and have levels to buy within the hour.
set -euo pipefail
factory="$1"
out="$2/level2-after-renovation"
rm -rf "$out"

sets=()
for room in Room1_FruitField Room2_JuicePress Room3_CandyKitchen Room4_ChocolateWorks Room5_StrawBarn; do
    sets+=(--set "Tandemo/Rooms/Level1/$room._productionPlatformUnlockLevels=[10]")
done
for room in Room2_Moulding.unlockCost=20000 Room3_DippingHall.unlockCost=150000 Room4_PackingHall.unlockCost=700000 \
            Room5_JellyShop.unlockCost=3000000 Room6_DairyBarn.unlockCost=10000000 \
            Room5_JellyShop._initialUpgradeCost=1200000 Room6_DairyBarn._initialUpgradeCost=5000000; do
    sets+=(--set "Tandemo/Rooms/Level2/$room")
done
"$factory" simulate --seeds 1-4 --hours 1 --step 0.25 --no-plots "${sets[@]}" --out "$out" > /dev/null 2>&1

# Per seed: its renovation time, the lowest level of the second level's six rooms and their
# sum. Before the bot started over at the scene change, a visit planned to a first-level room
# never ended and it stayed in one room (4 of 6 seeds had a room at level 4 to 7); a room beyond
# the strip's five buttons it could not reach (Dairy Barn levels 1 to 4).
rows=$(awk -F, '
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    {
        split("Cocoa_Melter Moulding_Room Dipping_Hall Packing_Hall Jelly_Shop Dairy_Barn", rooms, " ")
        least = 1000; sum = 0
        for (r in rooms) { level = $col["level_" rooms[r]] + 0; sum += level; if (level < least) least = level }
        print $1, $col["first_renovation_s"], least, sum
    }' "$out/runs.csv")
awk '{ printf "seed %s: renovated at %s s, lowest second-level room at level %s\n", $1, $2, $3 }' <<< "$rows"
[[ $(wc -l <<< "$rows") == 4 ]] || { echo "FAIL: expected four runs"; exit 1; }
[[ -z $(awk '$2 == ""' <<< "$rows") ]] || { echo "FAIL: a seed did not renovate"; exit 1; }
[[ -z $(awk '$3 < 10' <<< "$rows") ]] || { echo "FAIL: a room of the second level stayed below level 10"; exit 1; }

# A new process on seed 1's save of the second level buys on within five minutes.
before=$(awk '$1 == 1 { print $4 }' <<< "$rows")
then=$("$factory" play --headless --editor-play --no-backend --autoplay --seconds 300 --step 0.25 --speed max \
       --seed 1 --data-dir "$out/seeds/seed-1/data" 2>&1)
grep -q '^scene: level2 (build index 3)$' <<< "$then" || { echo "FAIL: the save is not of the second level"; exit 1; }
after=$(awk '/^  .* open +level +[0-9]+,/ { for (i = 1; i < NF; ++i) if ($i == "level") { sum += $(i + 1); break } }
             END { print sum + 0 }' <<< "$then")
[[ "$after" -gt "$before" ]] || { echo "FAIL: a new process bought no level in five minutes ($before levels)"; exit 1; }
echo "PASS: every second-level room at level 10 or above in four seeds; a new process took $before to $after levels"
