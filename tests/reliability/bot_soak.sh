#!/usr/bin/env bash
# The soak's bot part: the bot plays every winnable level of both modes (the list in
# tests/bot/winnable.txt) with `haulworks --headless --autoplay-all`, for three seeds; any
# failed level, fault line or sanitizer report fails it. Skipped (exit 77) while the game has
# no --autoplay-all or the list is not there yet.
#   bot_soak.sh GAME WINNABLE_LIST
set -uo pipefail
game=$1 list=$2
if [ ! -f "$list" ]; then
    echo "skipped: there is no list of winnable levels ($list) yet"
    exit 77
fi
help=$("$game" --help 2>&1)
if [[ $help != *--autoplay-all* ]]; then
    echo "skipped: this game has no --autoplay-all yet"
    exit 77
fi
# The option may name the list itself (--autoplay-all FILE) or read it on its own.
args=(--headless --autoplay-all)
grep -Eq -- '--autoplay-all +[A-Z]' <<<"$help" && args+=("$list")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for seed in 1 2 3; do
    out=$("$game" "${args[@]}" --seed "$seed" --save "$dir/save-$seed.db" 2>&1)
    status=$?
    echo "$out" | tail -3
    if [ $status -ne 0 ] || grep -Eq '^fault:|runtime error|ERROR: (Address|Leak)Sanitizer' <<<"$out"; then
        echo "FAILED: seed $seed (exit $status)"
        failed=1
    fi
done
exit $failed
