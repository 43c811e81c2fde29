#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one briefly over its corpus (new inputs go to a
# scratch folder, the checked-in corpus is left alone). Skips quietly when clang-14 is missing.
#   fuzz/run.sh [seconds per target, default 4]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-4}
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 not found, skipped"
  exit 0
fi
BUILD=${GLOMPER_FUZZ_BUILD:-build/fuzz}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOMPER_FUZZ=ON -DGLOMPER_SANITIZE=ON \
  -DGLOMPER_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$BUILD" --target fuzz_all -j "${GLOMPER_JOBS:-$(nproc)}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$scratch/$name"
  echo "fuzz: $name for ${SECONDS_PER_TARGET}s"
  if ! "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=2048 \
      -dict=fuzz/bridge.dict -print_final_stats=1 -artifact_prefix="$scratch/" \
      "$scratch/$name" "$corpus" 2>"$scratch/$name.log"; then
    tail -n 40 "$scratch/$name.log"
    mkdir -p "$BUILD/fuzz-findings"
    cp "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-* "$BUILD/fuzz-findings/" 2>/dev/null || true
    echo "fuzz: $name FAILED (inputs kept in $BUILD/fuzz-findings)"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$scratch/$name.log" | tr '\n' ' '
    echo
  fi
done
exit $status
