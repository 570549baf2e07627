#!/usr/bin/env bash
# Builds the scan engine's tests with ThreadSanitizer and runs them: the read-ahead's workers
# and the writer share a queue and a cancel flag, and a race between them shows here first.
#   scripts/tsan_scan_tests.sh [BUILD_FOLDER]      (default: build-tsan/)
# Only the layers the tests link (platform, listing, scan and the test support) and test_scan
# are built, with -fsanitize=thread; Qt, ICU and GoogleTest are the system's, uninstrumented.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-tsan}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sanitize="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" "${launcher[@]}" >/dev/null
nice cmake --build "$build" --target test_scan -j "$(nproc)"
# A report of a race is a failure, as is a thread left behind or a lock taken in an order
# that could deadlock.
TZ=UTC LC_ALL=C.UTF-8 TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/tests/test_scan" "${@:2}"
