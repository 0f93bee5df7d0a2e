#!/usr/bin/env bash
# Frame times of the window under Xvfb's software rendering at 1280x720:
#   bench/window_bench.sh [SCENE] [FRAMES]     (default RenderTest, 300)
# Prints the median and worst frame time and the draw calls per frame (3D and UI).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target haulworks >/dev/null
xvfb-run -a -s "-screen 0 1280x720x24" build/release/haulworks --save "$(mktemp -d)/save.db" \
    --scene "${1:-RenderTest}" --bench-frames "${2:-300}"
