#!/usr/bin/env bash
# The graphics quality levels change what the renderer does: the same moment of a level (behind
# its start panel) drawn at low and at high quality, low with fewer triangles and less
# anti-aliasing.
#   quality.sh GAME CHECK DIR
set -euo pipefail
game=$1 check=$2 dir=$3
here=$(cd "$(dirname "$0")" && pwd)
for q in 0 2; do
    prep=$(mktemp -d)/quality.prep
    { cat "$here/first_mode.prep"; echo "save int QualityIndex $q"; } >"$prep"
    "$here/screenshot.sh" "$game" "$check" "$dir/quality-$q.png" TaxiGamePlay 20 --prep "$prep" --quality "$q"
done
"$check" "$dir/quality-0.png" --lighter-than "$dir/quality-2.png"
