#!/usr/bin/env bash
# The window libraries are the window module's: a headless run loads none of them, a window
# run (the offscreen driver) loads the module and draws a screenshot (the last frame, also of a
# --seconds run), and a missing module stops a window run with one line and a failure.
set -euo pipefail
factory="$1"
tmp="$2/window-module"
rm -rf "$tmp"
mkdir -p "$tmp"
window_libraries='lib(SDL2|GL|EGL|OpenGL|GLX|gbm|drm|X11|xcb|wayland|asound|pulse|sndfile)[-.]|factory_window'

# The dynamic loader names every library it starts, those opened later included.
LD_DEBUG=libs "$factory" play --headless --editor-play --frames 5 --data-dir "$tmp/headless" \
    > /dev/null 2> "$tmp/headless.libs"
grep -q 'calling init' "$tmp/headless.libs" || { echo "FAIL: no loader trace of the headless run"; exit 1; }
if grep -E 'calling init' "$tmp/headless.libs" | grep -E "$window_libraries"; then
    echo "FAIL: the headless run loaded window libraries (above)"
    exit 1
fi

LD_DEBUG=libs SDL_VIDEODRIVER=offscreen "$factory" play --editor-play --speed max --frames 5 --data-dir "$tmp/window" \
    --screenshot "$tmp/shot.png" > /dev/null 2> "$tmp/window.libs"
grep -E 'calling init' "$tmp/window.libs" | grep -q 'libfactory_window.so' ||
    { echo "FAIL: the window run did not load the window module"; exit 1; }
[[ -s "$tmp/shot.png" ]] || { echo "FAIL: the window run wrote no screenshot"; exit 1; }

# A run of so many seconds draws its last frame into the screenshot: the level, not the black
# of the first frames behind the fader.
SDL_VIDEODRIVER=offscreen "$factory" play --editor-play --speed max --seconds 3 --data-dir "$tmp/seconds" \
    --screenshot "$tmp/seconds.png" > /dev/null 2>&1
/usr/bin/python3 - "$tmp/seconds.png" <<'PY' || { echo "FAIL: the screenshot of a --seconds run shows nothing"; exit 1; }
import sys
import matplotlib.image
sys.exit(0 if matplotlib.image.imread(sys.argv[1])[..., :3].std() > 0.05 else 1)
PY

status=0
FACTORY_WINDOW_MODULE="$tmp/missing.so" SDL_VIDEODRIVER=offscreen "$factory" play --editor-play --frames 5 \
    --data-dir "$tmp/missing" > "$tmp/missing.out" 2> "$tmp/missing.err" || status=$?
[[ $status -eq 2 ]] || { echo "FAIL: a missing window module exited with $status, not 2"; exit 1; }
[[ $(wc -l < "$tmp/missing.err") -eq 1 ]] || { echo "FAIL: not one line for a missing module:"; cat "$tmp/missing.err"; exit 1; }
grep -q "factory: the window module $tmp/missing.so could not be loaded" "$tmp/missing.err" ||
    { echo "FAIL: the line does not name the module:"; cat "$tmp/missing.err"; exit 1; }
[[ ! -e "$tmp/missing" ]] || [[ -z "$(ls -A "$tmp/missing")" ]] || { echo "FAIL: the refused run wrote data"; exit 1; }
echo "headless loads no window library; the window run loads the module; a missing module is one line"
