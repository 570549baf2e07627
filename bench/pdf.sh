#!/usr/bin/env bash
# Times the printed listing as a PDF (--pdf) against the text export of the same tree over
# alternating runs; prints the median times, their ratio, both peak memories, and the PDF's
# peak memory for a tree a fifth the size, to show that it does not grow with the pages.
#   bench/pdf.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
"$here/scripts/setup.sh" bench
work="$here/bench/work"
for spec in "tree 100000 5000" "tree-small 20000 1000"; do
  set -- $spec
  if [ ! -d "$work/$1" ]; then
    echo "Building the benchmark tree in $work/$1 ..." >&2
    python3 "$here/bench/make_tree.py" "$work/$1" "$2" "$3"
  fi
done

python3 - "$runs" "$work" "$here/build/listwright" <<'PY'
import os, statistics, subprocess, sys, time
runs, work, binary = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def once(cmd):
    # GNU time reports the peak memory of the command itself.
    report = os.path.join(work, "time.txt")
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        return elapsed, int(f.read().split()[-1])

def commands(tree):
    return {
        "text": [binary, os.path.join(work, tree), "-o", os.path.join(work, "out.txt"), "--quiet"],
        "pdf": [binary, os.path.join(work, tree), "--pdf", os.path.join(work, "out.pdf"), "--quiet"],
    }

big = commands("tree")
for cmd in big.values():  # warm the cache
    once(cmd)
times = {name: [] for name in big}
peaks = {name: 0 for name in big}
ratios = []
for _ in range(runs):
    this = {}
    for name, cmd in big.items():
        t, rss = once(cmd)
        this[name] = t
        times[name].append(t)
        peaks[name] = max(peaks[name], rss)
    ratios.append(this["pdf"] / this["text"])
pages = subprocess.run(["pdfinfo", os.path.join(work, "out.pdf")], capture_output=True, text=True).stdout
pages = next((line.split()[-1] for line in pages.splitlines() if line.startswith("Pages:")), "?")
for name in big:
    print(f"{name:5s} median {statistics.median(times[name]):.3f} s   peak memory {peaks[name] / 1024:.1f} MiB")
print(f"ratio pdf/text: median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f}); {pages} pages")
_, small_peak = once(commands("tree-small")["pdf"])
print(f"pdf of a fifth of the tree: peak memory {small_peak / 1024:.1f} MiB")
PY
