#!/usr/bin/env bash
# Times a listing with content hashes (--hash sha256) of one folder of 8 files of 100 MB of
# random data (bench/work/hash-folder/, made once) against sha256sum run on every file at
# once (xargs -P$(nproc) -n1, one process a file), over alternating runs with warm caches.
# Both sides may use every processor: with 8 files, xargs hashes them all at the same time.
# Prints the median times, peak memories (xargs's own, not its children's) and the median
# ratio, then checks that the listing's digests equal sha256sum's. Aim: at most 1.0.
#   bench/hash_folder.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
source "$here/bench/common.sh"
folder="$work/hash-folder"
if [ ! -f "$folder/.complete" ]; then
  echo "Writing 8 files of 100 MB to $folder ..." >&2
  mkdir -p "$folder"
  for i in 0 1 2 3 4 5 6 7; do
    head -c 100000000 /dev/urandom > "$folder/part-$i.bin"
  done
  touch "$folder/.complete"
fi

PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$folder" "$here/build/listwright" <<'PY'
import csv, glob, os, subprocess, sys
from timing import compare
runs, work, folder, listwright = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
files = sorted(glob.glob(os.path.join(folder, "*.bin")))
for path in files:  # warm: every byte in the page cache
    with open(path, "rb") as f:
        while f.read(1 << 24):
            pass
listing = os.path.join(work, "hash-folder-listing.csv")
cmds = {
    "listwright": [listwright, folder, "--hash", "sha256", "-o", listing, "--quiet"],
    "xargs": ["sh", "-c", 'printf "%s\\0" "$@" | xargs -0 -n1 -P"$(nproc)" sha256sum -b', "sh"] + files,
}
compare(f"one folder of {len(files)} files, {sum(os.path.getsize(p) for p in files) / 1e9:.2f} GB, "
        f"{os.cpu_count()} processors, warm caches", cmds, runs, work)

expected = {}
for line in subprocess.run(["sha256sum", "-b"] + files, capture_output=True, text=True, check=True).stdout.splitlines():
    digest, name = line.split(" *", 1)
    expected[os.path.basename(name)] = digest
found = {}
with open(listing, newline="", encoding="utf-8") as f:
    for row in csv.reader(f):
        names = [c for c in row if c in expected]
        digests = [c for c in row if len(c) == 64 and all(ch in "0123456789abcdef" for ch in c)]
        if names and digests:
            found[names[0]] = digests[0]
same = found == expected
print(f"digests: {len(found)} of {len(expected)} files listed, " + ("all equal sha256sum's" if same else "DIFFERENT from sha256sum's"))
sys.exit(0 if same else 1)
PY
