#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each for
# the given number of seconds.   scripts/fuzz.sh SECONDS [TARGET ...]
# A crash leaves its input in build-fuzz/findings/; copy it into tests/fixtures/ with a test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET ...]}
shift
LISTWRIGHT_EXTRA_PACKAGES="clang libclang-rt-dev" "$here/scripts/setup.sh"
build="$here/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTWRIGHT_FUZZ=ON >&2
fi
cmake --build "$build" -j "$(nproc)" >&2
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$here"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$build/findings"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$here/tests/fixtures" ] && seeds+=("$here/tests/fixtures")
  echo "== $t for ${seconds}s" >&2
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$t-" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 \
    | grep -E '^(stat::number_of_executed_units|==|SUMMARY|artifact_prefix|Test unit written)' || true
done
