#!/usr/bin/env bash
# Times a listing with content hashes (--hash sha256) against sha256sum hashing the same
# files in one process and against hashdeep -c sha256 -r, over alternating runs with warm
# caches, on 2,000 files of random (incompressible) data totalling 2 GB under
# bench/work/hash/ (made once). Prints the median times, peak memories and median ratios,
# then checks that the listing's digests equal sha256sum's.
#   bench/hash.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
source "$here/bench/common.sh"
tree="$work/hash"
if [ ! -f "$tree/.complete" ]; then
  echo "Writing 2,000 files of 2 GB in total to $tree ..." >&2
  python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(20261216)
# Sizes spread over three orders of magnitude, as in a real collection, scaled to 2 GB.
weights = [rng.lognormvariate(0, 1.5) for _ in range(2000)]
scale = 2 * 10**9 / sum(weights)
block = os.urandom(1 << 20)
for i, weight in enumerate(weights):
    folder = os.path.join(root, f"set-{i % 20:02d}")
    os.makedirs(folder, exist_ok=True)
    size = max(1, int(weight * scale))
    with open(os.path.join(folder, f"file-{i:04d}.bin"), "wb") as f:
        # Each file starts with its own bytes, so no two files share a digest.
        f.write(os.urandom(min(size, 4096)))
        left = size - min(size, 4096)
        while left > 0:
            f.write(block[: min(left, len(block))])
            left -= min(left, len(block))
open(os.path.join(root, ".complete"), "w").close()
PY
fi
cat "$(find "$tree" -name '*.bin' -print -quit)" > /dev/null

PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$tree" "$here/build/listwright" <<'PY'
import glob, os, subprocess, sys
from timing import compare
runs, work, tree, listwright = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
files = sorted(glob.glob(os.path.join(tree, "*", "*.bin")))
for path in files:  # warm: every byte in the page cache
    with open(path, "rb") as f:
        while f.read(1 << 24):
            pass
listing = os.path.join(work, "hash-listing.csv")
cmds = {
    "listwright": [listwright, tree, "--hash", "sha256", "-o", listing, "--quiet"],
    "sha256sum": ["sha256sum", "-b"] + files,
    "hashdeep": ["hashdeep", "-c", "sha256", "-r", tree],
}
compare(f"{len(files)} files, {sum(os.path.getsize(p) for p in files) / 1e9:.2f} GB, warm caches", cmds, runs, work)

# The listing's digests against sha256sum's, file by file.
expected = {}
for line in subprocess.run(["sha256sum", "-b"] + files, capture_output=True, text=True, check=True).stdout.splitlines():
    digest, name = line.split(" *", 1)
    expected[os.path.basename(name)] = digest
import csv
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
