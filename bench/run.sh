#!/usr/bin/env bash
# Times a default text export of the benchmark tree against find -printf (and bfs when
# installed) over alternating runs; prints the median time ratios and each peak memory.
#   bench/run.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
"$here/scripts/setup.sh" bench
work="$here/bench/work"
tree="$work/tree"
if [ ! -d "$tree" ]; then
  echo "Building the benchmark tree in $tree ..." >&2
  python3 "$here/bench/make_tree.py" "$tree"
fi
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -type d | wc -l) folders" >&2

listwright=("$here/build/listwright" "$tree" -o "$work/out.txt" --quiet)

python3 - "$runs" "$work" "${listwright[*]}" <<'PY'
import os, resource, statistics, subprocess, sys, time, shutil
runs, work = int(sys.argv[1]), sys.argv[2]
tree = os.path.join(work, "tree")
commands = {
    "listwright": sys.argv[3].split(" "),
    "find": ["find", tree, "-printf", "%p %s %T+ %M\n"],
}
if shutil.which("bfs"):
    commands["bfs"] = ["bfs", tree, "-printf", "%p %s %T+ %M\n"]

def once(cmd):
    # GNU time reports the peak memory of the command itself; a child forked from this
    # script would carry the script's own size in its high-water mark.
    report = os.path.join(work, "time.txt")
    out = os.path.join(work, os.path.basename(cmd[0]) + ".out")
    start = time.perf_counter()
    with open(out, "w") as sink:
        subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + cmd, stdout=sink, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        peak_kib = int(f.read().split()[-1])
    return elapsed, peak_kib

for cmd in commands.values():  # warm the cache
    once(cmd)
times = {name: [] for name in commands}
peaks = {name: 0 for name in commands}
ratios = {name: [] for name in commands if name != "listwright"}
for _ in range(runs):
    this = {}
    for name, cmd in commands.items():
        t, rss = once(cmd)
        this[name] = t
        times[name].append(t)
        peaks[name] = max(peaks[name], rss)
    for name in ratios:
        ratios[name].append(this["listwright"] / this[name])
for name in commands:
    print(f"{name:11s} median {statistics.median(times[name]):.3f} s   peak memory {peaks[name] / 1024:.1f} MiB")
for name, values in ratios.items():
    print(f"ratio listwright/{name}: median {statistics.median(values):.2f} (min {min(values):.2f}, max {max(values):.2f})")
PY
