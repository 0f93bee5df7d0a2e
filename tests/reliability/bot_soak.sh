#!/usr/bin/env bash
# The soak's bot part: `haulworks --headless --autoplay-all` for three seeds, which fails when a
# level of the winnable list (tests/bot/winnable.txt) is not won; a sanitizer report ends the
# run with an error of its own.
#   bot_soak.sh GAME WINNABLE_LIST [all]
# With "all" the bot plays every level of both modes (the sanitize build's soak), otherwise only
# the listed ones.
set -uo pipefail
game=$1 list=$2 which=${3:-winnable}
args=(--headless --autoplay-all --winnable "$list")
[ "$which" = all ] || args+=(--only-winnable)
failed=0
for seed in 1 2 3; do
    out=$("$game" "${args[@]}" --seed "$seed" 2>&1)
    status=$?
    echo "seed $seed: $(tail -1 <<<"$out")"
    if [ $status -ne 0 ] || grep -Eq 'runtime error|ERROR: (Address|Leak)Sanitizer' <<<"$out"; then
        echo "$out" | tail -20
        echo "FAILED: seed $seed (exit $status)"
        failed=1
    fi
done
exit $failed
