#!/usr/bin/env bash
# Runs the game's peer worlds (bench_peer_worlds, release build) and the same worlds in LÖVE, and prints
# game / LÖVE frame-time ratios (below 1: the game is faster). Skips, saying so, when love is not installed.
#   bench/peers/compare.sh [build-dir]     (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
if ! command -v love >/dev/null; then
  echo "compare: love is not installed (Debian: apt-get install love); skipping the LÖVE comparison"
  exit 0
fi
if [ ! -x "$build/bench/bench_peer_worlds" ]; then
  echo "compare: $build/bench/bench_peer_worlds is missing; build it first:"
  echo "  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOMPER_BENCH=ON && cmake --build $build --target bench_peer_worlds"
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
GLOMPER_PEER_EXPORT="$tmp/level2.lua" "$build/bench/bench_peer_worlds" --benchmark_format=json >"$tmp/game.json" 2>/dev/null
python3 - "$tmp/game.json" <<'PY' >"$tmp/game.txt"
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name = {"BM_PeerLevel2/iterations:5": "level2"}.get(b["name"])
    if name is None and b["name"].startswith("BM_PeerCrates/"):
        name = "crates" + b["name"].split("/")[1]
    if name: print(name, b["frame_us"])
PY
SDL_AUDIODRIVER=dummy love bench/peers/love "$tmp/level2.lua" >"$tmp/love.txt" 2>/dev/null
printf "%-12s %12s %12s %8s\n" world game_us love_us ratio
while read -r name us; do
  peer=$(awk -v n="$name" '$1 == n { print $3 }' "$tmp/love.txt")
  [ -n "$peer" ] && printf "%-12s %12.2f %12.2f %8.2f\n" "$name" "$us" "$peer" "$(echo "$us / $peer" | bc -l)"
done <"$tmp/game.txt"
