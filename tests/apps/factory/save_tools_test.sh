#!/usr/bin/env bash
# `factory save ...` on a real save: what reads cleanly is copied, imported and restored, what
# does not is refused with its problems and leaves every file as it was.
set -u
factory="$1"
root="$2/save-tools"
rm -rf "$root"
mkdir -p "$root"
data="$root/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect STATUS TEXT command...: the exit status and a line of the output
  local want="$1" text="$2"; shift 2
  local output status
  output=$("$@" 2>&1)
  status=$?
  [[ $status -eq $want ]] || fail "$* exited $status, not $want: $output"
  [[ -z "$text" ]] || grep -qF -- "$text" <<<"$output" || fail "$* did not say \"$text\": $output"
}
"$factory" play --headless --editor-play --speed max --frames 240 --data-dir "$data" >/dev/null 2>&1 || fail "play"
save="$data/SaveFile.es3"

expect 0 "0 problems" "$factory" save --data-dir "$data" check
expect 0 "Resource_Table (read by the game" "$factory" save --data-dir "$data" show
# Every table the game writes is one the tools read as the game does.
if kept=$("$factory" save --data-dir "$data" show | grep -F "kept as it is"); then
  fail "tables the game writes are not read by the tools: $kept"
fi
expect 0 "exported" "$factory" save --data-dir "$data" export "$root/copy.es3"
cmp -s "$save" "$root/copy.es3" || fail "the export is not the save"

# A table the game would have to repair: refused by import, reported row by row by check.
python3 - "$root/copy.es3" "$root/damaged.es3" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save["Resource_Table"]["0"]["amount"] = "lots"
save["Int_Table"] = {"4": {"id": 4, "value": -3}}
json.dump(save, open(sys.argv[2], "w"))
PY
before=$(cat "$save")
expect 1 'Resource_Table: damaged: row 0: amount is a text ("lots"), not a number' \
  "$factory" save --data-dir "$data" import "$root/damaged.es3"
[[ "$(cat "$save")" == "$before" ]] || fail "a refused import changed the save"
mkdir -p "$root/other"
cp "$root/damaged.es3" "$root/other/SaveFile.es3"
expect 1 "Int_Table: out of range: row 4: value -3 out of range, set to 0" "$factory" save --data-dir "$root/other" check
expect 1 "export refused" "$factory" save --data-dir "$root/other" export "$root/never.es3"
[[ ! -e "$root/never.es3" ]] || fail "a refused export wrote a file"

# A good import keeps the save it replaces as the backup; restoring swaps them back.
python3 - "$root/copy.es3" "$root/richer.es3" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save["Resource_Table"]["0"]["amount"] = 777777.0
json.dump(save, open(sys.argv[2], "w"))
PY
expect 0 "imported" "$factory" save --data-dir "$data" import "$root/richer.es3"
grep -q 777777 "$save" || fail "the import is not the save"
[[ "$(cat "$data/SaveFile.es3.bak")" == "$before" ]] || fail "the replaced save is not the backup"
expect 0 "restored" "$factory" save --data-dir "$data" restore-backup
[[ "$(cat "$save")" == "$before" ]] || fail "restore-backup did not bring the backup back"
grep -q 777777 "$data/SaveFile.es3.bak" || fail "restore-backup lost the save it replaced"
# The game reads what the tools wrote.
"$factory" play --headless --editor-play --speed max --frames 2 --data-dir "$data" >/dev/null 2>&1 || fail "play after restore"
expect 0 "0 problems" "$factory" save --data-dir "$data" check
exit $((failures > 0))
