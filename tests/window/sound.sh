#!/usr/bin/env bash
# The window mixes a scene's playing sources into the audio device: SDL's disk driver stands in
# for a sound card, and what it wrote must not be silence.
#   sound.sh GAME SCENE
set -euo pipefail
raw=$(mktemp -d)/out.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$1" --save :memory: --scene "$2" --frames 30 >/dev/null 2>&1
# Floats of silence are zero bytes; sound leaves plenty of others.
bytes=$(stat -c %s "$raw")
loud=$(tr -d '\000' <"$raw" | wc -c)
echo "sound: $bytes bytes, $loud not zero"
[ "$bytes" -gt 4000 ] && [ "$loud" -gt $((bytes / 4)) ]
