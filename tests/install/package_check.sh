#!/usr/bin/env bash
# Makes the Debian package of the build into a temporary folder and checks it the way Debian
# checks packages: lintian reports no error and no warning.
# Usage: package_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack made no package" >&2
  exit 1
fi
debs=("$work"/listwright_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }

# Tags of every kind are shown, so that a failure says all there is; errors and warnings fail.
status=0
lintian --fail-on error,warning --display-level '>=info' "${debs[0]}" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
if ((status != 0)); then
  echo "FAIL: lintian reported errors or warnings (status $status)" >&2
  exit 1
fi
echo "package checked: $(basename "${debs[0]}")"
