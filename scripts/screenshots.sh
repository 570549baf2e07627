#!/usr/bin/env bash
# Writes a PNG of each window into OUTDIR, drawn offscreen, to check the look by eye.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: scripts/screenshots.sh OUTDIR}
"$here/scripts/setup.sh"
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$here/build/listwright-screenshots" "$out"
