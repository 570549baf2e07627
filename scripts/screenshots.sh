#!/usr/bin/env bash
# Writes a PNG of each window into OUTDIR, drawn offscreen on a 1600x1200 screen, to check the
# look by eye, in three sets: OUTDIR/de in German, OUTDIR/scale2 at a scale of 2 and
# OUTDIR/dark on a dark desktop under the default skin. With --manual, makes the manual's
# pictures afresh in help/ (the Library window over a small demo library, in a fixed font).
#   scripts/screenshots.sh OUTDIR | --manual
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/screenshots.sh OUTDIR | --manual}
"$here/scripts/setup.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
screen="$scratch/screen.json"
cat >"$screen" <<'JSON'
{"windowFrameMargins": false,
 "screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
shoot() { # FOLDER ENVIRONMENT... -- ARGUMENTS...: one set into $out/FOLDER
  local folder=$1; shift
  local environment=()
  while [ "$1" != "--" ]; do environment+=("$1"); shift; done
  shift
  mkdir -p "$out/$folder"
  # The sample folder, the save dialog's first folder and the home folder are one folder of
  # their own, so that the folder tree and the dialog show the same on any machine.
  local home="$scratch/$folder"
  mkdir -p "$home" "$scratch/runtime-$folder" && chmod 700 "$scratch/runtime-$folder"
  (cd "$home" && env -u LANGUAGE -u LC_MESSAGES HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$scratch/runtime-$folder" \
     XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
     QT_QPA_PLATFORM="offscreen:configfile=$screen" "${environment[@]}" \
     "$here/build/listwright-screenshots" "$@" "$(realpath "$out")/$folder")
}
if [ "$target" = --manual ]; then
  out="$scratch/pictures"
  shoot manual LC_ALL=C.UTF-8 LANG=C.UTF-8 --
  cp "$out/manual/library.png" "$here/help/library_window.png"
  echo "wrote $here/help/library_window.png"
else
  out=$target
  shoot de LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 --
  shoot scale2 LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_SCALE_FACTOR=2 --
  shoot dark LC_ALL=C.UTF-8 LANG=C.UTF-8 -- --dark
fi
