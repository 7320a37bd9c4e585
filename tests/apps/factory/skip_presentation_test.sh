#!/usr/bin/env bash
# Ten minutes of game time played by the bot twice on the same seed, once with
# --skip-presentation, at a small step and at the simulator's: every game line of the run's
# summary (cash, levels and sales per room, unlock times, the bot's taps, ads) must be the
# same; only speed and object counts may differ.
set -euo pipefail
factory="$1"
tmp="$2"
run() {
    local data="$tmp/skip-presentation-$1"
    local step="$2"
    shift 2
    rm -rf "$data"
    "$factory" play --headless --editor-play --autoplay --seconds 600 --speed max --seed 11 --step "$step" \
        --log-level error --data-dir "$data" "$@"
}
game_lines() { grep -v -E '^(\[|scene:|frames:|game time:|objects:|frame cost:|boot:|speed:|peak memory:)'; }
# At a small step, and at the simulator's (factory simulate runs with --skip-presentation).
for step in 0.05 0.25; do
    shown=$(run shown "$step" | game_lines)
    skipped=$(run skipped "$step" --skip-presentation | game_lines)
    [[ -n "$shown" ]] || { echo "FAIL: the run at step $step printed no summary"; exit 1; }
    echo "$shown"
    if [[ "$shown" != "$skipped" ]]; then
        echo "FAIL: skipping the presentation changed the run at step $step:"
        diff <(echo "$shown") <(echo "$skipped") || true
        exit 1
    fi
done
