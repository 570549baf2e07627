#!/usr/bin/env bash
# Times listings read through the details worker against the same files read by one process
# of the usual independent tool, over alternating runs with warm caches:
#   - 1,000 audio and video files (copies of the media fixtures), --details mp3 --all-formats,
#     against mediainfo --Output=JSON;
#   - 1,000 photos (HEIC, WebP, AVIF, JPEG, DNG fixtures), --details image --all-formats,
#     against exiftool -j.
# Prints the median times, peak memories and the median ratios listwright/other.
#   bench/all_formats.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
source "$here/bench/common.sh"
fixtures="$here/tests/fixtures"

# copies FOLDER SOURCE...: FOLDER holding 1,000 files, the sources taken in turn under
# numbered names that keep their extensions; made once.
copies() {
  local folder=$1
  shift
  [ -f "$folder/.complete" ] && return
  rm -rf "$folder"
  mkdir -p "$folder"
  local sources=("$@") i
  for i in $(seq 0 999); do
    local source=${sources[$((i % ${#sources[@]}))]}
    cp "$source" "$folder/$(printf '%04d' "$i")-$(basename "$source")"
  done
  touch "$folder/.complete"
}
copies "$work/media" "$fixtures"/media/clip.* "$fixtures"/media/tagged*.* "$fixtures"/media/untagged.*
copies "$work/photos" "$fixtures"/pictures/{exif,plain}.{heic,webp,avif} "$fixtures"/pictures/midnight.webp \
  "$fixtures"/pictures/minimal.dng "$fixtures"/image/exif_photo.jpg "$fixtures"/image/plain_72dpi.jpg

PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" <<'PY'
import glob, os, sys
from timing import compare
runs, work, listwright = int(sys.argv[1]), sys.argv[2], sys.argv[3]
for folder, details, tool in (("media", "mp3", ["mediainfo", "--Output=JSON"]),
                              ("photos", "image", ["exiftool", "-j", "-q"])):
    tree = os.path.join(work, folder)
    files = sorted(glob.glob(os.path.join(tree, "[0-9]*")))
    cmds = {
        "listwright": [listwright, tree, "-o", os.path.join(work, f"{folder}-listing.csv"), "--quiet",
                       "--details", details, "--all-formats"],
        tool[0]: tool + files,
    }
    compare(f"{len(files)} {folder} files, --details {details} --all-formats, warm caches", cmds, runs, work)
PY
