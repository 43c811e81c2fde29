#!/usr/bin/env bash
# Memory soak (not run by CI): a long headless run of one scene, its resident memory sampled four times
# a second from /proc. Passes when the memory after the first minute (the first half of a run shorter
# than two minutes) grows by at most the allowance.
#   bench/soak_memory.sh [frames, default 10000000] [scene, default Level2] [allowance MiB, default 2]
# Uses the release tree of the benchmarks (build/bench), building the game there first.
set -euo pipefail
cd "$(dirname "$0")/.."
FRAMES=${1:-10000000}
SCENE=${2:-Level2}
ALLOW_MIB=${3:-2}
BUILD=${GLOMPER_BENCH_BUILD:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOMPER_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target glomper -j "${GLOMPER_JOBS:-$(nproc)}" >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
samples="$home/rss.txt"
start=$(date +%s)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BUILD/glomper" --headless --scene "$SCENE" --frames "$FRAMES" \
  --data-dir "$home/player" --log "$home/glomper.log" 2>/dev/null &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >> "$samples"
  sleep 0.25
done
wait "$pid" || { echo "soak: the game exited with status $?"; exit 1; }
elapsed=$(( $(date +%s) - start ))
awk -v start="$start" -v frames="$FRAMES" -v scene="$SCENE" -v elapsed="$elapsed" -v allow="$ALLOW_MIB" '
  { t[NR] = $1 - start; kb[NR] = $2 }
  END {
    if (NR < 2) { print "soak: the run was too short to sample"; exit 1 }
    settle = (elapsed > 120) ? 60 : elapsed / 2
    for (i = 1; i <= NR && t[i] < settle; i++) {}
    if (i > NR) i = NR
    base = kb[i]; lo = base; hi = base
    for (j = i; j <= NR; j++) { if (kb[j] < lo) lo = kb[j]; if (kb[j] > hi) hi = kb[j] }
    growth = (kb[NR] - base) / 1024
    printf "soak: %s, %d frames in %d s (%.0f frames/s), %d samples\n", scene, frames, elapsed, frames / (elapsed ? elapsed : 1), NR
    printf "soak: resident memory %.1f MiB at %.1f s, then %.1f-%.1f MiB, %.1f MiB at the end (growth %+.2f MiB, allowed %d)\n",
           base / 1024, t[i], lo / 1024, hi / 1024, kb[NR] / 1024, growth, allow
    exit ((hi - base) / 1024 > allow) ? 1 : 0
  }' "$samples"
