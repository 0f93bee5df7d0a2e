#!/usr/bin/env bash
# Frame times of the window under Xvfb's software rendering at 1280x720:
#   bench/window_bench.sh [first|second|SCENE] [FRAMES] [LEVEL] [GAME OPTIONS...]
#       (default first, 300 frames, the third level of the first mode or the first of the second)
# "first" and "second" play a level of that mode: the save chooses it (LEVEL is its index), and
# the start and objective panels are clicked through as a player would, or with --autoplay the
# bot plays it from its loading on. GAME OPTIONS go to the game as they are (--weather storm,
# --autoplay, --seed N). Prints the median and worst frame time, the draw calls (3D and UI),
# shapes and triangles per frame, and where the median frame goes: handing the scene and the
# widgets to the GL, and the GL finishing and showing it; then the same for each graphics
# quality level, which the frames take in turn.
#   bench/window_bench.sh first 900 6 --weather storm --autoplay
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target haulworks >/dev/null
what="${1:-first}"
frames="${2:-300}"
shift $(($# < 2 ? $# : 2))
level=""
if [[ $# -gt 0 && "$1" != --* ]]; then
    level="$1"
    shift
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
save="$dir/save.db"
game=build/release/haulworks
args=(--save "$save" --bench-frames "$frames")
autoplay=false
for a in "$@"; do [[ "$a" == --autoplay ]] && autoplay=true; done
case "$what" in
    first | second)
        prep="tests/window/${what}_mode.prep"
        if [[ -n "$level" ]]; then
            mode=$([[ "$what" == first ]] && echo Forklift || echo Excavator)
            prep="$dir/level.prep"
            printf 'save string ModeName %s\nsave int LevelIndex%s %s\n' "$mode" "$mode" "$level" >"$prep"
        fi
        "$game" --scenario "$prep" --save "$save" >/dev/null
        if ! $autoplay; then
            args+=(--scene TaxiGamePlay --click /Canvas/StartButtonPanel/OnGameStart@10
                   --click /Canvas/StartButtonPanel/StartButton@40 --click /Canvas/ObjectivePanel/ObjectiveOk@250)
        fi
        ;;
    *) args+=(--scene "$what") ;;
esac
xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${args[@]}" "$@"
