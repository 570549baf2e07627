#!/usr/bin/env bash
# Times listings with details of folders of 1,000 files each: MP3s with --details mp3,
# pictures with --details image, and files of the other formats with --all-formats (read by
# the details worker). With a second listwright, over alternating runs against it (a build of
# another commit: its listwright-details beside it), and prints the medians and their ratio.
#   bench/details.sh [RUNS] [OTHER_LISTWRIGHT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
other=${2:-}
source "$here/bench/common.sh"
fixtures="$here/tests/fixtures"
make_folder() { # NAME FIXTURE...: 1,000 copies of the fixtures in turn, under names of their own
  local folder="$work/details-$1"
  shift
  [ -d "$folder" ] && return
  mkdir -p "$folder.tmp"
  local sources=("$@")
  for i in $(seq 0 999); do
    local source=${sources[$((i % ${#sources[@]}))]}
    cp "$fixtures/$source" "$folder.tmp/$i-$(basename "$source")"
  done
  mv "$folder.tmp" "$folder"
}
make_folder mp3 mp3/tag_v24_picture.mp3 mp3/vbr_44k_stereo.mp3 mp3/cbr_44k_stereo.mp3 mp3/tag_v23_utf16.mp3
make_folder image image/exif_photo.jpg image/phys_150dpi.png image/little_endian_300dpi.tif image/info_header_96dpi.bmp \
  image/logical_screen.gif
make_folder other media/tagged.flac media/clip.mkv media/tagged.ogg media/clip.mp4 documents/libreoffice.docx \
  documents/book.epub
PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" "$other" <<'PY'
import os, sys
from timing import compare
runs, work, listwright, other = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
for folder, details in (("mp3", ["--details", "mp3"]), ("image", ["--details", "image"]),
                        ("other", ["--details", "mp3,image,doc", "--all-formats"])):
    def command(program, tag):
        return [program, os.path.join(work, "details-" + folder), "-o",
                os.path.join(work, f"details-{folder}-{tag}.txt"), "--quiet"] + details
    cmds = {"listwright": command(listwright, "this")}
    if other:
        cmds["other"] = command(other, "other")
    compare(f"1,000 files, {' '.join(details)}", cmds, runs, work)
PY
