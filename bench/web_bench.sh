#!/usr/bin/env bash
# The browser version's frame times beside the native window's, both in the first level of the
# first mode at Low quality and 1280x720 with the bot driving: the page in headless Chromium
# (WebGL 2 on SwiftShader, Chromium's software renderer), the window under Xvfb (llvmpipe).
# Software rendering both: the figures are for trend, not for a player's device.
#   bench/web_bench.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web >/dev/null
(cd tests/web && { [ -f node_modules/playwright-core/package.json ] || npm ci --no-audit --no-fund --loglevel=error; })
node bench/web_frame.mjs build/web "${1:-10}"
echo "native window (Xvfb), the same level (bench/window_bench.sh first 300 0 --autoplay):"
bench/window_bench.sh first 300 0 --autoplay --seed 1 --weather clear | sed -n '1,/^$/p' | grep -iE 'median|low' || true
