#!/usr/bin/env bash
# Takes a screenshot of a scene under Xvfb and checks it:
#   screenshot.sh GAME CHECK OUT.png SCENE FRAMES [--prep SCENARIO] [--size WxH] [--click PATH@N]...
#                 [--weather W] [--dt SECONDS] [--autoplay] [--seed N] [CHECK OPTIONS...]
# --prep runs a scenario script first into a fresh save file that the windowed run then uses
# (to pick a mode and level before the play scene starts); --click clicks a widget with the
# mouse before frame N (to get past the start panels); --dt sets the frame step (a clock run out
# in fewer frames); --autoplay lets the bot play the level the save chose (to reach its end).
set -euo pipefail
game=$1 check=$2 out=$3 scene=$4 frames=$5
shift 5
save=$(mktemp -d)/save.db
size=1280x720
clicks=()
weather=()
game_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --prep) "$game" --scenario "$2" --save "$save" >/dev/null; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --click) clicks+=(--click "$2"); shift 2 ;;
        --weather) weather=(--weather "$2"); shift 2 ;;
        --dt | --seed) game_args+=("$1" "$2"); shift 2 ;;
        --autoplay) game_args+=(--autoplay); shift ;;
        *) break ;;
    esac
done
rm -f "$out" "$out.json"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --save "$save" --scene "$scene" --frames "$frames" \
    --window-size "$size" --screenshot "$out" "${clicks[@]}" "${weather[@]}" "${game_args[@]}"
"$check" "$out" "$@"
