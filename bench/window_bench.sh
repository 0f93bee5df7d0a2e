#!/usr/bin/env bash
# Frame times of the window under Xvfb's software rendering at 1280x720:
#   bench/window_bench.sh [first|second|SCENE] [FRAMES]     (default first, 300)
# "first" and "second" play the first level of that mode: the save chooses it, and the start
# and objective panels are clicked through as a player would. Prints the median and worst frame
# time, the draw calls (3D and UI), shapes and triangles per frame, and where the median frame
# goes: handing the scene and the widgets to the GL, and the GL finishing and showing it; then
# the same for each graphics quality level, which the frames take in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target haulworks >/dev/null
what="${1:-first}"
frames="${2:-300}"
save="$(mktemp -d)/save.db"
game=build/release/haulworks
args=(--save "$save" --bench-frames "$frames")
case "$what" in
    first | second)
        "$game" --scenario "tests/window/${what}_mode.prep" --save "$save" >/dev/null
        args+=(--scene TaxiGamePlay --click /Canvas/StartButtonPanel/OnGameStart@10
               --click /Canvas/StartButtonPanel/StartButton@40 --click /Canvas/ObjectivePanel/ObjectiveOk@250)
        ;;
    *) args+=(--scene "$what") ;;
esac
xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${args[@]}"
