#!/usr/bin/env bash
# Records the game through SDL's disk audio driver while the bot drives a level, then checks the
# recording against the game's sound log (see check/sound_check.cpp).
#   recording.sh GAME SOUND_CHECK PREP_SCENARIO
set -euo pipefail
game=$1 check=$2 prep=$3
dir=$(mktemp -d "${TMPDIR:-/tmp}/haulworks-recording-XXXXXX")
"$game" --scenario "$prep" --save "$dir/save.db" >/dev/null
# The game writes its own process id, so it is the game that is stopped (xvfb-run then ends its
# display itself).
HAULWORKS_SOUND_LOG="$dir/sound.log" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" \
    xvfb-run -a -s "-screen 0 1280x720x24" bash -c 'echo $$ >"$0/game.pid"; exec "$@"' "$dir" \
    "$game" --save "$dir/save.db" --scene TaxiGamePlay --autoplay --seed 3 --weather clear >"$dir/game.txt" 2>&1 &
runner=$!
stop() {
    [ -s "$dir/game.pid" ] && kill "$(cat "$dir/game.pid")" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
}
trap 'stop; [ -n "${KEEP:-}" ] && cp -r "$dir" "$KEEP"; rm -rf "$dir"' EXIT
# The window stays open after the level: stop it three seconds after the win sting began.
for _ in $(seq 1 200); do
    sleep 1
    if grep -q ": YouWin$" "$dir/sound.log" 2>/dev/null; then
        sleep 3
        break
    fi
    kill -0 "$runner" 2>/dev/null || break
done
stop
grep -v "^CRITICAL" "$dir/game.txt" | grep "autoplay\|fault" || true
"$check" "$dir/out.raw" "$dir/sound.log"
