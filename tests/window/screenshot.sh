#!/usr/bin/env bash
# Takes a screenshot of a scene under Xvfb and checks it:
#   screenshot.sh GAME CHECK OUT.png SCENE FRAMES [--prep SCENARIO] [CHECK OPTIONS...]
# --prep runs a scenario script first into a fresh save file that the windowed run then uses
# (to pick a mode and level before the play scene starts).
set -euo pipefail
game=$1 check=$2 out=$3 scene=$4 frames=$5
shift 5
save=$(mktemp -d)/save.db
if [ "${1:-}" = "--prep" ]; then
    "$game" --scenario "$2" --save "$save" >/dev/null
    shift 2
fi
rm -f "$out" "$out.json"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --save "$save" --scene "$scene" --frames "$frames" --screenshot "$out"
"$check" "$out" "$@"
