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
# quality level. Each level is timed in a run of its own, from the same save and seed (give
# --bench-quality low|medium|high to time one, or --bench-quality all for the old way: the three
# in turn, frame by frame). Besides all frames each run reports the settled ones, without the
# first second after a scene load, their median and worst frame and the ratio of the two, and
# lists every slow frame with what the renderer made in it (programs built, first draws of a
# program under a GL state, framebuffers, textures and meshes), whether a scene was loaded, and
# where its time went (the engine's phases and physics steps, the renderer's passes, the map's
# views, sound, finish and swap) beside the settled frames' median of each part.
# HAULWORKS_FINISH_PASSES=1 makes each of the renderer's passes wait for its GL work.
# Each run starts with an empty GL shader cache of its own, as a player's first game does, so the
# builds a run needs are counted in it whatever ran before (KEEP_SHADER_CACHE=1: the user's cache).
# GAME=path/to/haulworks times another build (of the same options) instead of this tree's.
#   bench/window_bench.sh first 900 6 --weather storm --autoplay --seed 1
set -euo pipefail
cd "$(dirname "$0")/.."
game="${GAME:-build/release/haulworks}"
if [[ -z "${GAME:-}" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target haulworks >/dev/null
fi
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
args=(--save "$save" --bench-frames "$frames")
autoplay=false
qualities=(low medium high)
rest=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --autoplay) autoplay=true; rest+=("$1") ;;
        --bench-quality) qualities=("$2"); shift ;;
        *) rest+=("$1") ;;
    esac
    shift
done
[[ "${qualities[0]}" == all ]] && qualities=("")
case "$what" in
    first | second)
        prep="tests/window/${what}_mode.prep"
        if [[ -n "$level" ]]; then
            mode=$([[ "$what" == first ]] && echo Forklift || echo Excavator)
            prep="$dir/level.prep"
            printf 'save string ModeName %s\nsave int LevelIndex%s %s\n' "$mode" "$mode" "$level" >"$prep"
        fi
        if ! $autoplay; then
            args+=(--scene TaxiGamePlay --click /Canvas/StartButtonPanel/OnGameStart@10
                   --click /Canvas/StartButtonPanel/StartButton@40 --click /Canvas/ObjectivePanel/ObjectiveOk@250)
        fi
        ;;
    *) args+=(--scene "$what") ;;
esac
for q in "${qualities[@]}"; do
    rm -f "$save"
    [[ "$what" == first || "$what" == second ]] && "$game" --scenario "$prep" --save "$save" >/dev/null
    echo "bench: --- quality ${q:-"low, medium and high in turn"}"
    cache=()
    [[ -z "${KEEP_SHADER_CACHE:-}" ]] && cache=(env MESA_SHADER_CACHE_DIR="$(mktemp -d "$dir/shaders.XXXX")")
    ${cache[@]+"${cache[@]}"} xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${args[@]}" ${q:+--bench-quality "$q"} ${rest[@]+"${rest[@]}"} |
        grep '^bench:'
done
