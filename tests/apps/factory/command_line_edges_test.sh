#!/usr/bin/env bash
# What the program says at its edges: --version, --log-level (flag and environment), and the
# one line and non-zero exit of a run that cannot do what it was asked for.
set -uo pipefail
factory="$1"
scratch="$2/command-line-edges"
rm -rf "$scratch"; mkdir -p "$scratch"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$factory" --version) || fail "--version exited $?"
[[ "$out" =~ ^factory\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$out'"

# A refused run: exit code 2 and exactly one line on the terminal, naming the problem.
refused() {
    local want="$1"; shift
    local err rc
    err=$("$@" 2>&1 >/dev/null); rc=$?
    [[ $rc -eq 2 ]] || fail "exit $rc, expected 2, for: $*"
    [[ $(echo "$err" | wc -l) -eq 1 ]] || fail "more than one line for: $*: $err"
    echo "$err" | grep -qF -- "$want" || fail "'$err' does not say '$want'"
}
play=(play --headless --editor-play --seconds 1 --speed max)
refused "--screenshot needs a window" "$factory" "${play[@]}" --screenshot "$scratch/x.png" --data-dir "$scratch/d1"
FACTORY_ASSETS_DIR="$scratch/no-assets" refused "does not exist" "$factory" "${play[@]}" --data-dir "$scratch/d2"
mkdir -p "$scratch/empty-assets"
FACTORY_ASSETS_DIR="$scratch/empty-assets" refused "holds no game" "$factory" "${play[@]}" --data-dir "$scratch/d3"
touch "$scratch/a-file"
refused "cannot be made" "$factory" "${play[@]}" --data-dir "$scratch/a-file/data"
# Only a run that shows nothing may walk the crowd the simulator's way.
refused "needs --skip-presentation" "$factory" "${play[@]}" --crowd-step 0.1 --data-dir "$scratch/d5"
refused "needs --skip-presentation" "$factory" "${play[@]}" --set simulation.crowdStep=0.1 --data-dir "$scratch/d5"
refused "needs --skip-presentation" "$factory" "${play[@]}" --crowd-query-radii 8 --data-dir "$scratch/d5"
refused "needs --skip-presentation" "$factory" "${play[@]}" --set simulation.crowdAvoidanceDepth=1 --data-dir "$scratch/d5"

# Log levels: headless logs info lines by default; the flag and the variable cut them.
[[ $("$factory" "${play[@]}" --data-dir "$scratch/d4" 2>&1 | grep -c '^\[info\]') -gt 0 ]] || fail "headless shows no info lines"
[[ $("$factory" "${play[@]}" --data-dir "$scratch/d4" --log-level warning 2>&1 | grep -c '^\[info\]') -eq 0 ]] ||
    fail "--log-level warning still shows info lines"
[[ $(FACTORY_LOG_LEVEL=error "$factory" "${play[@]}" --data-dir "$scratch/d4" 2>&1 | grep -c '^\[info\]') -eq 0 ]] ||
    fail "FACTORY_LOG_LEVEL=error still shows info lines"
"$factory" "${play[@]}" --data-dir "$scratch/d4" --log-level loud >/dev/null 2>&1 && fail "an unknown level is accepted"
echo "PASS"
