#!/usr/bin/env bash
# Times a listing of 1,000 MP3 files with MP3 details on against mediainfo reading the same
# files in one process, over alternating runs; prints the median time ratio.
#   bench/mp3.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
"$here/scripts/setup.sh" bench
work="$here/bench/work/mp3"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  # Half tagged with a large picture (the frame search must skip the tag), half plain VBR.
  for i in $(seq 1 500); do
    cp "$here/tests/fixtures/mp3/tag_v24_picture.mp3" "$work/tagged-$i.mp3"
    cp "$here/tests/fixtures/mp3/vbr_44k_stereo.mp3" "$work/vbr-$i.mp3"
  done
fi
python3 - "$runs" "$here/build/listwright" "$work" <<'PY'
import glob, statistics, subprocess, sys, time
runs, listwright, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
files = sorted(glob.glob(work + "/*.mp3"))
ours = [listwright, work, "-o", work + "/../mp3-listing.txt", "--details", "mp3", "--quiet"]
theirs = ["mediainfo", "--Inform=General;%Duration%|%Performer%|%Album%|%Title%\\n"] + files
def once(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start
once(ours); once(theirs)
ratios, a, b = [], [], []
for _ in range(runs):
    x, y = once(ours), once(theirs)
    a.append(x); b.append(y); ratios.append(y / x)
print(f"{len(files)} files: listwright median {statistics.median(a):.3f} s, mediainfo median {statistics.median(b):.3f} s")
print(f"mediainfo/listwright: median {statistics.median(ratios):.1f}x (min {min(ratios):.1f}, max {max(ratios):.1f})")
PY
