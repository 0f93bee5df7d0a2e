#!/usr/bin/env bash
# Bad scenario scripts, one case a file: each must stop with the one line its first comment
# names ("# expect: TEXT") and exit 1, never crash or hang.
#   bad_input.sh GAME DIR
set -uo pipefail
game=$1 dir=$2
failed=0
for script in "$dir"/*.txt; do
    want=$(sed -n '1s/^# expect: //p' "$script")
    out=$(timeout 120 "$game" --scenario "$script" 2>&1)
    status=$?
    if [ $status -ne 1 ] || [[ $out != *"$want"* ]]; then
        echo "FAILED: $(basename "$script"): exit $status, expected a line with: $want"
        echo "$out" | tail -5
        failed=$((failed + 1))
    fi
done
[ $failed -eq 0 ] && echo "bad input: every script stopped with its message"
exit $((failed > 0))
