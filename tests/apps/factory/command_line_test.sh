#!/usr/bin/env bash
# Values the program cannot run with are refused at once: a non-zero exit and one line naming
# the option, never a run that goes on for ever or silently ignores the value.
set -u
factory="$1"
data="$2/command-line"
rm -rf "$data"
failures=0
check() {
  local option="$1"; shift
  local output status
  output=$(timeout 20 "$factory" play --headless --speed max "$@" 2>&1)
  status=$?
  if [[ $status -eq 0 || $status -eq 124 ]] || ! grep -q -- "^$option: " <<<"$output"; then
    echo "FAIL: play $* exited $status: $output"
    failures=$((failures + 1))
  fi
}
check --seconds --seconds nan --data-dir "$data"
check --seconds --seconds inf --data-dir "$data"
check --seconds --seconds -5 --data-dir "$data"
check --step --step nan --data-dir "$data"
check --step --step 1e9 --data-dir "$data"
check --frames --frames -1 --data-dir "$data"
check --frames --frames 0 --data-dir "$data"
check --frames --frames 99999999999999999999 --data-dir "$data"
check --frames --frames 12abc --data-dir "$data"
check --data-dir --frames 1 --data-dir ""
# The values that are fine still run.
if ! timeout 60 "$factory" play --headless --speed max --frames 2 --step 0.25 --data-dir "$data" >/dev/null 2>&1; then
  echo "FAIL: a good command line did not run"
  failures=$((failures + 1))
fi
exit $((failures > 0))
