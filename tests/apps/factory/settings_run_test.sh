#!/usr/bin/env bash
# The program refuses bad stand-in settings before it runs, with one line and a non-zero exit,
# and runs with good ones from the file and the command line.
set -uo pipefail
factory="$1"
data="$2/settings-run"
rm -rf "$data" && mkdir -p "$data"

expect_refusal() {  # expected line, then the play arguments
    local want="$1"; shift
    local out rc
    out=$("$factory" play --headless --editor-play --frames 1 --speed max --data-dir "$data" "$@" 2>&1); rc=$?
    [[ $rc -eq 2 ]] || { echo "FAIL: $* exited $rc, expected 2"; exit 1; }
    [[ "$out" == "$want" ]] || { echo "FAIL: $* printed '$out', expected '$want'"; exit 1; }
}
expect_refusal "factory: Unknown setting nope.x (in the command line)" --set nope.x=1
expect_refusal "factory: --set needs KEY=VALUE, not \"device.device_model\"" --set device.device_model
expect_refusal "factory: Setting device.limit_ad_tracking is \"yes\" (in the command line): Device fact limit_ad_tracking cannot be \"yes\": true or false is needed" --set device.limit_ad_tracking=yes

echo '{"notifications": {"permission": "maybe"}}' > "$data/services.json"
expect_refusal "factory: Setting notifications.permission is \"maybe\" (in $data/services.json): one of grant, deny is needed"

echo '{"notifications": {"permission": "deny"}, "device": {"device_model": "Test Phone"}}' > "$data/services.json"
"$factory" play --headless --editor-play --frames 2 --speed max --data-dir "$data" \
    --set device.limit_ad_tracking=true --from-notification Daily >/dev/null 2>&1 \
    || { echo "FAIL: good settings were refused"; exit 1; }
[[ -s "$data/device_ids.json" ]] || { echo "FAIL: no device ids were kept"; exit 1; }
echo "PASS"
