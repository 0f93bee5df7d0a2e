#!/usr/bin/env bash
# Records the game through SDL's disk audio driver while the bot drives a level, then checks the
# recording against the game's sound log (see check/sound_check.cpp).
#   recording.sh GAME SOUND_CHECK PREP_SCENARIO
set -euo pipefail
game=$1 check=$2 prep=$3
dir=$(mktemp -d "${TMPDIR:-/tmp}/haulworks-recording-XXXXXX")
trap '[ -n "${KEEP:-}" ] && cp -r "$dir" "$KEEP"; rm -rf "$dir"' EXIT
"$game" --scenario "$prep" --save "$dir/save.db" >/dev/null
HAULWORKS_SOUND_LOG="$dir/sound.log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --save "$dir/save.db" --scene TaxiGamePlay --autoplay \
    --seed 3 --weather clear >"$dir/game.txt" 2>&1 &
pid=$!
# The window stays open after the level: stop it three seconds after the win sting began.
for _ in $(seq 1 150); do
    sleep 1
    if grep -q ": YouWin$" "$dir/sound.log" 2>/dev/null; then
        sleep 3
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -v "^CRITICAL" "$dir/game.txt" | grep "autoplay\|fault" || true
"$check" "$dir/out.raw" "$dir/sound.log"
