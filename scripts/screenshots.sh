#!/usr/bin/env bash
# Writes a PNG of each window into OUTDIR, drawn offscreen, to check the look by eye; with
# --manual, makes the manual's pictures afresh in help/ (the Library window over a small
# demo library, in a fixed font).
#   scripts/screenshots.sh OUTDIR | --manual
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/screenshots.sh OUTDIR | --manual}
"$here/scripts/setup.sh"
if [ "$target" = --manual ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
else
  out=$target
  mkdir -p "$out"
fi
QT_QPA_PLATFORM=offscreen "$here/build/listwright-screenshots" "$out"
if [ "$target" = --manual ]; then
  cp "$out/library.png" "$here/help/library_window.png"
  echo "wrote $here/help/library_window.png"
fi
