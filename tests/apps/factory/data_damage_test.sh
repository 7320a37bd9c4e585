#!/usr/bin/env bash
# Damaged copies of the shipped data: play refuses structural damage with one line and a
# failure, check-data reports every case; a copy left whole plays.
set -u
factory="$1"
source_assets="$2"
root="$3/data-damage"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fresh() {
  rm -rf "$root/assets" "$root/data"
  mkdir -p "$root"
  cp -r "$source_assets" "$root/assets"
}
plays() {  # plays WANT_STATUS: a short headless run on the copy
  local output status
  output=$(FACTORY_ASSETS_DIR="$root/assets" timeout 60 "$factory" play --headless --speed max --frames 3 \
    --data-dir "$root/data" 2>&1)
  status=$?
  if [[ "$1" == refused ]]; then
    [[ $status -ne 0 && $status -ne 124 ]] || fail "$case: play exited $status"
    grep -q "^factory: the game data is damaged" <<<"$output" || fail "$case: play did not say the data is damaged"
  else
    [[ $status -eq 0 ]] || fail "$case: play exited $status: $(tail -n 3 <<<"$output")"
  fi
}
checked() {  # checked TEXT: check-data fails and names the problem
  local output
  output=$("$factory" check-data --assets "$root/assets" 2>&1)
  [[ $? -eq 1 ]] || fail "$case: check-data did not fail"
  grep -qF -- "$1" <<<"$output" || fail "$case: check-data did not say \"$1\""
}

case="whole"; fresh; plays runs
"$factory" check-data --assets "$root/assets" >/dev/null 2>&1 || fail "whole: check-data failed"

case="level does not parse"; fresh; echo '{"objects": [' > "$root/assets/scenes/level1.scene.json"
plays refused; checked "scenes/level1.scene.json"
case="empty level"; fresh; echo '{"objects": []}' > "$root/assets/scenes/level1.scene.json"
plays refused; checked "a level scene without any object"
case="no Cash record"; fresh; rm "$root/assets/Tandemo/Resources/Cash.json"
plays refused; checked "no resource record of Cash"
case="two Cash records"; fresh; cp "$root/assets/Tandemo/Resources/Cash.json" "$root/assets/Tandemo/Resources/Cash2.json"
plays refused; checked "2 resource records of Cash"
case="build list too short"; fresh; echo '{"scenes": ["scenes/sdk.scene.json", "scenes/start.scene.json"]}' > "$root/assets/scenes/build_list.json"
plays refused; checked "at least one level scene"
case="build list scene missing"; fresh; rm "$root/assets/scenes/level1.scene.json"
plays refused; checked "scenes/level1.scene.json"
case="record does not parse"; fresh; echo '{"$type": "ResourceSO",' > "$root/assets/Tandemo/Resources/Star.json"
plays refused; checked "Tandemo/Resources/Star.json"
case="sprite leaving the assets folder"; fresh; sprite=$(ls "$root/assets/sprites" | head -n 1)
rm "$root/assets/sprites/$sprite"; ln -s /etc/hostname "$root/assets/sprites/$sprite"
plays refused; checked "a link that leads out of the assets folder"
case="undecodable sprite"; fresh; sprite=$(ls "$root/assets/sprites" | head -n 1)
echo "not a png" > "$root/assets/sprites/$sprite"
plays runs; checked "sprites/$sprite: not a PNG that can be decoded"
case="empty room tables"; fresh; room=$(ls "$root/assets/Tandemo/Rooms/Level1" | head -n 1)
python3 - "$root/assets/Tandemo/Rooms/Level1/$room" <<'PY'
import json, sys
room = json.load(open(sys.argv[1]))
room["_productionPlatformUnlockLevels"] = []
room["_roomUpgrades"][0]["upgradesAr"] = []
json.dump(room, open(sys.argv[1], "w"))
PY
plays runs; checked "Tandemo/Rooms/Level1/$room: /_productionPlatformUnlockLevels: a room without platform unlock levels"
checked "/_roomUpgrades/0/upgradesAr: an upgrade without any step"
rm -rf "$root"
exit $((failures > 0))
