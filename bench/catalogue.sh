#!/usr/bin/env bash
# Times the JSON catalogue of the benchmark tree (about 100,000 files in 5,000 folders) against
# the default text export of the same tree, warm caches, alternating runs, and prints the
# median times and the median of the pairwise ratios json/text. Aim: at most 1.1.
#   bench/catalogue.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
work="$here/bench/work"
tree="$work/tree"
mkdir -p "$work"
if [ ! -d "$tree" ]; then
  echo "Building the benchmark tree in $tree ..." >&2
  python3 "$here/bench/make_tree.py" "$tree"
fi
python3 - "$runs" "$work" "$here/build/listwright" "$tree" <<'PY'
import os, statistics, subprocess, sys, time
runs, work, listwright, tree = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
outputs = {"text": os.path.join(work, "catalogue-bench.txt"), "json": os.path.join(work, "catalogue-bench.json")}

def once(output):
    start = time.perf_counter()
    subprocess.run([listwright, tree, "-o", output, "--quiet"], check=True)
    return time.perf_counter() - start

for output in outputs.values():  # warming up
    once(output)
times = {name: [] for name in outputs}
ratios = []
for _ in range(runs):
    this = {name: once(output) for name, output in outputs.items()}
    for name, t in this.items():
        times[name].append(t)
    ratios.append(this["json"] / this["text"])
for name, values in times.items():
    size = os.path.getsize(outputs[name]) / 2**20
    print(f"{name:5s} median {statistics.median(values):.3f} s   ({size:.1f} MiB written)")
print(f"ratio json/text: median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f})")
PY
