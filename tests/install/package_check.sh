#!/usr/bin/env bash
# Makes the Debian package of the build into a temporary folder and checks it the way Debian
# checks packages: lintian reports no error and no warning, and hardening-check finds every
# binary in it built with the hardening flags.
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

# Every binary the package installs: stack protector, fortified functions, PIE, full RELRO and
# immediate binding. Control-flow protection is asked for only where the C library's start
# files are marked for it: the program can carry the mark only when every object linked is.
dpkg-deb -x "${debs[0]}" "$work/contents"
checks=()
start_file=$(g++ -print-file-name=Scrt1.o)
if ! readelf -n "$start_file" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
  echo "note: $start_file has no IBT/SHSTK mark, so control-flow protection is not checked"
  checks+=(--nocfprotection)
fi
mapfile -t binaries < <(find "$work/contents" -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print | sort)
((${#binaries[@]} == 4)) || { echo "FAIL: the package holds ${#binaries[@]} binaries: ${binaries[*]}" >&2; exit 1; }
# The details worker is built with _FORTIFY_SOURCE like the rest, but its few buffer calls either
# have sizes the compiler proves safe or take the libraries' buffers, whose sizes it cannot see:
# no checked variant is ever chosen, and hardening-check, which looks for one, is told so.
worker_checks=("${checks[@]}" --nofortify)
others=()
for binary in "${binaries[@]}"; do
  [[ $binary == */listwright-details ]] && worker=$binary || others+=("$binary")
done
if ! hardening-check "${checks[@]}" "${others[@]}" || ! hardening-check "${worker_checks[@]}" "$worker"; then
  echo "FAIL: hardening-check" >&2
  exit 1
fi
echo "package checked: $(basename "${debs[0]}")"
