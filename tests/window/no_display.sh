#!/usr/bin/env bash
# Without a display the game says so, suggests --headless and exits non-zero.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" --save :memory: --frames 1 2>&1)
code=$?
echo "$out"
[ $code -ne 0 ] && grep -q -- "no display" <<<"$out" && grep -q -- "--headless" <<<"$out"
