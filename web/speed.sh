#!/usr/bin/env bash
# make web-speed: the same headless session (the bot playing from level 0 for SECONDS of game
# time, seed 3) in the desktop build and in wasm under node; best of three each, and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_OF_PLAY:-600}
cmake --build --preset web -j "${JOBS:-$(nproc)}" --target vantor_node >/dev/null
best() {
  local best=
  for _ in 1 2 3; do
    local dir
    dir=$(mktemp -d)
    local start end
    start=$(date +%s.%N)
    "$@" --headless --bot --seconds "$seconds" --seed 3 --assets assets --data-dir "$dir" >/dev/null
    end=$(date +%s.%N)
    rm -rf "$dir"
    best=$(echo "$start $end ${best:-1e9}" | awk '{t = $2 - $1; print (t < $3 ? t : $3)}')
  done
  echo "$best"
}
native=$(best build/release/app/vantor)
wasm=$(best node --no-experimental-fetch build/web/cmake/web/vantor_node.js)
awk -v n="$native" -v w="$wasm" -v s="$seconds" 'BEGIN {
  printf "native: %.2f s for %d s of play (%.0fx real time)\n", n, s, s / n
  printf "wasm (node): %.2f s for %d s of play (%.0fx real time)\n", w, s, s / w
  printf "wasm takes %.2fx the native time\n", w / n }'
